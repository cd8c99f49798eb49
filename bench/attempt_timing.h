// One probe attempt made the way the probe makes it, timed from outside: the yardstick of the
// probe's ideal duration, a wait of one interval less the connect time between attempts plus the
// attempts themselves.
#pragma once

#include "probe_limits.h"

namespace pylo::bench {

struct AttemptTimes {
    double connect = 0;  // milliseconds
    double whole = 0;    // connect, request, response and close
};

// Against whatever answers on port 80 of `server`.
AttemptTimes TimeOneAttempt(const char* server);

// The probe's duration when nothing but the attempts and the waits take time.
inline double IdealProbeMilliseconds(const AttemptTimes& attempt)
{
    return (kAttempts - 1) * (kProbeInterval * 1000 - attempt.connect) + kAttempts * attempt.whole;
}

}  // namespace pylo::bench

// One probe attempt made the way the probe makes it, timed from outside: the yardstick of the
// probe's ideal duration, three waits of 1000 ms less the connect times plus four attempts.
#pragma once

namespace pylo::bench {

struct AttemptTimes {
    double connect = 0;  // milliseconds
    double whole = 0;    // connect, request, response and close
};

// Against whatever answers on port 80 of `server`.
AttemptTimes TimeOneAttempt(const char* server);

// The four-attempt probe's duration when nothing but the attempts and the waits take time.
inline double IdealProbeMilliseconds(const AttemptTimes& attempt)
{
    return 3 * (1000 - attempt.connect) + 4 * attempt.whole;
}

}  // namespace pylo::bench

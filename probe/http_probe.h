// HTTP reachability probe of one host: resolve once, then up to kAttempts HEAD requests one
// interval apart (probe_limits.h).
#pragma once

#include <atomic>
#include <cstdint>

#include "report_stream.h"

namespace pylo {

// Result codes of ProbeHttpHost.
enum ProbeResult : std::int32_t {
    kProbeAllConnected = 0,
    kProbeNoneConnected = 1,  // also when a stop came before the first attempt
    kProbeSomeConnected = 2,
    kProbeUnresolved = 3,     // also for a host text too long to copy or to fit the request
};

// Probes `host` on port 80, or through the HTTP proxy `proxy` on port 3128 when it is not empty.
// `status` is set to 0 at the start and to the status code of every completed response after it.
// The stream is muted while the probe runs. Stops early when g_bStopRequested is set.
std::int32_t ProbeHttpHost(const char* host, ReportStream& stream, double interval,
                           std::atomic<std::int32_t>* status, const char* proxy);

}  // namespace pylo

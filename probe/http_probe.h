// HTTP reachability probe of one host: resolve once, then up to kAttempts HEAD requests one
// interval apart (probe_limits.h).
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>

#include "attempt_record.h"
#include "standard_output.h"

namespace pylo {

// Result codes of ProbeHttpHost.
enum ProbeResult : std::int32_t {
    kProbeAllConnected = 0,
    kProbeNoneConnected = 1,  // also when a stop came before the first attempt
    kProbeSomeConnected = 2,
    kProbeUnresolved = 3,  // also for a host text too long to copy or to fit the request
};

// Probes `host` on port 80, or through the HTTP proxy `proxy` on port 3128 when it is not empty.
// `status` is set to 0 at the start and to the status code of every completed response after it.
// The stream is muted while the probe runs. Stops early when g_bStopRequested is set.
std::int32_t ProbeHttpHost(const char* host, ReportStream& stream, double interval, std::atomic<std::int32_t>* status,
                           const char* proxy);

// Called on the probe's thread after each attempt has ended, and once more when the run has ended
// (`ended` set, also after an unresolved host), with the record as it then stands. The probe holds
// no lock and has no socket open while it runs; the next attempt waits for it, so it only copies
// the record (SharedProbeRecord) and tells another thread.
using ProbeRecordObserver = std::function<void(const ProbeRecord&)>;

// The same probe, with the same traffic, timing and results, that also fills `record` from
// scratch: the host, proxy, port and address, each attempt as it ends, and the result at the end.
// `record` belongs to the probe's thread until the call returns; other threads read copies.
std::int32_t ProbeHttpHost(const char* host, ReportStream& stream, double interval, std::atomic<std::int32_t>* status,
                           const char* proxy, ProbeRecord& record, const ProbeRecordObserver& attemptEnded = {});

}  // namespace pylo

/*
 * Ties the process priority and the socket library to an object's lifetime, and passes each probe
 * to ProbeHttpHost with a fresh report stream and the common interval.
 */
#include "probe_session.h"

#include "http_probe.h"
#include "platform.h"
#include "probe_limits.h"

namespace pylo {

ProbeSession::ProbeSession(Priority priority)
{
    if (priority == Priority::Raised) platform::RaiseProcessPriority();
    m_started = platform::SocketLibraryStart();
}

// Undoes only a start that succeeded; the raised priority is not lowered again here.
ProbeSession::~ProbeSession()
{
    if (m_started) platform::SocketLibraryStop();
}

std::int32_t ProbeSession::Probe(const char* host, std::atomic<std::int32_t>& status, const char* proxy) const
{
    ReportStream stream;
    return ProbeHttpHost(host, stream, kProbeInterval, &status, proxy);
}

std::int32_t ProbeSession::Probe(const char* host, std::atomic<std::int32_t>& status, const char* proxy,
                                 ProbeRecord& record, const ProbeRecordObserver& attemptEnded) const
{
    ReportStream stream;
    return ProbeHttpHost(host, stream, kProbeInterval, &status, proxy, record, attemptEnded);
}

}  // namespace pylo

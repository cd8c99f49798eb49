// What a thread holds while it probes: the socket library (Winsock on Windows) started, and the
// priority of the process raised so that other work disturbs the pacing of the attempts as little
// as it may. Every probe of a program runs through one: pylo-probe's, and each of the dialog's
// workers (app/probe_run.h, which owns the threads and what they tell the dialog).
#pragma once

#include <atomic>
#include <cstdint>

#include "http_probe.h"

namespace pylo {

// The exit status of a program, or a worker, that could not start the socket library.
inline constexpr int kExitNoSocketLibrary = 255;

class ProbeSession {
public:
    enum class Priority { Raised, Unchanged };

    // Raises the process priority, unless asked not to, and then starts the socket library. The
    // priority comes first and whatever the start gives: it belongs to the whole process, which
    // then runs at the same priority whichever of its probing threads could start the library.
    explicit ProbeSession(Priority priority);
    // Stops the socket library when this session started it.
    ~ProbeSession();
    ProbeSession(const ProbeSession&) = delete;
    ProbeSession& operator=(const ProbeSession&) = delete;

    // False when the socket library could not start: no probe may run then.
    bool Started() const { return m_started; }

    // One probe of `host` as every program makes it (ProbeHttpHost at kProbeInterval, with a report
    // stream of its own), directly or through `proxy` when that is not empty. Only when Started().
    std::int32_t Probe(const char* host, std::atomic<std::int32_t>& status, const char* proxy = "") const;
    // The same probe, recorded into `record`, with `attemptEnded` told after each attempt and at
    // the end (ProbeHttpHost's recording form).
    std::int32_t Probe(const char* host, std::atomic<std::int32_t>& status, const char* proxy, ProbeRecord& record,
                       const ProbeRecordObserver& attemptEnded = {}) const;

private:
    bool m_started = false;
};

}  // namespace pylo

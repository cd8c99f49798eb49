#include "probe_run.h"

#include <cstdio>
#include <system_error>
#include <thread>

#include <wx/event.h>

#include "probe_session.h"

namespace pylo {

namespace {

// A worker's exit code: kExitNoSocketLibrary when it could not start the socket library and so
// posted nothing, else this. Nobody reads them (the threads are detached, and std::thread drops
// what its body returns); they stay because they mark, where a worker ends, the one way it ends
// without a completion event, and a debugger at the end of a worker shows which it was.
constexpr std::uint32_t kExitProbed = 0xFFFFFFFF;

std::uint32_t RunWorker(ProbeRunState& state, const char* host, std::atomic<std::int32_t>& status,
                        int doneEvent)
{
    const ProbeSession session(ProbeSession::Priority::Raised);
    if (!session.Started()) return kExitNoSocketLibrary;
    session.Probe(host, status);
    // Posted while the session still holds the socket library: the dialog learns of the result
    // as soon as it is read, and stopping the library is this thread's own clean-up, which no
    // one need wait for.
    state.PostDone(doneEvent);
    return kExitProbed;
}

// The two worker bodies: probe one server into the run's field, post the completion event, end.
std::uint32_t IntranetProbeThread(std::shared_ptr<ProbeRunState> state, std::shared_ptr<ProbeStatuses> run)
{
    return RunWorker(*state, state->m_szIntranetHost, run->m_nIntranetStatus, WM_PROBE_INTRANET_DONE);
}

std::uint32_t InternetProbeThread(std::shared_ptr<ProbeRunState> state, std::shared_ptr<ProbeStatuses> run)
{
    return RunWorker(*state, state->m_szInternetHost, run->m_nInternetStatus, WM_PROBE_INTERNET_DONE);
}

template <class Body>
void StartDetached(Body body, const std::shared_ptr<ProbeRunState>& state, const std::shared_ptr<ProbeStatuses>& run)
{
    try {
        std::thread([body, state, run] { body(state, run); }).detach();
    } catch (const std::system_error&) {
        // No thread, no completion event: the other worker decides the run.
    }
}

}  // namespace

void ProbeRunState::SetWindow(wxEvtHandler* window)
{
    std::lock_guard lock(m_mutex);
    m_window = window;
}

void ProbeRunState::PostDone(int eventId)
{
    std::lock_guard lock(m_mutex);
    if (m_window != nullptr) wxQueueEvent(m_window, new wxThreadEvent(wxEVT_THREAD, eventId));
}

std::shared_ptr<ProbeStatuses> ProbeRunState::StartRun()
{
    return m_runs.emplace_back(std::make_shared<ProbeStatuses>());
}

std::int32_t ProbeRunState::NewestAnswer(std::atomic<std::int32_t> ProbeStatuses::*field) const
{
    for (auto run = m_runs.rbegin(); run != m_runs.rend(); ++run) {
        const std::int32_t status = ((**run).*field).load();
        if (status != 0) return status;
    }
    return 0;
}

std::int32_t ProbeRunState::IntranetStatus() const { return NewestAnswer(&ProbeStatuses::m_nIntranetStatus); }
std::int32_t ProbeRunState::InternetStatus() const { return NewestAnswer(&ProbeStatuses::m_nInternetStatus); }

void CopyHost(char (&field)[kHostFieldSize], const char* text)
{
    std::snprintf(field, sizeof field, "%s", text);
}

void StartProbeWorkers(const std::shared_ptr<ProbeRunState>& state)
{
    const std::shared_ptr<ProbeStatuses> run = state->StartRun();
    StartDetached(IntranetProbeThread, state, run);
    StartDetached(InternetProbeThread, state, run);
}

}  // namespace pylo

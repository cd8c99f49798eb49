#include "probe_run.h"

#include <cstdio>
#include <system_error>
#include <thread>
#include <utility>

#include <wx/event.h>

#include "probe_session.h"

namespace pylo {

namespace {

// A worker's exit code: kExitNoSocketLibrary when it could not start the socket library, else
// this. Nobody reads them (the threads are detached, and std::thread drops what its body
// returns); they stay because they mark, where a worker ends, the one way it ends without
// probing, and a debugger at the end of a worker shows which it was.
constexpr std::uint32_t kExitProbed = 0xFFFFFFFF;

// What a worker probes and where it writes.
struct Server {
    const char* host;
    std::atomic<std::int32_t> ProbeRun::*status;
    SharedProbeRecord ProbeRun::*record;
    int doneEvent;
};

// A worker's body: probe one server into the run's fields, tell the dialog after each attempt,
// post the completion event, end.
std::uint32_t RunWorker(ProbeRunState& state, ProbeRun& run, const Server& server)
{
    const ProbeSession session(ProbeSession::Priority::Raised);
    if (!session.Started()) {
        state.WorkerLost(run, server.doneEvent);
        return kExitNoSocketLibrary;
    }
    ProbeRecord record;
    SharedProbeRecord& shared = run.*server.record;
    session.Probe(server.host, run.*server.status, "", record, [&](const ProbeRecord& now) {
        shared.Publish(now);
        state.PostDone(WM_PROBE_ATTEMPT_ENDED);
    });
    // Posted while the session still holds the socket library: the dialog learns of the result
    // as soon as it is read, and stopping the library is this thread's own clean-up, which no
    // one need wait for.
    state.PostDone(server.doneEvent);
    return kExitProbed;
}

void StartWorker(const std::shared_ptr<ProbeRunState>& state, const std::shared_ptr<ProbeRun>& run,
                 const Server& server)
{
    const bool started = state->m_launchWorker([state, run, server] { RunWorker(*state, *run, server); });
    if (!started) state->WorkerLost(*run, server.doneEvent);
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

void ProbeRunState::WorkerLost(ProbeRun& run, int eventId)
{
    constexpr int kWorkersPerRun = 2;
    if (run.m_nWorkersLost.fetch_add(1) + 1 == kWorkersPerRun) PostDone(eventId);
}

bool LaunchDetached(std::function<void()> body)
{
    try {
        std::thread(std::move(body)).detach();
        return true;
    } catch (const std::system_error&) {
        return false;
    }
}

std::shared_ptr<ProbeRun> ProbeRunState::StartRun()
{
    auto& run = m_runs.emplace_back(std::make_shared<ProbeRun>());
    run->m_started = std::chrono::system_clock::now();
    return run;
}

std::shared_ptr<const ProbeRun> ProbeRunState::NewestRun() const { return m_runs.empty() ? nullptr : m_runs.back(); }

std::int32_t ProbeRunState::NewestAnswer(std::atomic<std::int32_t> ProbeRun::*field) const
{
    for (auto run = m_runs.rbegin(); run != m_runs.rend(); ++run) {
        const std::int32_t status = ((**run).*field).load();
        if (status != 0) return status;
    }
    return 0;
}

std::int32_t ProbeRunState::IntranetStatus() const { return NewestAnswer(&ProbeRun::m_nIntranetStatus); }
std::int32_t ProbeRunState::InternetStatus() const { return NewestAnswer(&ProbeRun::m_nInternetStatus); }

void CopyHost(char (&field)[kHostFieldSize], const char* text) { std::snprintf(field, sizeof field, "%s", text); }

void StartProbeWorkers(const std::shared_ptr<ProbeRunState>& state)
{
    const std::shared_ptr<ProbeRun> run = state->StartRun();
    StartWorker(
        state, run,
        {state->m_szIntranetHost, &ProbeRun::m_nIntranetStatus, &ProbeRun::m_intranetRecord, WM_PROBE_INTRANET_DONE});
    StartWorker(
        state, run,
        {state->m_szInternetHost, &ProbeRun::m_nInternetStatus, &ProbeRun::m_internetRecord, WM_PROBE_INTERNET_DONE});
}

}  // namespace pylo

#include "probe_run.h"

#include <cstdio>
#include <system_error>
#include <thread>

#include <wx/event.h>

#include "http_probe.h"
#include "platform.h"

namespace pylo {

namespace {

constexpr double kProbeInterval = 1.0;  // seconds between attempts
constexpr std::uint32_t kExitNoSocketLibrary = 255;
constexpr std::uint32_t kExitProbed = 0xFFFFFFFF;

std::uint32_t RunWorker(ProbeRunState& state, const char* host, std::atomic<std::int32_t>& status,
                        int doneEvent)
{
    ReportStream stream;
    platform::RaiseProcessPriority();
    if (!platform::SocketLibraryStart()) return kExitNoSocketLibrary;
    ProbeHttpHost(host, stream, kProbeInterval, &status, "");
    state.PostDone(doneEvent);
    platform::SocketLibraryStop();
    return kExitProbed;
}

template <class Body>
void StartDetached(Body body, const std::shared_ptr<ProbeRunState>& state)
{
    try {
        std::thread([body, state] { body(state); }).detach();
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

void CopyHost(char (&field)[kHostFieldSize], const char* text)
{
    std::snprintf(field, sizeof field, "%s", text);
}

std::uint32_t IntranetProbeThread(std::shared_ptr<ProbeRunState> state)
{
    return RunWorker(*state, state->m_szIntranetHost, state->m_nIntranetStatus, WM_PROBE_INTRANET_DONE);
}

std::uint32_t InternetProbeThread(std::shared_ptr<ProbeRunState> state)
{
    return RunWorker(*state, state->m_szInternetHost, state->m_nInternetStatus, WM_PROBE_INTERNET_DONE);
}

void StartProbeWorkers(const std::shared_ptr<ProbeRunState>& state)
{
    StartDetached(IntranetProbeThread, state);
    StartDetached(InternetProbeThread, state);
}

}  // namespace pylo

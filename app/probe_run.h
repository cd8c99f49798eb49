// The dialog's probe run: its two worker threads, each probing one server through a ProbeSession
// (probe_session.h), and what they share with the dialog. The dialog and every worker own the
// shared state together, so a worker that is still probing when the dialog closes writes into
// live memory and posts to no window.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "shared_probe_record.h"

class wxEvtHandler;

namespace pylo {

// Completion events, one identity per worker (wxThreadEvent ids).
constexpr int WM_PROBE_INTRANET_DONE = 0x0401;
constexpr int WM_PROBE_INTERNET_DONE = 0x0402;
// After each attempt of either worker, and at the end of each probe: its record has news.
constexpr int WM_PROBE_ATTEMPT_ENDED = 0x0403;

constexpr std::size_t kHostFieldSize = 20;  // a dotted IPv4 address and then some

// One press's run: what its two workers write. The status fields: 0 while that server has not
// answered in this run, else the status of the last response read. Each probe sets its field to 0
// when it starts, so every press gets a pair of its own: a later press never erases an answer
// already read.
struct ProbeRun {
    std::atomic<std::int32_t> m_nIntranetStatus{0};
    std::atomic<std::int32_t> m_nInternetStatus{0};
    // Workers of this run that could not probe: no thread, or no socket library.
    std::atomic<int> m_nWorkersLost{0};
    // Each worker's record of its probe, published after each attempt; the details of the check.
    SharedProbeRecord m_intranetRecord;
    SharedProbeRecord m_internetRecord;
    // When the run was started, for the details. Written before any worker starts.
    std::chrono::system_clock::time_point m_started;
};

// Starts `body` on a thread of its own, detached; false when no thread could be had.
using WorkerLauncher = std::function<bool(std::function<void()> body)>;
bool LaunchDetached(std::function<void()> body);

struct ProbeRunState {
    // Written before any worker starts, only read afterwards.
    char m_szIntranetHost[kHostFieldSize] = {};
    char m_szInternetHost[kHostFieldSize] = {};

    // The run about to start, with status fields of its own. Dialog thread only, like the three
    // below.
    std::shared_ptr<ProbeRun> StartRun();
    // The latest press's run, nullptr before the first press.
    std::shared_ptr<const ProbeRun> NewestRun() const;
    // What the presentation reads per server: the newest run's status, or while that is still 0
    // the newest non-zero status of an earlier run; 0 when no run has had an answer.
    std::int32_t IntranetStatus() const;
    std::int32_t InternetStatus() const;

    // Completion events go to `window` from now on; nullptr stops them. Once this returns with
    // nullptr, no worker posts any more.
    void SetWindow(wxEvtHandler* window);
    // Queues a completion event with `eventId` (or WM_PROBE_ATTEMPT_ENDED) to the window, if there
    // still is one.
    void PostDone(int eventId);
    // For a worker of `run` that could not probe. It posts nothing, so that the other worker
    // decides the run as usual; but when both could not, the second posts `eventId`, and the run
    // ends as one where no server answered instead of leaving the bar busy for ever.
    void WorkerLost(ProbeRun& run, int eventId);

    // How the workers' threads start; a test replaces it to see a run whose threads cannot.
    WorkerLauncher m_launchWorker = LaunchDetached;

private:
    std::int32_t NewestAnswer(std::atomic<std::int32_t> ProbeRun::*field) const;

    std::vector<std::shared_ptr<ProbeRun>> m_runs;  // oldest first
    std::mutex m_mutex;
    wxEvtHandler* m_window = nullptr;
};

// Copies `text` into a host field, cut to fit and always terminated.
void CopyHost(char (&field)[kHostFieldSize], const char* text);

// Starts a run: both workers detached, intranet first, with a new pair of status fields. A
// worker that cannot be started is skipped: the run then depends on the other one.
void StartProbeWorkers(const std::shared_ptr<ProbeRunState>& state);

}  // namespace pylo

#include "gui_events.h"

#include <wx/app.h>
#include <wx/utils.h>

#ifdef __WXMSW__
#include <windows.h>
#endif

namespace pylo::test {

namespace {

// One turn of the event loop: what has come in so far, then a short rest.
void RunPendingEvents()
{
#ifdef __WXMSW__
    // Every window's messages, the timers' and the paints' too, as the program's own loop gets
    // them, then the events wx has queued.
    MSG message;
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
    wxTheApp->ProcessPendingEvents();
#else
    // Only if no other pump is running, as a yield inside a yield would be.
    wxTheApp->Yield(true);
#endif
    wxMilliSleep(2);
}

}  // namespace

bool RunEventsUntil(const std::function<bool()>& done, std::chrono::milliseconds limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= end) return false;
        RunPendingEvents();
    }
    return true;
}

void RunEventsFor(std::chrono::milliseconds duration)
{
    RunEventsUntil([] { return false; }, duration);
}

}  // namespace pylo::test

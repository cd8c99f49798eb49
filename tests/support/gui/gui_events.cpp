#include "gui_events.h"

#include <wx/app.h>
#include <wx/utils.h>

namespace pylo::test {

bool RunEventsUntil(const std::function<bool()>& done, std::chrono::milliseconds limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= end) return false;
        wxYield();
        wxMilliSleep(2);
    }
    return true;
}

void RunEventsFor(std::chrono::milliseconds duration)
{
    RunEventsUntil([] { return false; }, duration);
}

}  // namespace pylo::test

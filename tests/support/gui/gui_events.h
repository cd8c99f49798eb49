// Running the wx event loop from a test until something has happened on the display.
#pragma once

#include <chrono>
#include <functional>

namespace pylo::test {

// Runs the event loop until `done` holds or the time is up; says whether it holds.
bool RunEventsUntil(const std::function<bool()>& done, std::chrono::milliseconds limit);
void RunEventsFor(std::chrono::milliseconds duration);

}  // namespace pylo::test

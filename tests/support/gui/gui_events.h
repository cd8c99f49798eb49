// Running the wx event loop from a test until something has happened on the display: the one pump
// of the tests and benchmarks, on GTK and on Windows (where it runs every window's messages, the
// timers' and the paints' too).
#pragma once

#include <chrono>
#include <functional>

namespace pylo::test {

// Runs the event loop until `done` holds or the time is up; says whether it holds.
bool RunEventsUntil(const std::function<bool()>& done, std::chrono::milliseconds limit);
// Runs the event loop for that long, whatever happens.
void RunEventsFor(std::chrono::milliseconds duration);

}  // namespace pylo::test

// A bounded wait for a condition another process or thread makes true.
#pragma once

#include <chrono>
#include <functional>
#include <thread>

namespace pylo::test {

// Checks `done` every 50 ms until it holds or `limit` has passed; says whether it holds.
inline bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

}  // namespace pylo::test

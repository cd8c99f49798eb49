// A default web browser of the test's own, in private XDG folders: a desktop file whose program
// writes down the URL it is given and the environment it was started with, and ends.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>

namespace pylo::test {

class FakeBrowser {
public:
    // Points this process's XDG folders at the private ones: programs started from now on, and
    // GIO at its first use in this process, take the fake browser as the handler of http links.
    FakeBrowser();
    ~FakeBrowser();
    FakeBrowser(const FakeBrowser&) = delete;
    FakeBrowser& operator=(const FakeBrowser&) = delete;

    // Waits up to `limit` until the browser has been started; the URL it was given, or "".
    std::string WaitForUrl(std::chrono::milliseconds limit) const;
    // The environment the browser was started with, one VARIABLE=value per line.
    std::string Environment() const;

private:
    std::filesystem::path root_;
};

}  // namespace pylo::test

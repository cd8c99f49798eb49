// A default web browser of the test's own, in private XDG folders: a desktop file whose program
// writes down each URL it is given and the environment it was started with, and then ends, or
// hands the URL to a real browser. Its program can also be named to a system that keeps a list of
// browsers of its own, as Wine does in its registry.
#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace pylo::test {

class FakeBrowser {
public:
    // Points this process's XDG folders at the private ones: programs started from now on, and
    // GIO at its first use in this process, take the fake browser as the handler of http links.
    // `andThen`: a shell command run after the URL is written down, with the URL as $1.
    explicit FakeBrowser(const std::string& andThen = "");
    ~FakeBrowser();
    FakeBrowser(const FakeBrowser&) = delete;
    FakeBrowser& operator=(const FakeBrowser&) = delete;

    // The URLs the browser has been given so far, in order.
    std::vector<std::string> Opened() const;
    // Waits up to `limit` until it has been given `count` URLs; the URLs it has by then.
    std::vector<std::string> WaitForOpened(std::size_t count, std::chrono::milliseconds limit) const;
    // The environment it was last started with, one VARIABLE=value per line.
    std::string Environment() const;
    // The browser's program, which takes the URL as its one argument.
    std::filesystem::path Program() const { return m_root / "browser"; }

private:
    std::filesystem::path m_root;
};

}  // namespace pylo::test

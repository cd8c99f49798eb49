// Child processes of the measuring tool and what /proc tells about any process: its CPU time,
// its resident memory, its descendants. Everything here reads Linux's /proc.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace pylo::bench {

using Clock = std::chrono::steady_clock;

// A started program. Its standard input stays open (zenity --progress ends its animation at the
// end of its input), its output goes nowhere and its errors into a file for diagnostics. The
// destructor kills it and everything it started.
class Child {
public:
    explicit Child(const std::vector<std::string>& argv);
    ~Child();
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    pid_t Pid() const { return m_pid; }
    bool HasEnded();            // reaps it when it has
    // Asks it to end (SIGTERM) and waits up to `limit`; a server cleans up its files then.
    void Terminate(std::chrono::milliseconds limit);
    std::string Errors() const; // the last lines it wrote to standard error

private:
    pid_t m_pid = -1;
    int m_input = -1;  // our end of its standard input
    int m_errors = -1; // the file its standard error goes to
    bool m_ended = false;
};

// User plus system time of all threads of `pid` so far, in seconds; nullopt once it is gone.
std::optional<double> CpuSeconds(pid_t pid);
// VmRSS of `pid` in KiB.
std::optional<long> ResidentKiB(pid_t pid);
// The processes below `root` (children, their children, ...), as this process sees their ids.
std::vector<pid_t> Descendants(pid_t root);
// The first of Descendants(root) whose command name is `name` (cut to 15 characters, as the
// kernel keeps it).
std::optional<pid_t> DescendantNamed(pid_t root, const std::string& name);
// The process of the local X server of `display` (":N" or ":N.S"), from its lock file.
std::optional<pid_t> XServerPid(const std::string& display);

}  // namespace pylo::bench

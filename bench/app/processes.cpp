/*
 * Looks up facts about processes in /proc and finds the X server through its lock file in /tmp.
 * Nothing is kept between calls, and a process or entry that cannot be found comes back as
 * nullopt.
 */
#include "processes.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "process_tree.h"

namespace pylo::bench {

std::optional<double> CpuSeconds(pid_t pid)
{
    // The fields in rest begin with the third of the line, so field 14 is at index 11.
    const auto stat = test::ReadProcessStat(pid);
    if (!stat) return std::nullopt;
    // Fields 14 and 15 of the line (utime, stime), counted in clock ticks for all threads.
    const double ticks = std::stod(stat->rest[11]) + std::stod(stat->rest[12]);
    return ticks / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

std::optional<long> ResidentKiB(pid_t pid)
{
    std::ifstream file("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(file, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return std::nullopt;
}

std::optional<pid_t> DescendantNamed(pid_t root, const std::string& name)
{
    const std::string comm = name.substr(0, 15);
    for (pid_t pid : test::Descendants(root)) {
        // A process may end between the listing and this read; it is then passed over.
        const auto stat = test::ReadProcessStat(pid);
        if (stat && stat->comm == comm) return pid;
    }
    return std::nullopt;
}

std::optional<pid_t> XServerPid(const std::string& display)
{
    const auto colon = display.find(':');
    if (colon == std::string::npos) return std::nullopt;
    const std::string host = display.substr(0, colon);
    if (!host.empty() && host != "unix") return std::nullopt;  // not a server of this machine
    // atoi stops at the dot: ":1.0" gives 1, and so /tmp/.X1-lock.
    const int number = std::atoi(display.c_str() + colon + 1);
    std::ifstream lock("/tmp/.X" + std::to_string(number) + "-lock");
    long pid = 0;
    if (!(lock >> pid) || pid <= 0) return std::nullopt;
    return static_cast<pid_t>(pid);
}

}  // namespace pylo::bench

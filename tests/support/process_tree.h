// What Linux's /proc tells about any process: its parent, its command name, its descendants.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace pylo::test {

// A line of /proc/PID/stat.
struct ProcessStat {
    pid_t ppid = 0;
    std::string comm;               // the command name, cut to 15 characters as the kernel keeps it
    std::vector<std::string> rest;  // the fields after the command name, from the state on
};
std::optional<ProcessStat> ReadProcessStat(pid_t pid);

// The processes below `root` (children, their children, ...), as this process sees their ids.
std::vector<pid_t> Descendants(pid_t root);

}  // namespace pylo::test

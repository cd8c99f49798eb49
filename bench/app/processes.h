// What /proc tells the measuring tool about a process: its CPU time, its resident memory, the
// descendant that is the program measured, and the process of the local X server.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

namespace pylo::bench {

// User plus system time of all threads of `pid` so far, in seconds; nullopt once it is gone.
std::optional<double> CpuSeconds(pid_t pid);
// VmRSS of `pid` in KiB.
std::optional<long> ResidentKiB(pid_t pid);
// The first of the processes below `root` whose command name is `name` (cut to 15 characters, as
// the kernel keeps it).
std::optional<pid_t> DescendantNamed(pid_t root, const std::string& name);
// The process of the local X server of `display` (":N" or ":N.S"), from its lock file.
std::optional<pid_t> XServerPid(const std::string& display);

}  // namespace pylo::bench

#include "processes.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace pylo::bench {

namespace {

struct StatLine {
    pid_t ppid = 0;
    std::string comm;
    std::vector<std::string> rest;  // the fields after the command name, from the state on
};

// /proc/PID/stat: "pid (comm) state ppid ...", where comm may itself hold spaces and brackets.
std::optional<StatLine> ReadStat(pid_t pid)
{
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(file, line)) return std::nullopt;
    const auto open = line.find('(');
    const auto close = line.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close < open) return std::nullopt;
    StatLine stat;
    stat.comm = line.substr(open + 1, close - open - 1);
    std::istringstream fields(line.substr(close + 1));
    for (std::string field; fields >> field;) stat.rest.push_back(field);
    if (stat.rest.size() < 13) return std::nullopt;
    stat.ppid = static_cast<pid_t>(std::stol(stat.rest[1]));
    return stat;
}

std::map<pid_t, StatLine> AllProcesses()
{
    std::map<pid_t, StatLine> all;
    DIR* proc = ::opendir("/proc");
    if (proc == nullptr) return all;
    while (const dirent* entry = ::readdir(proc)) {
        char* end = nullptr;
        const long pid = std::strtol(entry->d_name, &end, 10);
        if (*end != '\0' || pid <= 0) continue;
        if (auto stat = ReadStat(static_cast<pid_t>(pid))) all.emplace(static_cast<pid_t>(pid), std::move(*stat));
    }
    ::closedir(proc);
    return all;
}

constexpr auto kReapLimit = std::chrono::seconds(5);

}  // namespace

Child::Child(const std::vector<std::string>& argv)
{
    int input[2];
    if (::pipe2(input, O_CLOEXEC) != 0) throw std::runtime_error("pipe2");
    FILE* errors = std::tmpfile();
    if (errors == nullptr) throw std::runtime_error("tmpfile");
    m_errors = ::dup(::fileno(errors));
    std::fclose(errors);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, m_errors, 2);
    std::vector<char*> args;
    for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    const int failed = ::posix_spawnp(&m_pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(input[0]);
    m_input = input[1];
    if (failed != 0) {
        ::close(m_input);
        ::close(m_errors);
        throw std::runtime_error("cannot start " + argv[0]);
    }
}

Child::~Child()
{
    if (!HasEnded()) {
        // Whatever it started first (a program inside a namespace is its grandchild), then itself.
        for (pid_t pid : Descendants(m_pid)) ::kill(pid, SIGKILL);
        ::kill(m_pid, SIGKILL);
        const auto deadline = Clock::now() + kReapLimit;
        while (!HasEnded() && Clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::close(m_input);
    ::close(m_errors);
}

void Child::Terminate(std::chrono::milliseconds limit)
{
    if (HasEnded()) return;
    ::kill(m_pid, SIGTERM);
    const auto deadline = Clock::now() + limit;
    while (!HasEnded() && Clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

bool Child::HasEnded()
{
    if (!m_ended && ::waitpid(m_pid, nullptr, WNOHANG) == m_pid) m_ended = true;
    return m_ended;
}

std::string Child::Errors() const
{
    constexpr long kTail = 2000;
    const off_t size = ::lseek(m_errors, 0, SEEK_END);
    const off_t from = size > kTail ? size - kTail : 0;
    std::string text(static_cast<std::size_t>(size - from), '\0');
    const ssize_t n = ::pread(m_errors, text.data(), text.size(), from);
    text.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    return text;
}

std::optional<double> CpuSeconds(pid_t pid)
{
    const auto stat = ReadStat(pid);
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

std::vector<pid_t> Descendants(pid_t root)
{
    const auto all = AllProcesses();
    std::vector<pid_t> found{root};
    for (std::size_t i = 0; i < found.size(); ++i)
        for (const auto& [pid, stat] : all)
            if (stat.ppid == found[i]) found.push_back(pid);
    found.erase(found.begin());
    return found;
}

std::optional<pid_t> DescendantNamed(pid_t root, const std::string& name)
{
    const std::string comm = name.substr(0, 15);
    for (pid_t pid : Descendants(root)) {
        const auto stat = ReadStat(pid);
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
    const int number = std::atoi(display.c_str() + colon + 1);
    std::ifstream lock("/tmp/.X" + std::to_string(number) + "-lock");
    long pid = 0;
    if (!(lock >> pid) || pid <= 0) return std::nullopt;
    return static_cast<pid_t>(pid);
}

}  // namespace pylo::bench

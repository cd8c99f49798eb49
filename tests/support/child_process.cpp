#include "child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <stdexcept>

extern char** environ;

namespace pylo::test {

using Clock = std::chrono::steady_clock;

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const std::vector<int>& closedStreams)
{
    int in[2], out[2], err[2];
    if (::pipe2(in, O_CLOEXEC) || ::pipe2(out, O_CLOEXEC) || ::pipe2(err, O_CLOEXEC))
        throw std::runtime_error("pipe2");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const int ends[3] = {in[0], out[1], err[1]};
    for (int fd = 0; fd < 3; ++fd) {
        if (std::find(closedStreams.begin(), closedStreams.end(), fd) != closedStreams.end())
            posix_spawn_file_actions_addclose(&actions, fd);
        else
            posix_spawn_file_actions_adddup2(&actions, ends[fd], fd);
    }
    std::vector<char*> args;
    for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    const int failed = ::posix_spawn(&pid_, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    ::close(out[1]);
    ::close(err[1]);
    input_ = in[1];
    stdout_ = out[0];
    stderr_ = err[0];
    if (failed) throw std::runtime_error("cannot start " + argv[0]);
}

ChildProcess::~ChildProcess()
{
    if (!status_) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    for (int fd : {input_, stdout_, stderr_})
        if (fd >= 0) ::close(fd);
}

bool ChildProcess::Pump(std::chrono::milliseconds limit)
{
    pollfd entries[2] = {{readOutput_ ? stdout_ : -1, POLLIN, 0}, {stderr_, POLLIN, 0}};
    if (entries[0].fd < 0 && entries[1].fd < 0) return false;
    const int ready = ::poll(entries, 2, static_cast<int>(limit.count()));
    if (ready <= 0) return true;
    int* fds[2] = {&stdout_, &stderr_};
    std::string* sinks[2] = {&output_, &errors_};
    for (int i = 0; i < 2; ++i) {
        if (entries[i].revents == 0) continue;
        char buffer[4096];
        const ssize_t n = ::read(*fds[i], buffer, sizeof buffer);
        if (n > 0) {
            sinks[i]->append(buffer, static_cast<std::size_t>(n));
        } else if (n == 0 || errno != EINTR) {
            ::close(*fds[i]);
            *fds[i] = -1;
        }
    }
    return true;
}

bool ChildProcess::WaitForOutput(const std::string& text, std::chrono::milliseconds limit)
{
    const auto deadline = Clock::now() + limit;
    while (output_.find(text) == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0 || !Pump(left)) return output_.find(text) != std::string::npos;
    }
    return true;
}

std::optional<int> ChildProcess::WaitForExit(std::chrono::milliseconds limit)
{
    const auto deadline = Clock::now() + limit;
    while (!status_ && Clock::now() < deadline) {
        int raw = 0;
        if (::waitpid(pid_, &raw, WNOHANG) == pid_)
            status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
        else
            Pump(std::chrono::milliseconds(10));
    }
    // Collect what is left in the pipes; a grandchild holding them open cannot hold us.
    const auto drained = Clock::now() + std::chrono::seconds(2);
    while (status_ && Clock::now() < drained && Pump(std::chrono::milliseconds(50))) {
    }
    return status_;
}

void ChildProcess::Signal(int signal) const { ::kill(pid_, signal); }

void ChildProcess::WriteInput(const std::string& text) const
{
    (void)!::write(input_, text.data(), text.size());
}

void ChildProcess::CloseInput()
{
    ::close(input_);
    input_ = -1;
}

void ChildProcess::CloseOutput()
{
    ::close(stdout_);
    stdout_ = -1;
}

std::string SourcePath(const std::string& relative) { return std::string(PYLO_SOURCE_DIR) + "/" + relative; }

}  // namespace pylo::test

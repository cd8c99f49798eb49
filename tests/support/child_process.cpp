#include "child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <stdexcept>
#include <thread>

#include "process_tree.h"

extern char** environ;

namespace pylo::test {

using Clock = std::chrono::steady_clock;

namespace {

constexpr off_t kErrorsTail = 2000;

// The spawn's descriptor actions, released on every way out.
class FileActions {
public:
    FileActions() { posix_spawn_file_actions_init(&m_actions); }
    ~FileActions() { posix_spawn_file_actions_destroy(&m_actions); }
    FileActions(const FileActions&) = delete;
    FileActions& operator=(const FileActions&) = delete;
    posix_spawn_file_actions_t* get() { return &m_actions; }

private:
    posix_spawn_file_actions_t m_actions;
};

// Writes into the pipe's end until it takes no more. The end is left blocking, as a child's
// standard output normally is: the flag belongs to the pipe, which the child shares.
void FillPipe(int end)
{
    const int flags = ::fcntl(end, F_GETFL);
    if (flags == -1 || ::fcntl(end, F_SETFL, flags | O_NONBLOCK) != 0) throw std::runtime_error("fcntl");
    const std::string block(4096, 'x');
    while (::write(end, block.data(), block.size()) > 0 || errno == EINTR) {}
    const std::string byte(1, 'x');  // the last page's rest
    while (::write(end, byte.data(), 1) > 0 || errno == EINTR) {}
    if (errno != EAGAIN || ::fcntl(end, F_SETFL, flags) != 0) throw std::runtime_error("cannot fill the pipe");
}

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const std::vector<int>& closedStreams)
{
    Start(argv, closedStreams, Streams::Piped);
}

ChildProcess::ChildProcess(const std::vector<std::string>& argv, Streams streams, const std::vector<int>& closedStreams)
{
    Start(argv, closedStreams, streams);
}

void ChildProcess::Start(const std::vector<std::string>& argv, const std::vector<int>& closedStreams, Streams streams)
{
    int ends[3] = {-1, -1, -1};  // the child's side of each standard stream, when it is ours to give
    int ours[3] = {-1, -1, -1};
    if (streams != Streams::Inherited) {
        const bool piped = streams == Streams::Piped || streams == Streams::FullOutput;
        for (int fd = 0; fd < (piped ? 3 : 1); ++fd) {
            int pipe[2];
            if (::pipe2(pipe, O_CLOEXEC) != 0) throw std::runtime_error("pipe2");
            ends[fd] = fd == 0 ? pipe[0] : pipe[1];
            ours[fd] = fd == 0 ? pipe[1] : pipe[0];
        }
    }
    if (streams == Streams::FullOutput) {
        FillPipe(ends[1]);
        m_readOutput = false;
    }
    if (streams == Streams::Unread) {
        FILE* errors = std::tmpfile();
        if (errors == nullptr) throw std::runtime_error("tmpfile");
        m_errorsFile = ::dup(::fileno(errors));
        std::fclose(errors);
        ends[2] = m_errorsFile;
    }
    FileActions actions;
    for (int fd = 0; fd < 3; ++fd) {
        if (std::find(closedStreams.begin(), closedStreams.end(), fd) != closedStreams.end())
            posix_spawn_file_actions_addclose(actions.get(), fd);
        else if (ends[fd] >= 0)
            posix_spawn_file_actions_adddup2(actions.get(), ends[fd], fd);
        else if (streams == Streams::Unread)
            posix_spawn_file_actions_addopen(actions.get(), fd, "/dev/null", O_WRONLY, 0);
    }
    std::vector<char*> args;
    for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    const int failed = ::posix_spawnp(&m_pid, args[0], actions.get(), nullptr, args.data(), environ);
    for (int fd = 0; fd < 3; ++fd)
        if (ends[fd] >= 0 && ends[fd] != m_errorsFile) ::close(ends[fd]);
    m_input = ours[0];
    m_stdout = ours[1];
    m_stderr = ours[2];
    if (failed) {
        for (int fd : {m_input, m_stdout, m_stderr, m_errorsFile})
            if (fd >= 0) ::close(fd);
        throw std::runtime_error("cannot start " + argv[0]);
    }
}

ChildProcess::~ChildProcess()
{
    if (!m_status) {
        for (pid_t pid : Descendants(m_pid)) ::kill(pid, SIGKILL);
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
    }
    for (int fd : {m_input, m_stdout, m_stderr, m_errorsFile})
        if (fd >= 0) ::close(fd);
}

bool ChildProcess::Pump(std::chrono::milliseconds limit)
{
    pollfd entries[2] = {{m_readOutput ? m_stdout : -1, POLLIN, 0}, {m_stderr, POLLIN, 0}};
    if (entries[0].fd < 0 && entries[1].fd < 0) return false;
    const int ready = ::poll(entries, 2, static_cast<int>(limit.count()));
    if (ready <= 0) return true;
    int* fds[2] = {&m_stdout, &m_stderr};
    std::string* sinks[2] = {&m_output, &m_errors};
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
    while (m_output.find(text) == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0 || !Pump(left)) return m_output.find(text) != std::string::npos;
    }
    return true;
}

std::optional<int> ChildProcess::WaitForExit(std::chrono::milliseconds limit)
{
    const auto deadline = Clock::now() + limit;
    while (!m_status) {
        int raw = 0;
        if (::waitpid(m_pid, &raw, WNOHANG) == m_pid) {
            m_status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
            break;
        }
        if (Clock::now() >= deadline) break;
        if (!Pump(std::chrono::milliseconds(10))) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Collect what is left in the pipes; a grandchild holding them open cannot hold us.
    const auto drained = Clock::now() + std::chrono::seconds(2);
    while (m_status && Clock::now() < drained && Pump(std::chrono::milliseconds(50))) {}
    return m_status;
}

int ChildProcess::WaitForExit()
{
    // With no pipe of ours to read, the wait can rest in the kernel.
    while (!m_status && m_stdout < 0 && m_stderr < 0) {
        int raw = 0;
        if (::waitpid(m_pid, &raw, 0) == m_pid)
            m_status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
        else if (errno != EINTR)
            break;
    }
    std::optional<int> status;
    while (!status) status = WaitForExit(std::chrono::seconds(1));
    return *status;
}

void ChildProcess::Signal(int signal) const { ::kill(m_pid, signal); }

void ChildProcess::WriteInput(const std::string& text) const { (void)!::write(m_input, text.data(), text.size()); }

void ChildProcess::CloseInput()
{
    ::close(m_input);
    m_input = -1;
}

void ChildProcess::CloseOutput()
{
    ::close(m_stdout);
    m_stdout = -1;
}

std::string ChildProcess::Errors() const
{
    if (m_errorsFile < 0) return m_errors;
    const off_t size = ::lseek(m_errorsFile, 0, SEEK_END);
    const off_t from = size > kErrorsTail ? size - kErrorsTail : 0;
    std::string text(static_cast<std::size_t>(size - from), '\0');
    const ssize_t n = ::pread(m_errorsFile, text.data(), text.size(), from);
    text.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    return text;
}

std::string SourcePath(const std::string& relative) { return std::string(PYLO_SOURCE_DIR) + "/" + relative; }

}  // namespace pylo::test

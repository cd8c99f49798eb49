#include "platform.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

namespace pylo::platform {
namespace {

template <typename Call>
auto RetryOnInterrupt(Call call)
{
    decltype(call()) result;
    do {
        result = call();
    } while (result == -1 && errno == EINTR);
    return result;
}

// Waits for `events` on `s` for at most `limit`, across interruptions.
// Returns the revents, 0 on time-out, -1 on error.
int PollWithin(SocketHandle s, short events, Milliseconds limit)
{
    const auto deadline = Clock::now() + limit;
    for (;;) {
        const auto left = std::chrono::ceil<Milliseconds>(deadline - Clock::now());
        pollfd entry{s, events, 0};
        const int ready = ::poll(&entry, 1, static_cast<int>(std::max<Milliseconds::rep>(left.count(), 0)));
        if (ready > 0) return entry.revents;
        if (ready == 0) return 0;
        if (errno != EINTR) return -1;
    }
}

bool SetBlocking(SocketHandle s, bool blocking)
{
    const int flags = ::fcntl(s, F_GETFL);
    if (flags == -1) return false;
    return ::fcntl(s, F_SETFL, blocking ? (flags & ~O_NONBLOCK) : (flags | O_NONBLOCK)) == 0;
}

// A process started with standard descriptors closed hands them out to the next pipe or socket,
// which would then receive whatever is written to standard output. Returns `fd`, or a close-on-exec
// copy above 2 in its place (-1 when none can be had).
int AboveStandardStreams(int fd)
{
    if (fd < 0 || fd > 2) return fd;
    const int moved = ::fcntl(fd, F_DUPFD_CLOEXEC, 3);
    ::close(fd);
    return moved;
}

}  // namespace

bool SocketLibraryStart() { return true; }
void SocketLibraryStop() {}

SocketHandle OpenSocket(int family, int type, int protocol)
{
    return AboveStandardStreams(::socket(family, type | SOCK_CLOEXEC, protocol));
}

bool ConnectWithin(SocketHandle s, const sockaddr* address, std::size_t length, Milliseconds limit, int* error)
{
    int failure = 0;
    if (!SetBlocking(s, false))
        failure = errno;
    else if (::connect(s, address, static_cast<socklen_t>(length)) != 0)
        failure = errno;
    // An interrupted connect goes on in the background, like one that is in progress.
    if (failure == EINPROGRESS || failure == EINTR) {
        const int events = PollWithin(s, POLLOUT, limit);
        socklen_t size = sizeof failure;
        if (events == 0)
            failure = ETIMEDOUT;
        else if (events < 0 || ::getsockopt(s, SOL_SOCKET, SO_ERROR, &failure, &size) != 0)
            failure = errno;
    }
    if (failure == 0 && !SetBlocking(s, true)) failure = errno;
    if (error != nullptr) *error = failure;
    return failure == 0;
}

long SendOnce(SocketHandle s, const char* data, std::size_t length)
{
    return RetryOnInterrupt([&] { return ::send(s, data, length, MSG_NOSIGNAL); });
}

ReceiveResult ReceiveWithin(SocketHandle s, char* buffer, std::size_t capacity, Milliseconds silence)
{
    const int events = PollWithin(s, POLLIN, silence);
    if (events == 0) return {ReceiveStatus::TimedOut, 0};
    if (events < 0) return {ReceiveStatus::Error, 0, errno};
    const ssize_t n = RetryOnInterrupt([&] { return ::recv(s, buffer, capacity, 0); });
    if (n < 0) return {ReceiveStatus::Error, 0, errno};
    if (n == 0) return {ReceiveStatus::Closed, 0};
    return {ReceiveStatus::Data, static_cast<std::size_t>(n)};
}

bool ShutdownSend(SocketHandle s) { return ::shutdown(s, SHUT_WR) == 0; }

// close() is not retried on EINTR: on Linux the descriptor is gone either way.
bool CloseSocket(SocketHandle s) { return ::close(s) == 0; }

void BindThreadToFirstCpu()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(0, &set);
    (void)::pthread_setaffinity_np(::pthread_self(), sizeof set, &set);
}

void RaiseProcessPriority()
{
    // Unprivileged users may not raise it; that is fine, as on the original platform.
    constexpr int kHighPriority = -10;
    // On Linux PRIO_PROCESS with id 0 sets only the calling thread: set each thread by its id.
    // Where there is no /proc/self/task, the process is one priority, set by id 0.
    if (DIR* tasks = ::opendir("/proc/self/task")) {
        while (const dirent* task = ::readdir(tasks))
            if (task->d_name[0] != '.')
                (void)::setpriority(PRIO_PROCESS, static_cast<id_t>(std::atoi(task->d_name)), kHighPriority);
        ::closedir(tasks);
        return;
    }
    (void)::setpriority(PRIO_PROCESS, 0, kHighPriority);
}

void SleepUntil(Clock::time_point deadline) { std::this_thread::sleep_until(deadline); }

namespace {

int g_breakPipe[2] = {-1, -1};
BreakHandler g_breakHandler = nullptr;

// Runs in signal context: only write(2), which is async-signal-safe, and errno kept. The write
// end is non-blocking, so a pipe full of unread breaks loses a break instead of blocking here.
extern "C" void OnInterruptSignal(int)
{
    const int saved = errno;
    const char byte = 1;
    (void)!::write(g_breakPipe[1], &byte, 1);
    errno = saved;
}

void BreakThread()
{
    for (;;) {
        char byte;
        const ssize_t n = RetryOnInterrupt([&] { return ::read(g_breakPipe[0], &byte, 1); });
        if (n <= 0) return;
        g_breakHandler(0 /* CTRL_C_EVENT */);
    }
}

// Says on standard error what is lost when breaks cannot reach the handler: the probes then do
// not stop at a first Ctrl-C, which ends the process at once as it would without one.
void ReportBreaksUnhandled(const char* what, int error)
{
    std::fprintf(stderr, "Ctrl-C handling could not be set up (%s: %s): a Ctrl-C ends the program at once\n", what,
                 std::strerror(error));
}

void CloseBoth(const int (&ends)[2])
{
    for (int end : ends)
        if (end >= 0) ::close(end);
}

}  // namespace

void InstallConsoleBreakHook(BreakHandler handler)
{
    static std::once_flag once;
    std::call_once(once, [handler] {
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC) != 0) {
            ReportBreaksUnhandled("pipe", errno);
            return;
        }
        // Off 0-2: a pipe in place of standard output would read the break's own message back
        // as another break.
        ends[0] = AboveStandardStreams(ends[0]);
        ends[1] = AboveStandardStreams(ends[1]);
        const int flags = ends[1] < 0 ? -1 : ::fcntl(ends[1], F_GETFL);
        if (ends[0] < 0 || ends[1] < 0 || flags == -1 || ::fcntl(ends[1], F_SETFL, flags | O_NONBLOCK) != 0) {
            ReportBreaksUnhandled("fcntl", errno);
            CloseBoth(ends);
            return;
        }
        g_breakPipe[0] = ends[0];
        g_breakPipe[1] = ends[1];
        g_breakHandler = handler;
        try {
            std::thread(BreakThread).detach();
        } catch (const std::system_error& error) {
            // The first caller may be a probe's worker: nothing may throw out of it.
            ReportBreaksUnhandled("a thread", error.code().value());
            g_breakPipe[0] = g_breakPipe[1] = -1;
            CloseBoth(ends);
            return;
        }
        struct sigaction action {};
        action.sa_handler = OnInterruptSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        if (::sigaction(SIGINT, &action, nullptr) != 0) ReportBreaksUnhandled("sigaction", errno);
    });
}

}  // namespace pylo::platform

#ifndef _WIN32

#include "platform.h"

#include <cerrno>
#include <csignal>
#include <mutex>
#include <thread>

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

}  // namespace

bool SocketLibraryStart() { return true; }
void SocketLibraryStop() {}

SocketHandle OpenSocket(int family, int type, int protocol)
{
    return ::socket(family, type | SOCK_CLOEXEC, protocol);
}

bool ConnectWithin(SocketHandle s, const sockaddr* address, std::size_t length, Milliseconds limit)
{
    if (!SetBlocking(s, false)) return false;
    bool connected = ::connect(s, address, static_cast<socklen_t>(length)) == 0;
    // An interrupted connect goes on in the background, like one that is in progress.
    if (!connected && (errno == EINPROGRESS || errno == EINTR)) {
        const int events = PollWithin(s, POLLOUT, limit);
        int error = 0;
        socklen_t size = sizeof error;
        connected = events > 0 && ::getsockopt(s, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
    }
    return connected && SetBlocking(s, true);
}

long SendOnce(SocketHandle s, const char* data, std::size_t length)
{
    return RetryOnInterrupt([&] { return ::send(s, data, length, MSG_NOSIGNAL); });
}

ReceiveResult ReceiveWithin(SocketHandle s, char* buffer, std::size_t capacity, Milliseconds silence)
{
    const int events = PollWithin(s, POLLIN, silence);
    if (events == 0) return {ReceiveStatus::TimedOut, 0};
    if (events < 0) return {ReceiveStatus::Error, 0};
    const ssize_t n = RetryOnInterrupt([&] { return ::recv(s, buffer, capacity, 0); });
    if (n < 0) return {ReceiveStatus::Error, 0};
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
    (void)::setpriority(PRIO_PROCESS, 0, -10);
}

void SleepUntil(Clock::time_point deadline) { std::this_thread::sleep_until(deadline); }

namespace {

int g_breakPipe[2] = {-1, -1};
BreakHandler g_breakHandler = nullptr;

// Runs in signal context: only write(2), which is async-signal-safe, and errno kept.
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

}  // namespace

void InstallConsoleBreakHook(BreakHandler handler)
{
    static std::once_flag once;
    std::call_once(once, [handler] {
        if (::pipe2(g_breakPipe, O_CLOEXEC) != 0) return;
        g_breakHandler = handler;
        std::thread(BreakThread).detach();
        struct sigaction action {};
        action.sa_handler = OnInterruptSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        ::sigaction(SIGINT, &action, nullptr);
    });
}

}  // namespace pylo::platform

#endif  // !_WIN32

/*
 * Works on the descriptors themselves, beneath the C library. Both write loops hold a
 * BrokenPipeShield, so a reader that has gone shows as a failed write, and both carry on after a
 * partial one. DocumentOutput redirects descriptor 1 for the rest of the process: its destructor
 * closes the kept copy and does not put it back.
 */
#include "standard_output.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>

namespace pylo {

void ReserveStandardStreams()
{
    // Going upwards matters, as open returns the lowest free descriptor: with 0 and 1 closed, 0 is
    // filled first and then 1.
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        const int null = ::open("/dev/null", O_RDWR);  // the lowest free descriptor: this one
        if (null > 2) ::close(null);
    }
}

DocumentOutput::DocumentOutput()
{
    // Text still buffered belongs to the original standard output, so it has to leave before the
    // descriptor changes.
    std::fflush(stdout);
    // Numbered 3 or above, so that the copy never takes the place of a closed standard descriptor.
    // With no standard output this gives -1, and Write then returns false.
    m_kept = ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3);
    (void)::dup2(STDERR_FILENO, STDOUT_FILENO);
}

DocumentOutput::~DocumentOutput()
{
    if (m_kept >= 0) ::close(m_kept);
}

bool DocumentOutput::Write(std::string_view document)
{
    if (m_kept < 0) return false;
    const platform::BrokenPipeShield shield;
    while (!document.empty()) {
        const ssize_t n = ::write(m_kept, document.data(), document.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        document.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace pylo

namespace pylo::platform {

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::milliseconds;

BrokenPipeShield::BrokenPipeShield()
{
    sigset_t brokenPipe, pending;
    sigemptyset(&brokenPipe);
    sigaddset(&brokenPipe, SIGPIPE);
    // Noted before the signal is blocked: a SIGPIPE pending from earlier is not this shield's, and
    // the destructor leaves it alone.
    m_saved.alreadyPending = ::sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE) == 1;
    ::pthread_sigmask(SIG_BLOCK, &brokenPipe, &m_saved.previousMask);
}

BrokenPipeShield::~BrokenPipeShield()
{
    const int saved = errno;
    sigset_t brokenPipe, pending;
    sigemptyset(&brokenPipe);
    sigaddset(&brokenPipe, SIGPIPE);
    // A SIGPIPE that came while shielded was raised by this thread's write: take it away.
    if (!m_saved.alreadyPending && ::sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE) == 1) {
        const timespec now{0, 0};
        while (::sigtimedwait(&brokenPipe, nullptr, &now) == -1 && errno == EINTR) {}
    }
    ::pthread_sigmask(SIG_SETMASK, &m_saved.previousMask, nullptr);
    errno = saved;
}

bool WriteStandardOutputWithin(const char* text, std::size_t length, Milliseconds limit)
{
    const BrokenPipeShield shield;
    // Fixed once, so that retries share one limit. The time left is rounded up: 0.4 ms polls for 1
    // ms instead of spinning at 0.
    const auto deadline = Clock::now() + limit;
    while (length > 0) {
        // A zero limit still writes what standard output takes at once.
        const auto left = std::max(std::chrono::ceil<Milliseconds>(deadline - Clock::now()), Milliseconds::zero());
        // Our texts are shorter than PIPE_BUF: once writable, the write does not block.
        pollfd entry{STDOUT_FILENO, POLLOUT, 0};
        const int ready = ::poll(&entry, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;  // the time left is taken again
        if (ready <= 0 || (entry.revents & POLLOUT) == 0) return false;
        const ssize_t n = ::write(STDOUT_FILENO, text, length);
        if (n < 0 && errno != EINTR && errno != EAGAIN) return false;
        if (n > 0) {
            text += n;
            length -= static_cast<std::size_t>(n);
        } else if (Clock::now() >= deadline) {
            return false;
        }
    }
    return true;
}

}  // namespace pylo::platform

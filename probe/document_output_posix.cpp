#include "document_output.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform.h"

namespace pylo {

DocumentOutput::DocumentOutput()
{
    std::fflush(stdout);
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

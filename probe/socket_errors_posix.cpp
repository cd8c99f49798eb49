#include "socket_errors.h"

#include <netdb.h>

#include <cerrno>
#include <cstring>

namespace pylo {

SocketErrorKind ClassifySocketError(int code)
{
    switch (code) {
    case ECONNREFUSED:
        return SocketErrorKind::Refused;
    case ETIMEDOUT:
        return SocketErrorKind::TimedOut;
    case EHOSTUNREACH:
    case ENETUNREACH:
        return SocketErrorKind::Unreachable;
    case ECONNRESET:
        return SocketErrorKind::Reset;
    default:
        return SocketErrorKind::Other;
    }
}

std::string SocketErrorName(int code)
{
    // glibc's own table of the symbolic names; it gives none for a code it does not know.
    const char* name = ::strerrorname_np(code);
    return name != nullptr ? name : "";
}

int LastSocketError() { return errno; }

std::string ResolverMessage(int code)
{
    std::string message = ::gai_strerror(code);
    if (code == EAI_SYSTEM) message += std::string(": ") + SocketErrorName(errno);
    return message;
}

}  // namespace pylo

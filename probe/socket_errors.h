// What the system's socket and resolver errors mean to a probe's record: the few reasons a help
// desk acts on, in the same words on every platform, and the system's own name for the rest.
// socket_errors_posix.cpp (errno) and socket_errors_win32.cpp (Winsock) implement it.
#pragma once

#include <string>

namespace pylo {

enum class SocketErrorKind {
    Refused,      // nothing listens there, or a firewall rejects with a reset
    TimedOut,     // no answer within the limit
    Unreachable,  // no route to the host or its network
    Reset,        // the peer reset an established connection
    Other,        // anything else: see SocketErrorName
};

SocketErrorKind ClassifySocketError(int code);

// The system's symbolic name of `code` ("EACCES", "WSAEACCES"), or an empty text when it has none.
std::string SocketErrorName(int code);

// The code of the socket call that failed last on this thread (errno, WSAGetLastError).
int LastSocketError();

// The resolver's own message for a failed getaddrinfo that returned `code`, in UTF-8. On POSIX
// it reads errno for EAI_SYSTEM, so it is called right after the failed look-up.
std::string ResolverMessage(int code);

}  // namespace pylo

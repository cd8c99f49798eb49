// The system's own types that the platform layer is written in: the one header of the probe
// that differs by platform, so that every other file reads the same on both.
#pragma once

#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <netdb.h>
#include <signal.h>
#include <sys/socket.h>
#endif

namespace pylo::platform {

#ifdef _WIN32
using SocketHandle = SOCKET;
inline constexpr SocketHandle kInvalidSocket = INVALID_SOCKET;
// Windows has no SIGPIPE: a broken pipe's shield keeps nothing.
struct SignalMaskState {};
#else
using SocketHandle = int;
inline constexpr SocketHandle kInvalidSocket = -1;
// What a broken pipe's shield restores: the thread's signal mask, and whether a SIGPIPE was
// already pending before it.
struct SignalMaskState {
    sigset_t previousMask{};
    bool alreadyPending = false;
};
#endif

}  // namespace pylo::platform

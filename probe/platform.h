// The few operating-system services the probe needs, behind one small interface:
// BSD sockets with bounded waits, thread affinity, process priority, a paced sleep and
// the console-break hook. platform_posix.cpp and platform_win32.cpp implement it.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>

#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <netdb.h>
#include <sys/socket.h>
#endif

namespace pylo::platform {

#ifdef _WIN32
using SocketHandle = SOCKET;
inline constexpr SocketHandle kInvalidSocket = INVALID_SOCKET;
#else
using SocketHandle = int;
inline constexpr SocketHandle kInvalidSocket = -1;
#endif

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::milliseconds;

// Starts and stops the socket library for the calling thread (Winsock 1.1 on Windows,
// nothing elsewhere). Each successful start is paired with one stop.
bool SocketLibraryStart();
void SocketLibraryStop();

// A stream socket that is not inherited by child processes, or kInvalidSocket.
SocketHandle OpenSocket(int family, int type, int protocol);

// Connects, giving up after `limit`. Returns true when connected.
bool ConnectWithin(SocketHandle s, const sockaddr* address, std::size_t length, Milliseconds limit);

// One send; a reset peer gives an error value, never a signal. Returns bytes sent or -1.
long SendOnce(SocketHandle s, const char* data, std::size_t length);

enum class ReceiveStatus { Data, Closed, Error, TimedOut };
struct ReceiveResult {
    ReceiveStatus status;
    std::size_t bytes;  // meaningful for Data only
};
// Waits up to `silence` for data, then receives at most `capacity` bytes.
ReceiveResult ReceiveWithin(SocketHandle s, char* buffer, std::size_t capacity, Milliseconds silence);

bool ShutdownSend(SocketHandle s);
bool CloseSocket(SocketHandle s);

// Binds the calling thread to the first processor; a failure is ignored.
void BindThreadToFirstCpu();
// Raises the whole process's priority where the user may; a failure is ignored.
void RaiseProcessPriority();
// Sleeps until `deadline` on the steady clock, resuming after interruptions.
void SleepUntil(Clock::time_point deadline);

// Calls `handler` with the event kind on a thread of its own for every console break
// (Ctrl-C, or SIGINT). Installing again keeps the first installation.
using BreakHandler = int (*)(unsigned long eventKind);
void InstallConsoleBreakHook(BreakHandler handler);

}  // namespace pylo::platform

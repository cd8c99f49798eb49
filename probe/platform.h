// The few operating-system services the probe needs, behind one small interface:
// BSD sockets with bounded waits, thread affinity, process priority, a paced sleep and the
// console-break hook (standard output is a module of its own, standard_output.h).
// platform_posix.cpp and platform_win32.cpp implement it (CMake picks one); the types it is
// written in are the system's, in platform_types.h.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>

#include "platform_types.h"

namespace pylo::platform {

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::milliseconds;

// Starts and stops the socket library (Winsock 1.1 on Windows, nothing elsewhere). Winsock's
// start-up is per process and counted: each successful start is paired with one stop, and the
// library stays up while any start is unpaired, so two workers may each start and stop it.
bool SocketLibraryStart();
void SocketLibraryStop();

// A stream socket that is not inherited by child processes, or kInvalidSocket. On POSIX it is
// never descriptor 0, 1 or 2, even when the process started with those closed.
SocketHandle OpenSocket(int family, int type, int protocol);

// Connects, giving up after `limit`. Returns true when connected; otherwise `error`, when given,
// receives the system's code for why (errno, or Winsock's; its time-out code when the limit ran out).
bool ConnectWithin(SocketHandle s, const sockaddr* address, std::size_t length, Milliseconds limit,
                   int* error = nullptr);

// One send; a reset peer gives an error value, never a signal. Returns bytes sent or -1.
long SendOnce(SocketHandle s, const char* data, std::size_t length);

enum class ReceiveStatus { Data, Closed, Error, TimedOut };
struct ReceiveResult {
    ReceiveStatus status;
    std::size_t bytes;  // meaningful for Data only
    int error = 0;      // the system's code (errno, or Winsock's), for Error only
};
// Waits up to `silence` for data, then receives at most `capacity` bytes.
ReceiveResult ReceiveWithin(SocketHandle s, char* buffer, std::size_t capacity, Milliseconds silence);

bool ShutdownSend(SocketHandle s);
bool CloseSocket(SocketHandle s);

// Binds the calling thread to the first processor; a failure is ignored.
void BindThreadToFirstCpu();
// Raises the priority of the whole process where the user may; a failure is ignored. Windows:
// the high priority class. Linux, where each thread has its own nice value: every thread that
// runs at the call is set to nice -10, and threads they start later inherit it.
void RaiseProcessPriority();
// Sleeps until `deadline` on the steady clock, resuming after interruptions.
void SleepUntil(Clock::time_point deadline);

// Calls `handler` with the event kind on a thread of its own for every console break
// (Ctrl-C, or SIGINT). Installing again keeps the first installation. Where the hook cannot be
// installed (no thread, no pipe, the signal refused), it says so on standard error, and breaks
// then end the process as they do without a handler.
using BreakHandler = int (*)(unsigned long eventKind);
void InstallConsoleBreakHook(BreakHandler handler);

}  // namespace pylo::platform

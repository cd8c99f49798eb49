#include "platform.h"

#include <algorithm>
#include <mutex>

#include <windows.h>

namespace pylo::platform {
namespace {

// Waits until `s` is readable, or for a connect until it is connected or has failed, for at most
// `limit`. select() and not WSAPoll: before Windows 10 version 2004, WSAPoll does not report a
// failed connect, which would then wait the whole connect limit; select() puts it in the exception
// set on every version. Returns 1 when ready, 0 on time-out, -1 when failed.
int WaitFor(SocketHandle s, bool forConnect, Milliseconds limit)
{
    fd_set ready, failed;
    FD_ZERO(&ready);
    FD_ZERO(&failed);
    FD_SET(s, &ready);
    FD_SET(s, &failed);
    const auto ms = std::max<Milliseconds::rep>(limit.count(), 0);
    timeval wait{static_cast<long>(ms / 1000), static_cast<long>(ms % 1000 * 1000)};
    // Winsock ignores the first argument.
    const int n =
        forConnect ? ::select(0, nullptr, &ready, &failed, &wait) : ::select(0, &ready, nullptr, nullptr, &wait);
    if (n == SOCKET_ERROR) return -1;
    if (n == 0) return 0;
    return forConnect && FD_ISSET(s, &failed) ? -1 : 1;
}

bool SetBlocking(SocketHandle s, bool blocking)
{
    u_long nonBlocking = blocking ? 0 : 1;
    return ::ioctlsocket(s, FIONBIO, &nonBlocking) == 0;
}

}  // namespace

bool SocketLibraryStart()
{
    WSADATA data;
    return ::WSAStartup(MAKEWORD(1, 1), &data) == 0;
}

void SocketLibraryStop() { ::WSACleanup(); }

SocketHandle OpenSocket(int family, int type, int protocol)
{
    const SocketHandle s = ::WSASocketW(family, type, protocol, nullptr, 0, WSA_FLAG_NO_HANDLE_INHERIT);
    if (s != INVALID_SOCKET || ::WSAGetLastError() != WSAEINVAL) return s;
    // Windows 7 before SP1 refuses the flag: make the handle not inheritable afterwards.
    const SocketHandle plain = ::WSASocketW(family, type, protocol, nullptr, 0, 0);
    if (plain != INVALID_SOCKET) (void)::SetHandleInformation(reinterpret_cast<HANDLE>(plain), HANDLE_FLAG_INHERIT, 0);
    return plain;
}

bool ConnectWithin(SocketHandle s, const sockaddr* address, std::size_t length, Milliseconds limit, int* error)
{
    int failure = 0;
    if (!SetBlocking(s, false))
        failure = ::WSAGetLastError();
    else if (::connect(s, address, static_cast<int>(length)) != 0)
        failure = ::WSAGetLastError();
    if (failure == WSAEWOULDBLOCK) {
        const int ready = WaitFor(s, true, limit);
        // A failed connect is in the exception set with its reason in SO_ERROR; a failed select
        // leaves SO_ERROR at 0 and its own reason in WSAGetLastError.
        const int waitError = ::WSAGetLastError();
        int size = sizeof failure;
        if (ready == 0)
            failure = WSAETIMEDOUT;
        else if (::getsockopt(s, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&failure), &size) != 0)
            failure = ::WSAGetLastError();
        else if (ready < 0 && failure == 0)
            failure = waitError != 0 ? waitError : WSAEWOULDBLOCK;
    }
    if (failure == 0 && !SetBlocking(s, true)) failure = ::WSAGetLastError();
    if (error != nullptr) *error = failure;
    return failure == 0;
}

long SendOnce(SocketHandle s, const char* data, std::size_t length)
{
    return ::send(s, data, static_cast<int>(length), 0);
}

ReceiveResult ReceiveWithin(SocketHandle s, char* buffer, std::size_t capacity, Milliseconds silence)
{
    const int ready = WaitFor(s, false, silence);
    if (ready == 0) return {ReceiveStatus::TimedOut, 0};
    if (ready < 0) return {ReceiveStatus::Error, 0, ::WSAGetLastError()};
    const int n = ::recv(s, buffer, static_cast<int>(capacity), 0);
    if (n < 0) return {ReceiveStatus::Error, 0, ::WSAGetLastError()};
    if (n == 0) return {ReceiveStatus::Closed, 0};
    return {ReceiveStatus::Data, static_cast<std::size_t>(n)};
}

bool ShutdownSend(SocketHandle s) { return ::shutdown(s, SD_SEND) == 0; }
bool CloseSocket(SocketHandle s) { return ::closesocket(s) == 0; }

void BindThreadToFirstCpu() { (void)::SetThreadAffinityMask(::GetCurrentThread(), 1); }
void RaiseProcessPriority() { (void)::SetPriorityClass(::GetCurrentProcess(), HIGH_PRIORITY_CLASS); }

void SleepUntil(Clock::time_point deadline)
{
    for (auto left = deadline - Clock::now(); left > Clock::duration::zero(); left = deadline - Clock::now())
        ::Sleep(static_cast<DWORD>(std::chrono::ceil<Milliseconds>(left).count()));
}

namespace {
BreakHandler g_breakHandler = nullptr;
BOOL WINAPI OnConsoleEvent(DWORD kind) { return g_breakHandler(kind); }
}  // namespace

void InstallConsoleBreakHook(BreakHandler handler)
{
    static std::once_flag once;
    std::call_once(once, [handler] {
        g_breakHandler = handler;
        ::SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
    });
}

}  // namespace pylo::platform

/*
 * Puts Winsock and resolver codes into the words a probe's record holds. A switch picks out the
 * few kinds that are told apart, a constant table turns codes into macro names, and Windows' own
 * message table supplies the sentence for a failed look-up. ResolverMessage takes its prefix and
 * its fallback from SocketErrorName, so a row missing from the table changes both.
 */
#include "socket_errors.h"

#include <winsock2.h>
#include <windows.h>

#include <iterator>

namespace pylo {

namespace {

struct NamedError {
    int code;
    const char* name;
};

// Every Winsock error of MinGW-w64's headers (psdk_inc/_wsa_errnos.h and winerror.h), by its
// macro: the numbers come from the headers, the names are the macros' own.
// clang-format off
#define PYLO_WINSOCK_ERROR(name) {name, #name}
// In each row the first use of the macro's argument expands to its number, while # takes the
// spelling unexpanded: WSAECONNREFUSED gives {10061, "WSAECONNREFUSED"}. The order of the rows
// does not matter as long as no two share a number.
constexpr NamedError kWinsockErrors[] = {
    PYLO_WINSOCK_ERROR(WSAEINTR), PYLO_WINSOCK_ERROR(WSAEBADF), PYLO_WINSOCK_ERROR(WSAEACCES),
    PYLO_WINSOCK_ERROR(WSAEFAULT), PYLO_WINSOCK_ERROR(WSAEINVAL), PYLO_WINSOCK_ERROR(WSAEMFILE),
    PYLO_WINSOCK_ERROR(WSAEWOULDBLOCK), PYLO_WINSOCK_ERROR(WSAEINPROGRESS), PYLO_WINSOCK_ERROR(WSAEALREADY),
    PYLO_WINSOCK_ERROR(WSAENOTSOCK), PYLO_WINSOCK_ERROR(WSAEDESTADDRREQ), PYLO_WINSOCK_ERROR(WSAEMSGSIZE),
    PYLO_WINSOCK_ERROR(WSAEPROTOTYPE), PYLO_WINSOCK_ERROR(WSAENOPROTOOPT), PYLO_WINSOCK_ERROR(WSAEPROTONOSUPPORT),
    PYLO_WINSOCK_ERROR(WSAESOCKTNOSUPPORT), PYLO_WINSOCK_ERROR(WSAEOPNOTSUPP), PYLO_WINSOCK_ERROR(WSAEPFNOSUPPORT),
    PYLO_WINSOCK_ERROR(WSAEAFNOSUPPORT), PYLO_WINSOCK_ERROR(WSAEADDRINUSE), PYLO_WINSOCK_ERROR(WSAEADDRNOTAVAIL),
    PYLO_WINSOCK_ERROR(WSAENETDOWN), PYLO_WINSOCK_ERROR(WSAENETUNREACH), PYLO_WINSOCK_ERROR(WSAENETRESET),
    PYLO_WINSOCK_ERROR(WSAECONNABORTED), PYLO_WINSOCK_ERROR(WSAECONNRESET), PYLO_WINSOCK_ERROR(WSAENOBUFS),
    PYLO_WINSOCK_ERROR(WSAEISCONN), PYLO_WINSOCK_ERROR(WSAENOTCONN), PYLO_WINSOCK_ERROR(WSAESHUTDOWN),
    PYLO_WINSOCK_ERROR(WSAETOOMANYREFS), PYLO_WINSOCK_ERROR(WSAETIMEDOUT), PYLO_WINSOCK_ERROR(WSAECONNREFUSED),
    PYLO_WINSOCK_ERROR(WSAELOOP), PYLO_WINSOCK_ERROR(WSAENAMETOOLONG), PYLO_WINSOCK_ERROR(WSAEHOSTDOWN),
    PYLO_WINSOCK_ERROR(WSAEHOSTUNREACH), PYLO_WINSOCK_ERROR(WSAENOTEMPTY), PYLO_WINSOCK_ERROR(WSAEPROCLIM),
    PYLO_WINSOCK_ERROR(WSAEUSERS), PYLO_WINSOCK_ERROR(WSAEDQUOT), PYLO_WINSOCK_ERROR(WSAESTALE),
    PYLO_WINSOCK_ERROR(WSAEREMOTE), PYLO_WINSOCK_ERROR(WSASYSNOTREADY), PYLO_WINSOCK_ERROR(WSAVERNOTSUPPORTED),
    PYLO_WINSOCK_ERROR(WSANOTINITIALISED), PYLO_WINSOCK_ERROR(WSAEDISCON), PYLO_WINSOCK_ERROR(WSAENOMORE),
    PYLO_WINSOCK_ERROR(WSAECANCELLED), PYLO_WINSOCK_ERROR(WSAEINVALIDPROCTABLE),
    PYLO_WINSOCK_ERROR(WSAEINVALIDPROVIDER), PYLO_WINSOCK_ERROR(WSAEPROVIDERFAILEDINIT),
    PYLO_WINSOCK_ERROR(WSASYSCALLFAILURE), PYLO_WINSOCK_ERROR(WSASERVICE_NOT_FOUND),
    PYLO_WINSOCK_ERROR(WSATYPE_NOT_FOUND), PYLO_WINSOCK_ERROR(WSA_E_NO_MORE), PYLO_WINSOCK_ERROR(WSA_E_CANCELLED),
    PYLO_WINSOCK_ERROR(WSAEREFUSED), PYLO_WINSOCK_ERROR(WSAHOST_NOT_FOUND), PYLO_WINSOCK_ERROR(WSATRY_AGAIN),
    PYLO_WINSOCK_ERROR(WSANO_RECOVERY), PYLO_WINSOCK_ERROR(WSANO_DATA),
};
// clang-format on
#undef PYLO_WINSOCK_ERROR

}  // namespace

// An unreachable host and an unreachable network give one kind. Whatever has no case, such as
// WSAEACCES, is Other, and its name can still be had from SocketErrorName.
SocketErrorKind ClassifySocketError(int code)
{
    switch (code) {
    case WSAECONNREFUSED:
        return SocketErrorKind::Refused;
    case WSAETIMEDOUT:
        return SocketErrorKind::TimedOut;
    case WSAEHOSTUNREACH:
    case WSAENETUNREACH:
        return SocketErrorKind::Unreachable;
    case WSAECONNRESET:
        return SocketErrorKind::Reset;
    default:
        return SocketErrorKind::Other;
    }
}

std::string SocketErrorName(int code)
{
    for (const NamedError& error : kWinsockErrors)
        if (error.code == code) return error.name;
    return "";
}

int LastSocketError() { return ::WSAGetLastError(); }

std::string ResolverMessage(int code)
{
    // Wide and then UTF-8: the ANSI text of a Thai system would not be valid UTF-8. (Not
    // gai_strerror: MinGW's writes into one static buffer, which two probes would share.)
    wchar_t wide[512];
    // No arguments are passed, so inserts such as %1 must be left as they stand. The length
    // excludes the terminator and is 0 on failure. System messages usually end in a line end,
    // which the loop below trims so that the text can stand within a line.
    DWORD length = ::FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                                    static_cast<DWORD>(code), 0, wide, static_cast<DWORD>(std::size(wide)), nullptr);
    while (length > 0 && (wide[length - 1] == L'\r' || wide[length - 1] == L'\n' || wide[length - 1] == L' ')) --length;
    std::string message = SocketErrorName(code);
    // Without a system text the name stands alone, and a code that has no name either still gives
    // its number, as in "error 12345".
    if (length == 0) return message.empty() ? "error " + std::to_string(code) : message;
    // The first call only measures: given an explicit length it counts no terminator, so `size` is
    // exactly the bytes the string needs.
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, wide, static_cast<int>(length), nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(size), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide, static_cast<int>(length), text.data(), size, nullptr, nullptr);
    return message.empty() ? text : message + ": " + text;
}

}  // namespace pylo

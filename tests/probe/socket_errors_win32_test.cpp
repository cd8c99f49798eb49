// Winsock's error values, from MinGW-w64's headers, as the record names them: the same words as
// on Linux for the few that say why a server could not be reached, Winsock's own names for the
// rest.
#include "socket_errors.h"

#include <winsock2.h>

#include <gtest/gtest.h>

#include "attempt_record.h"

namespace pylo {
namespace {

const struct {
    int code;
    const char* text;
} kErrors[] = {
    {WSAECONNREFUSED, "refused"},
    {WSAETIMEDOUT, "timed-out"},
    {WSAEHOSTUNREACH, "unreachable"},
    {WSAENETUNREACH, "unreachable"},
    {WSAECONNRESET, "reset"},
    {WSAEACCES, "WSAEACCES"},
    {WSAENETDOWN, "WSAENETDOWN"},
    {WSAEHOSTDOWN, "WSAEHOSTDOWN"},
    {WSAEADDRNOTAVAIL, "WSAEADDRNOTAVAIL"},
    {WSAECONNABORTED, "WSAECONNABORTED"},
    {WSAEMFILE, "WSAEMFILE"},
    {WSANOTINITIALISED, "WSANOTINITIALISED"},
    {WSAHOST_NOT_FOUND, "WSAHOST_NOT_FOUND"},
    {99999, "error 99999"},
};

TEST(SocketErrors, AFailedConnectIsNamedByItsWinsockError)
{
    for (const auto& e : kErrors) {
        const AttemptRecord attempt = FailedConnectAttempt(1.0, e.code);
        EXPECT_FALSE(attempt.connected) << e.text;
        EXPECT_EQ(AttemptErrorText(attempt), e.text) << e.code;
        EXPECT_EQ(attempt.systemError, e.code) << e.text;
    }
}

TEST(SocketErrors, AFailedReceiveIsNamedByItsWinsockErrorAndKeepsNoStatus)
{
    for (const auto& e : kErrors) {
        const AttemptRecord attempt = ExchangedAttempt(1.0, 2.0, ExchangeEnding::Failed, e.code, 200);
        EXPECT_EQ(AttemptErrorText(attempt), e.text) << e.code;
        EXPECT_EQ(attempt.status, 0) << e.text;
    }
}

}  // namespace
}  // namespace pylo

// Linux's errno values as the record names them: the words a help desk acts on for the few that
// say why a server could not be reached, glibc's own names for the rest.
#include "socket_errors.h"

#include <cerrno>

#include <gtest/gtest.h>

#include "attempt_record.h"

namespace pylo {
namespace {

const struct {
    int code;
    const char* text;
} kErrors[] = {
    {ECONNREFUSED, "refused"},
    {ETIMEDOUT, "timed-out"},
    {EHOSTUNREACH, "unreachable"},
    {ENETUNREACH, "unreachable"},
    {ECONNRESET, "reset"},
    {EACCES, "EACCES"},  // e.g. a `prohibit` route, or a firewall's administrative reject
    {EPERM, "EPERM"},
    {ENETDOWN, "ENETDOWN"},
    {EHOSTDOWN, "EHOSTDOWN"},
    {EADDRNOTAVAIL, "EADDRNOTAVAIL"},
    {ECONNABORTED, "ECONNABORTED"},
    {EMFILE, "EMFILE"},
    {EINVAL, "EINVAL"},  // e.g. a `blackhole` route
    {99999, "error 99999"},
};

TEST(SocketErrors, AFailedConnectIsNamedByItsErrno)
{
    for (const auto& e : kErrors) {
        const AttemptRecord attempt = FailedConnectAttempt(1.0, e.code);
        EXPECT_FALSE(attempt.connected) << e.text;
        EXPECT_EQ(AttemptErrorText(attempt), e.text) << e.code;
        EXPECT_EQ(attempt.systemError, e.code) << e.text;
        EXPECT_EQ(attempt.status, 0) << e.text;
    }
}

TEST(SocketErrors, AFailedReceiveIsNamedByItsErrnoAndKeepsNoStatus)
{
    for (const auto& e : kErrors) {
        const AttemptRecord attempt = ExchangedAttempt(1.0, 2.0, ExchangeEnding::Failed, e.code, 200);
        EXPECT_TRUE(attempt.connected) << e.text;
        EXPECT_EQ(AttemptErrorText(attempt), e.text) << e.code;
        EXPECT_EQ(attempt.status, 0) << e.text;
    }
}

}  // namespace
}  // namespace pylo

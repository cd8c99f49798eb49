// The probe's writes to standard output: lost without harm when nobody reads it any more, and
// lines kept apart.
#include <signal.h>
#include <stdio_ext.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#include "console_break.h"
#include "http_exchange.h"
#include "probe_limits.h"
#include "standard_output.h"

namespace pylo {
namespace {

struct WriteCase {
    const char* name;
    std::function<void()> write;
};

void PrintTo(const WriteCase& c, std::ostream* out) { *out << c.name; }

void DrainLeftoverBytes()
{
    int ends[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
    ::send(ends[1], "abc", 3, 0);
    ::close(ends[1]);
    DrainAndClose(ends[0], platform::Clock::now() + kExchangeDeadline);
}

const WriteCase kWrites[] = {
    {"AReport",
     [] {
         ReportStream stream;
         ReportPrintf(stream, "status=%d\n", 200);
     }},
    {"AReportLineEnd",
     [] {
         ReportStream stream;
         ReportLineEnd(stream);
     }},
    {"TheDrainsNote", DrainLeftoverBytes},
    {"AFirstBreaksMessage",
     [] {
         ConsoleBreakHandler(0);
         g_bStopRequested.store(0);
     }},
};

// Standard output is a pipe whose reading end is closed, for the length of one test.
class BrokenStandardOutput : public ::testing::TestWithParam<WriteCase> {
protected:
    void SetUp() override
    {
        std::fflush(stdout);
        m_saved = ::dup(1);
        int ends[2];
        ASSERT_EQ(::pipe(ends), 0);
        ::close(ends[0]);
        ::dup2(ends[1], 1);
        ::close(ends[1]);
    }
    void TearDown() override
    {
        __fpurge(stdout);  // whatever is left could only go to the broken pipe
        std::clearerr(stdout);
        ::dup2(m_saved, 1);
        ::close(m_saved);
    }

private:
    int m_saved = -1;
};

TEST_P(BrokenStandardOutput, LosesTheTextAndNothingElse)
{
    GetParam().write();  // a SIGPIPE would end the test here
    sigset_t set;
    ASSERT_EQ(::sigpending(&set), 0);
    EXPECT_FALSE(sigismember(&set, SIGPIPE)) << "a SIGPIPE is still pending";
    ASSERT_EQ(::pthread_sigmask(SIG_BLOCK, nullptr, &set), 0);
    EXPECT_FALSE(sigismember(&set, SIGPIPE)) << "SIGPIPE is left blocked";
    struct sigaction action {};
    ASSERT_EQ(::sigaction(SIGPIPE, nullptr, &action), 0);
    EXPECT_EQ(action.sa_handler, SIG_DFL) << "the process-wide setting changed";
}

INSTANTIATE_TEST_SUITE_P(StandardOutput, BrokenStandardOutput, ::testing::ValuesIn(kWrites),
                         [](const ::testing::TestParamInfo<WriteCase>& c) { return std::string(c.param.name); });

TEST(StandardOutput, ABreakMessageAfterTheDrainsNotesStartsALineOfItsOwn)
{
    ::testing::internal::CaptureStdout();
    DrainLeftoverBytes();
    ConsoleBreakHandler(0);
    g_bStopRequested.store(0);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), " (3 bytes read)\nControl-C\n");
}

}  // namespace
}  // namespace pylo

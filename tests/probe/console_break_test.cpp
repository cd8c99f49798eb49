// Console breaks (SIGINT) reaching a process that runs probes.
#include <gtest/gtest.h>

#include <csignal>
#include <thread>

#include "break_messages.h"
#include "child_process.h"
#include "loopback_peer.h"
#include "probe_limits.h"

namespace pylo {
namespace {

using namespace std::chrono_literals;
using test::ChildProcess;
using test::HttpResponse;
using test::LoopbackPeer;
using test::Step;

// One reply for every attempt of a full probe, so a probe that runs on after a break is still
// answered and shows up in the peer's request count.
const std::vector<Step> kAnswers(kAttempts, Step::Reply(HttpResponse(200)));

TEST(ConsoleBreak, FirstBreakStopsTheProbeAfterItsAttemptAndTheProcessGoesOn)
{
    LoopbackPeer peer("127.80.0.1", 80, kAnswers);
    ChildProcess child({PYLO_BREAK_CHILD, "127.80.0.1"});
    // The break is sent only once a request has arrived, when the probe is known to be under way.
    ASSERT_TRUE(peer.WaitForRequests(1, 5s));
    child.Signal(SIGINT);
    ASSERT_TRUE(child.WaitForOutput("result=", 5s)) << child.Output();
    // The child waits for the end of its input after the last probe. Its result line has shown
    // that it outlived the break, and closing the input now lets it leave with 0.
    child.CloseInput();
    EXPECT_EQ(child.WaitForExit(5s), 0);
    EXPECT_EQ(child.Output(), "start 127.80.0.1\nControl-C\nresult=0 status=200\n");
    EXPECT_EQ(peer.Requests().size(), 1u);
}

TEST(ConsoleBreak, SecondBreakWithNoProbeStartBetweenEndsTheProcess)
{
    LoopbackPeer peer("127.80.0.1", 80, kAnswers);
    ChildProcess child({PYLO_BREAK_CHILD, "127.80.0.1"});
    ASSERT_TRUE(peer.WaitForRequests(1, 5s));
    child.Signal(SIGINT);
    // Two SIGINTs sent close together can merge into one, so the second waits until the first has
    // been reported.
    ASSERT_TRUE(child.WaitForOutput("Control-C\n", 5s));
    child.Signal(SIGINT);
    // The input is still open, so the child would not end by itself, and its own way out gives 0:
    // the 1 comes from the second break.
    EXPECT_EQ(child.WaitForExit(5s), 1);
    // The probe's own thread may print its result line between the two messages.
    const std::string& output = child.Output();
    const auto first = output.find("Control-C\n");
    EXPECT_EQ(first, output.rfind("Control-C\n")) << output;  // printed once
    const auto second = output.find(test::kSecondBreakMessage);
    ASSERT_NE(second, std::string::npos) << output;
    // This also fails when the first message is missing, as npos is larger than any position.
    EXPECT_LT(first, second) << output;
}

TEST(ConsoleBreak, ABreakAfterANewProbeStartedCountsAsAFirstBreak)
{
    LoopbackPeer first("127.80.0.1", 80, kAnswers);
    LoopbackPeer second("127.80.0.2", 80, kAnswers);
    ChildProcess child({PYLO_BREAK_CHILD, "127.80.0.1", "127.80.0.2"});
    ASSERT_TRUE(first.WaitForRequests(1, 5s));
    child.Signal(SIGINT);
    ASSERT_TRUE(child.WaitForOutput("result=", 5s));
    // The child reads one line before it starts its next probe, so the second cannot begin before
    // the first break has been dealt with.
    child.WriteInput("next\n");
    ASSERT_TRUE(second.WaitForRequests(1, 5s));  // the new probe has reset the flag
    child.Signal(SIGINT);
    // The text starts at the second probe's own line because a plain "result=" is already in the
    // output from the first.
    ASSERT_TRUE(child.WaitForOutput("start 127.80.0.2\nControl-C\nresult=", 5s)) << child.Output();
    child.CloseInput();
    EXPECT_EQ(child.WaitForExit(5s), 0);
    EXPECT_EQ(child.Output(), "start 127.80.0.1\nControl-C\nresult=0 status=200\n"
                              "start 127.80.0.2\nControl-C\nresult=0 status=200\n");
}

TEST(ConsoleBreak, WithStandardInputAndOutputClosedOneBreakIsAFirstBreak)
{
    const struct {
        const char* name;
        std::vector<std::string> argv;
    } cases[] = {
        {"the command", {PYLO_PROBE_COMMAND, "127.80.0.1"}},
        {"a program of its own", {PYLO_BREAK_CHILD, "127.80.0.1"}},
    };
    for (const auto& c : cases) {
        LoopbackPeer peer("127.80.0.1", 80, kAnswers);
        // Descriptors 0 and 1 are standard input and output. With no output to look at, the exit
        // status and the number of requests have to tell how the break was counted.
        ChildProcess child(c.argv, {0, 1});
        ASSERT_TRUE(peer.WaitForRequests(1, 5s)) << c.name;
        child.Signal(SIGINT);
        EXPECT_EQ(child.WaitForExit(5s), 0) << c.name;  // not 1: the break came once
        EXPECT_EQ(peer.Requests().size(), 1u) << c.name;
    }
}

TEST(ConsoleBreak, TwoBreaksEndTheProcessWhileAReportWriteIsStalled)
{
    LoopbackPeer peer("127.80.0.1", 80, kAnswers);
    ChildProcess child({PYLO_BREAK_CHILD, "--stall-output", "127.80.0.1"});
    // From here on the pipe fills up and the child's report thread blocks in its write.
    child.StopReadingOutput();
    ASSERT_TRUE(peer.WaitForRequests(1, 5s));
    std::this_thread::sleep_for(200ms);  // the reports have long filled the pipe
    child.Signal(SIGINT);
    // No message can be awaited while the output is not read, so a fixed pause keeps the two
    // signals apart.
    std::this_thread::sleep_for(100ms);
    child.Signal(SIGINT);
    // An ending that waited for the blocked write would never come, and this wait would run out.
    EXPECT_EQ(child.WaitForExit(10s), 1);
}

}  // namespace
}  // namespace pylo

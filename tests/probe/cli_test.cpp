// The pylo-probe command: arguments, output and exit status.
#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <thread>

#include "break_messages.h"
#include "child_process.h"
#include "loopback_peer.h"
#include "probe_limits.h"
#include "probe_command_cases.h"

namespace pylo {
namespace {

using namespace std::chrono_literals;
using test::ChildProcess;
using test::HttpResponse;
using test::LoopbackPeer;
using test::Step;

constexpr char kUsageLine[] = "usage: pylo-probe [--json] [--proxy PROXYHOST] HOST\n";

std::vector<std::string> Command(std::vector<std::string> arguments)
{
    arguments.insert(arguments.begin(), PYLO_PROBE_COMMAND);
    return arguments;
}

TEST(ProbeCommand, WrongArgumentsPrintTheUsageAndExit64)
{
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"a", "b"},
        {"--proxy"},
        {"--proxy", "p"},
        {"--proxy", "p", "h", "x"},
        {"--bogus", "h"},
        {"-h"},
        // Empty texts, as a script passes an unset variable: no direct probe instead of the proxy's.
        {""},
        {"--proxy", "", "h"},
        {"--proxy", "p", ""},
        {"--proxy", "", ""},
        // Each option once, before the host.
        {"--json"},
        {"--json", "--json", "h"},
        {"--json", "--proxy"},
        {"--json", ""},
        {"h", "--json"},
        {"--proxy", "p", "--proxy", "q", "h"},
        {"--json", "--proxy", "", "h"},
    };
    for (const auto& arguments : cases) {
        ChildProcess command(Command(arguments));
        EXPECT_EQ(command.WaitForExit(5s), 64) << testing::PrintToString(arguments);
        EXPECT_TRUE(command.Errors().starts_with(kUsageLine));
        EXPECT_EQ(command.Output(), "");
    }
}

TEST(ProbeCommand, HelpPrintsTheUsageOnStandardOutput)
{
    for (const auto& arguments : test::kHelpRequests) {
        ChildProcess command(Command(arguments));
        EXPECT_EQ(command.WaitForExit(5s), 0) << arguments[0];
        EXPECT_TRUE(command.Output().starts_with(kUsageLine)) << arguments[0];
        EXPECT_EQ(command.Errors(), "") << arguments[0];
    }
}

TEST(ProbeCommand, PrintsOneResultLineAndExitsWithTheResult)
{
    const auto requests = test::ExpectEveryProbeResult(
        Command, [](const std::string& text) { return text; }, 10s);
    EXPECT_EQ(requests.size(), 3u);
}

TEST(ProbeCommand, ABreakStopsTheProbeAndTheResultIsStillPrinted)
{
    LoopbackPeer server("127.80.0.1", 80, std::vector<Step>(kAttempts, Step::Reply(HttpResponse(200))));
    ChildProcess command(Command({"127.80.0.1"}));
    ASSERT_TRUE(server.WaitForRequests(1, 5s));
    command.Signal(SIGINT);
    EXPECT_EQ(command.WaitForExit(5s), 0);
    EXPECT_EQ(command.Output(), "Control-C\nresult=0 status=200\n");
}

TEST(ProbeCommand, AClosedStandardOutputLosesTheOutputButNotTheExitStatus)
{
    ChildProcess command(Command({"127.80.0.9"}));  // nothing listens there: result 1
    command.CloseOutput();                          // as in `pylo-probe HOST | head -c0`
    EXPECT_EQ(command.WaitForExit(10s), 1);
}

TEST(ProbeCommand, TheResultStartsALineOfItsOwnAfterTheDrainsNotes)
{
    // The receive ends after the silence limit, and the drain then prints notes that end no line.
    LoopbackPeer server("127.80.0.1", 80, {Step::ReplyThenStream(HttpResponse(200), kSilenceLimit + 500ms)});
    ChildProcess command(Command({"127.80.0.1"}));
    ASSERT_TRUE(server.WaitForRequests(1, 5s));
    command.Signal(SIGINT);  // one attempt is enough
    EXPECT_EQ(command.WaitForExit(kExchangeDeadline + 5s), 0);
    const std::string& output = command.Output();
    EXPECT_TRUE(output.starts_with("Control-C\n (")) << output;
    EXPECT_TRUE(output.ends_with(" bytes read)\nresult=0 status=200\n")) << output;
}

TEST(ProbeCommand, ASecondBreakRacingTheEndOfTheCommandEndsItOnce)
{
    // The first break ends the probe's wait at its next 10 ms step, so a second one 2 to 20 ms
    // later often comes while the command ends. Each gap is tried several times: the race is short.
    constexpr int kGaps = 19, kRounds = 8 * kGaps;
    LoopbackPeer server("127.80.0.1", 80, std::vector<Step>(kRounds, Step::Reply(HttpResponse(200))));
    for (int round = 0; round < kRounds; ++round) {
        const auto gap = std::chrono::milliseconds(2 + round % kGaps);
        ChildProcess command(Command({"127.80.0.1"}));
        ASSERT_TRUE(server.WaitForRequests(round + 1, 5s));
        command.Signal(SIGINT);
        std::this_thread::sleep_for(gap);
        command.Signal(SIGINT);
        // Either the command's end came first (its result line and status) or the break did.
        const auto exit = command.WaitForExit(5s);
        const std::string expected =
            exit == 0 ? "Control-C\nresult=0 status=200\n" : std::string("Control-C\n") + test::kSecondBreakMessage;
        EXPECT_TRUE(exit == 0 || exit == 1) << "gap " << gap.count() << " ms";
        EXPECT_EQ(command.Output(), expected) << "gap " << gap.count() << " ms, exit " << exit.value_or(-1);
    }
}

}  // namespace
}  // namespace pylo

// The Windows build of the probe under Wine, against loopback peers in the test's own network
// namespace: Winsock's start-up, the non-blocking connect and its wait, refused connects, name
// look-ups, and console breaks through SetConsoleCtrlHandler, as the Win32 layer does them.
// Wine turns a SIGINT into the console's Ctrl-C event, so a break is sent as on Linux.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <memory>
#include <vector>

#include "break_messages.h"
#include "child_process.h"
#include "far_network.h"
#include "local_addresses.h"
#include "loopback_peer.h"
#include "probe_json.h"
#include "probe_limits.h"
#include "probe_command_cases.h"

namespace pylo {
namespace {

using namespace std::chrono_literals;
using test::ChildProcess;
using test::HttpResponse;
using test::LoopbackPeer;
using test::Step;

// The first program of a namespace starts Wine's server and services: seconds, not milliseconds.
constexpr auto kWineStart = 30s;
// Four attempts one second apart, plus Wine's start. A connect that waited the connect limit for a
// refusal would take longer.
constexpr auto kProbeRun = kWineStart + 10s;
static_assert(kProbeRun < kWineStart + kConnectLimit);

// Lines on Windows end with CR LF, whether printed through the C runtime's text mode or written
// to the handle directly (the break messages): the expected texts are written with LF alone.
std::string WindowsLines(const std::string& text)
{
    std::string lines;
    for (const char c : text) {
        if (c == '\n') lines += '\r';
        lines += c;
    }
    return lines;
}

constexpr char kUsageLine[] = "usage: pylo-probe [--json] [--proxy PROXYHOST] HOST\n";

std::vector<std::string> UnderWine(const char* program, std::vector<std::string> arguments = {})
{
    arguments.insert(arguments.begin(), {PYLO_WINE64, program});
    return arguments;
}

TEST(WineProbeCommand, PrintsOneResultLineAndExitsWithTheResult)
{
    const auto requests = test::ExpectEveryProbeResult(
        [](std::vector<std::string> arguments) { return UnderWine(PYLO_PROBE_EXE, std::move(arguments)); },
        WindowsLines, kProbeRun);
    // The request bytes on the wire are the same as from the Linux build.
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0], "HEAD // HTTP/1.1\r\nHost: 127.80.0.1\r\nConnection: close\r\n"
                           "User-Agent: sondix.exe (https://pylotools.example.org/)\r\n\r\n");
}

// `pylo-probe.exe --json ADDRESS` for each address, all at once, each waited for: every one is
// to end as a probe that no attempt connected ends.
std::vector<std::unique_ptr<ChildProcess>> FailingJsonProbes(const std::vector<const char*>& addresses)
{
    std::vector<std::unique_ptr<ChildProcess>> commands;
    for (const char* address : addresses)
        commands.push_back(std::make_unique<ChildProcess>(UnderWine(PYLO_PROBE_EXE, {"--json", address})));
    for (std::size_t i = 0; i < addresses.size(); ++i)
        EXPECT_EQ(commands[i]->WaitForExit(kProbeRun), 1) << addresses[i];
    return commands;
}

// Winsock's errors in the same words as Linux's errno, and the one object alone on standard output.
TEST(WineProbeCommand, JsonRecordsARefusingAndAnUnreachablePeerInTheSameWordsAsOnLinux)
{
    test::MakeAddressUnreachable("127.80.0.7");
    const struct {
        const char* address;  // nothing listens there
        const char* error;
    } cases[] = {{"127.80.0.9", "refused"}, {"127.80.0.7", "unreachable"}};
    const auto commands = FailingJsonProbes({cases[0].address, cases[1].address});
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        EXPECT_EQ(commands[i]->Errors(), "") << c.address;
        const nlohmann::json object = test::ParseProbeJson(commands[i]->Output());
        test::ExpectProbeJsonShape(object, c.address);
        if (!object.is_object()) continue;
        EXPECT_EQ(object["address"], c.address);
        EXPECT_EQ(object["result"], 1);
        ASSERT_EQ(object["attempts"].size(), static_cast<std::size_t>(kAttempts)) << c.address;
        for (const auto& attempt : object["attempts"]) {
            EXPECT_EQ(attempt["connected"], false) << c.address;
            EXPECT_EQ(attempt["error"], c.error) << c.address;
        }
    }
}

// This computer's side and the cause in the same words as on Linux, through a route to a far side
// of the test's own: a peer that refuses, and one behind a router's ICMP reject.
TEST(WineProbeCommand, JsonTellsThisComputersSideAndTheCauseInTheSameWordsAsOnLinux)
{
    const test::FarNetwork network(true);
    const struct {
        const char* address;
        const char* cause;
    } cases[] = {{test::FarNetwork::kRefusing, "refused"}, {test::FarNetwork::kRejecting, "unreachable"}};
    const auto commands = FailingJsonProbes({cases[0].address, cases[1].address});
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        std::printf("%s", commands[i]->Output().c_str());  // what Wine shows, for whoever reads the log
        const nlohmann::json object = test::ParseProbeJson(commands[i]->Output());
        test::ExpectProbeJsonShape(object, c.address);
        if (!object.is_object()) continue;
        EXPECT_EQ(object["cause"], c.cause) << c.address;
        EXPECT_EQ(object["local"]["address"], test::FarNetwork::kAddress) << c.address;
        EXPECT_EQ(object["local"]["interface"], test::FarNetwork::kInterface) << c.address;
        EXPECT_EQ(object["network"]["default_route"], true) << c.address;
        test::ExpectTheFarInterface(object["network"], c.address);
    }
}

TEST(WineProbeCommand, UsageGoesToTheRightStreamWithTheRightStatus)
{
    struct Case {
        std::vector<std::string> arguments;
        bool onStandardOutput;
        int exit;
    };
    std::vector<Case> cases = {
        {{}, false, 64},
        {{"--proxy", "p"}, false, 64},
        {{""}, false, 64},  // empty texts reach the program as empty arguments
        {{"--proxy", "", "h"}, false, 64},
        {{"--proxy", "p", ""}, false, 64},
    };
    for (const auto& arguments : test::kHelpRequests) cases.push_back({arguments, true, 0});
    std::vector<std::unique_ptr<ChildProcess>> commands;
    for (const auto& c : cases)
        commands.push_back(std::make_unique<ChildProcess>(UnderWine(PYLO_PROBE_EXE, c.arguments)));
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const std::string label = testing::PrintToString(cases[i].arguments);
        EXPECT_EQ(commands[i]->WaitForExit(kWineStart), cases[i].exit) << label;
        const std::string& usage = cases[i].onStandardOutput ? commands[i]->Output() : commands[i]->Errors();
        const std::string& other = cases[i].onStandardOutput ? commands[i]->Errors() : commands[i]->Output();
        EXPECT_TRUE(usage.starts_with(WindowsLines(kUsageLine))) << label << usage;
        EXPECT_EQ(other, "") << label;
    }
}

TEST(WineConsoleBreak, FirstBreakStopsTheProbeAfterItsAttemptAndTheResultIsPrinted)
{
    LoopbackPeer server("127.80.0.1", 80, std::vector<Step>(kAttempts, Step::Reply(HttpResponse(200))));
    ChildProcess command(UnderWine(PYLO_PROBE_EXE, {"127.80.0.1"}));
    ASSERT_TRUE(server.WaitForRequests(1, kWineStart));
    command.Signal(SIGINT);
    EXPECT_EQ(command.WaitForExit(10s), 0);
    EXPECT_EQ(command.Output(), WindowsLines("Control-C\nresult=0 status=200\n"));
    EXPECT_EQ(server.Requests().size(), 1u);
}

TEST(WineConsoleBreak, SecondBreakEndsTheProcessWithStatus1)
{
    LoopbackPeer server("127.80.0.1", 80, std::vector<Step>(kAttempts, Step::Reply(HttpResponse(200))));
    // The child keeps running after its probe until its input ends, so the second break finds it.
    ChildProcess child(UnderWine(PYLO_BREAK_CHILD_EXE, {"127.80.0.1"}));
    ASSERT_TRUE(server.WaitForRequests(1, kWineStart));
    child.Signal(SIGINT);
    ASSERT_TRUE(child.WaitForOutput("result=", 10s)) << child.Output();
    child.Signal(SIGINT);
    EXPECT_EQ(child.WaitForExit(10s), 1);
    EXPECT_EQ(child.Output(), WindowsLines(std::string("start 127.80.0.1\nControl-C\nresult=0 status=200\n") +
                                           test::kSecondBreakMessage));
}

}  // namespace
}  // namespace pylo

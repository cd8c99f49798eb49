// pylo-probe against one scripted server and one proxy, all its outcomes at once: every build of
// the command (native, and the Windows build under Wine) must give the same results.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "child_process.h"
#include "loopback_peer.h"

namespace pylo::test {

// Each asks for the usage on standard output and status 0: `/?` is how Windows' own commands ask.
inline const std::vector<std::vector<std::string>> kHelpRequests = {{"--help"}, {"/?"}};

// `commandLine` turns the command's arguments into what to start; `lines` turns an expected
// text, written with LF line ends, into the platform's. Returns the server's requests.
inline std::vector<std::string>
ExpectEveryProbeResult(const std::function<std::vector<std::string>(std::vector<std::string>)>& commandLine,
                       const std::function<std::string(const std::string&)>& lines, std::chrono::milliseconds limit)
{
    LoopbackPeer server("127.80.0.1", 80,
                        {Step::Reply(HttpResponse(200)), Step::Refused(), Step::Reply(HttpResponse(404)),
                         Step::Reply(HttpResponse(404))});
    LoopbackPeer proxy("127.80.0.3", 3128, std::vector<Step>(4, Step::Reply(HttpResponse(200))));
    const struct {
        std::vector<std::string> arguments;
        std::string output;
        int exit;
    } cases[] = {
        {{"127.80.0.1"}, "result=2 status=404\n", 2},
        {{"--proxy", "127.80.0.3", "10.1.2.3"}, "result=0 status=200\n", 0},
        {{"127.80.0.9"}, "result=1 status=0\n", 1},  // every connect refused
        {{"no-such-host.invalid"}, "result=3 status=0\n", 3},
    };
    // All at once: they are independent, and together take one probe's time.
    std::vector<std::unique_ptr<ChildProcess>> commands;
    for (const auto& c : cases) commands.push_back(std::make_unique<ChildProcess>(commandLine(c.arguments)));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(commands[i]->WaitForExit(limit), cases[i].exit) << cases[i].arguments.back();
        EXPECT_EQ(commands[i]->Output(), lines(cases[i].output)) << cases[i].arguments.back();
    }
    EXPECT_EQ(proxy.Requests().size(), 4u);
    return server.Requests();
}

}  // namespace pylo::test

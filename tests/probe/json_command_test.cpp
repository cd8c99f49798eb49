// pylo-probe --json against real peers in private namespaces, read with a JSON parser: the
// record of every attempt as one object on standard output, all else on standard error.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <memory>

#include "child_process.h"
#include "far_network.h"
#include "local_addresses.h"
#include "loopback_peer.h"
#include "probe_json.h"
#include "probe_limits.h"
#include "silent_peer.h"

namespace pylo {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;
using test::ChildProcess;
using test::FarNetwork;
using test::FarServers;
using test::HttpResponse;
using test::LoopbackPeer;
using test::Step;

constexpr auto kEveryAttempt = static_cast<std::size_t>(kAttempts);
// In milliseconds and as a double, to compare directly with the connect_ms values in the output.
constexpr double kConnectLimitMs = std::chrono::duration<double, std::milli>(kConnectLimit).count();

std::vector<std::string> Command(std::vector<std::string> arguments)
{
    arguments.insert(arguments.begin(), PYLO_PROBE_COMMAND);
    return arguments;
}

// One command line and what its object must say. The first group of fields describes the probe as
// a whole, the second one holds for each of its attempts alike.
struct PeerCase {
    const char* name;
    std::vector<std::string> arguments;
    // One number serves two checks: the exit status of the process and the "result" member of the
    // object.
    int exit;  // and the result
    std::string host, proxy;
    int port;
    // When empty, the test looks for "error" and "detail" and does not touch "address".
    std::string address;  // empty: unresolved
    int status;
    // Of every attempt:
    std::size_t attempts;
    bool connected;
    // A json value, not a string, because an attempt without an error holds null here.
    json error;
    int attemptStatus;
    // The range for connect_ms, lower bound included and upper bound not. An attempt that times
    // out must take about the connect limit; the others must stay well under it.
    double connectAtLeastMs, connectBelowMs;
};

// Every kind of peer at once: together they take one probe of the dropping peer, four connect limits.
TEST(ProbeCommandJson, RecordsEveryKindOfPeer)
{
    LoopbackPeer answering("127.80.0.1", 80, std::vector<Step>(kEveryAttempt, Step::Reply(HttpResponse(503))));
    LoopbackPeer resetting("127.80.0.2", 80, std::vector<Step>(kEveryAttempt, Step::ReplyThenReset(HttpResponse(200))));
    LoopbackPeer proxy("127.80.0.3", 3128, std::vector<Step>(kEveryAttempt, Step::Reply(HttpResponse(200))));
    test::SilentPeer dropping("127.80.0.4", 80);
    test::MakeAddressUnreachable("127.80.0.7");
    // clang-format off
    const PeerCase cases[] = {
        {"answers 503", {"--json", "127.80.0.1"}, 0, "127.80.0.1", "", 80, "127.80.0.1", 503, kEveryAttempt, true,
         nullptr, 503, 0, 500},
        {"resets after its status line", {"--json", "127.80.0.2"}, 0, "127.80.0.2", "", 80, "127.80.0.2", 0,
         kEveryAttempt, true, "reset", 0, 0, 500},
        {"through a proxy", {"--proxy", "127.80.0.3", "--json", "10.1.2.3"}, 0, "10.1.2.3", "127.80.0.3", 3128,
         "127.80.0.3", 200, kEveryAttempt, true, nullptr, 200, 0, 500},
        {"drops every connection", {"--json", "127.80.0.4"}, 1, "127.80.0.4", "", 80, "127.80.0.4", 0, kEveryAttempt,
         false, "timed-out", 0, kConnectLimitMs - 5, kConnectLimitMs + 1500},
        {"unreachable", {"--json", "127.80.0.7"}, 1, "127.80.0.7", "", 80, "127.80.0.7", 0, kEveryAttempt, false,
         "unreachable", 0, 0, 500},
        {"refuses", {"--json", "127.80.0.9"}, 1, "127.80.0.9", "", 80, "127.80.0.9", 0, kEveryAttempt, false,
         "refused", 0, 0, 500},
        {"does not resolve", {"--json", "no-such-host.invalid"}, 3, "no-such-host.invalid", "", 80, "", 0, 0, false,
         nullptr, 0, 0, 0},
    };
    // clang-format on
    std::vector<std::unique_ptr<ChildProcess>> commands;
    // All commands start before the first one is waited for, so their run times overlap and the
    // slowest decides how long the test takes.
    for (const auto& c : cases) commands.push_back(std::make_unique<ChildProcess>(Command(c.arguments)));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const PeerCase& c = cases[i];
        // Allows every attempt to use up its whole connect limit, plus five seconds each for the
        // wait between attempts and a slow machine.
        EXPECT_EQ(commands[i]->WaitForExit(kAttempts * (kConnectLimit + 5s)), c.exit) << c.name;
        // Failed probes must leave standard error empty too: a failure is told by the object and
        // the exit status.
        EXPECT_EQ(commands[i]->Errors(), "") << c.name;
        const json object = test::ParseProbeJson(commands[i]->Output());
        test::ExpectProbeJsonShape(object, c.name);
        // Reading a member of a value that is not an object throws, which would end the test
        // before the remaining commands are checked.
        if (!object.is_object()) continue;
        EXPECT_EQ(object["host"], c.host) << c.name;
        EXPECT_EQ(object["proxy"], c.proxy) << c.name;
        EXPECT_EQ(object["port"], c.port) << c.name;
        // The key must not be read where it may be absent: on a const json object, operator[] with
        // a missing key is undefined behaviour, not a null.
        if (c.address.empty()) {
            EXPECT_EQ(object["error"], "unresolved") << c.name;
            EXPECT_NE(object["detail"], "") << c.name;
        } else {
            EXPECT_EQ(object["address"], c.address) << c.name;
        }
        EXPECT_EQ(object["result"], c.exit) << c.name;
        EXPECT_EQ(object["status"], c.status) << c.name;
        ASSERT_EQ(object["attempts"].size(), c.attempts) << c.name;
        // The unresolved host made no attempts, so this loop does not run for it and its zero time
        // limits are never compared.
        for (const json& attempt : object["attempts"]) {
            EXPECT_EQ(attempt["connected"], c.connected) << c.name;
            EXPECT_EQ(attempt["error"], c.error) << c.name;
            EXPECT_EQ(attempt["status"], c.attemptStatus) << c.name;
            EXPECT_GE(attempt["connect_ms"].get<double>(), c.connectAtLeastMs) << c.name;
            EXPECT_LT(attempt["connect_ms"].get<double>(), c.connectBelowMs) << c.name;
        }
    }
}

// For servers that cannot be connected to: the exit status is expected to be 1. The object is
// returned even when the checks here have failed, so a caller's own checks then fail as well.
json ProbeJson(const char* host, const std::string& label)
{
    ChildProcess command(Command({"--json", host}));
    EXPECT_EQ(command.WaitForExit(kAttempts * (kConnectLimit + 5s)), 1) << label;
    const json object = test::ParseProbeJson(command.Output());
    test::ExpectProbeJsonShape(object, label);
    return object;
}

TEST(ProbeCommandJson, OnlyLoopbackAndAServerOffItIsNoNetwork)
{
    // No FarNetwork is built in this test, only its address constant is used, so there is no
    // interface besides loopback.
    const json object = ProbeJson(FarNetwork::kRefusing, "no network");
    EXPECT_EQ(object["cause"], "no-network");
    EXPECT_TRUE(object["local"].is_null());
    // Loopback itself is not listed, so the interfaces come out as an empty array. That differs
    // from null, which would mean that they are not known.
    EXPECT_EQ(object["network"], json::parse(R"({"default_route":false,"interfaces":[]})"));
}

TEST(ProbeCommandJson, AddressesWithoutARouteToTheServerIsNoRoute)
{
    // False leaves out the default route but keeps the interface with its addresses, which is what
    // separates "no-route" from the "no-network" of the test before.
    const FarNetwork network(false);
    const json object = ProbeJson(FarNetwork::kServer, "no route");
    EXPECT_EQ(object["cause"], "no-route");
    EXPECT_TRUE(object["local"].is_null());
    EXPECT_EQ(object["network"]["default_route"], false);
    test::ExpectTheFarInterface(object["network"], "no route");
}

// Every peer behind the route at once: together they take one probe of the dropping one, four
// connect limits.
TEST(ProbeCommandJson, ThroughARouteEachServerGetsTheCauseOfItsPeer)
{
    const FarNetwork network(true);
    // Declared after the network it is built on, so it is also destroyed first.
    const FarServers servers(network);
    const struct {
        const char* host;
        int exit;
        // An answer with a server error still exits with 0, because every attempt connected; the
        // cause is what tells it from a good answer.
        const char* cause;
    } cases[] = {
        {FarNetwork::kServer, 0, "answered"},   {FarNetwork::kOtherServer, 0, "server-error"},
        {FarNetwork::kRefusing, 1, "refused"},  {FarNetwork::kRejecting, 1, "unreachable"},
        {FarNetwork::kDropping, 1, "filtered"},
    };
    std::vector<std::unique_ptr<ChildProcess>> commands;
    for (const auto& c : cases) commands.push_back(std::make_unique<ChildProcess>(Command({"--json", c.host})));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        EXPECT_EQ(commands[i]->WaitForExit(kAttempts * (kConnectLimit + 5s)), c.exit) << c.host;
        const json object = test::ParseProbeJson(commands[i]->Output());
        test::ExpectProbeJsonShape(object, c.host);
        if (!object.is_object()) continue;
        EXPECT_EQ(object["cause"], c.cause) << c.host;
        // The way out is the same for every peer, whether it answers, refuses or stays silent,
        // because it depends on the route and not on the reply.
        EXPECT_EQ(object["local"], json::parse(R"({"address":"192.0.2.10","interface":"pylo0"})")) << c.host;
        EXPECT_EQ(object["network"]["default_route"], true) << c.host;
        test::ExpectTheFarInterface(object["network"], c.host);
    }
}

TEST(ProbeCommandJson, TheDrainsNotesAndTheBreakMessageGoToStandardError)
{
    // The receive ends after the silence limit, and the drain then prints notes that end no line.
    LoopbackPeer server("127.80.0.1", 80, {Step::ReplyThenStream(HttpResponse(200), kSilenceLimit + 500ms)});
    ChildProcess command(Command({"--json", "127.80.0.1"}));
    // The signal has to fall inside the first attempt. Sent earlier, it could stop the probe
    // before any attempt was made.
    ASSERT_TRUE(server.WaitForRequests(1, 5s));
    command.Signal(SIGINT);  // one attempt is enough
    // The interruption does not count as a failure: the one attempt that was made connected, so
    // the exit status is 0.
    EXPECT_EQ(command.WaitForExit(kExchangeDeadline + 5s), 0);
    const json object = test::ParseProbeJson(command.Output());
    test::ExpectProbeJsonShape(object, "streaming");
    ASSERT_EQ(object["attempts"].size(), 1u);
    EXPECT_EQ(object["attempts"][0]["status"], 200);
    EXPECT_TRUE(object["attempts"][0]["error"].is_null());
    const std::string errors = command.Errors();
    // The order follows from the timing: the signal arrives while the response is still being
    // received, and the drain starts writing its notes after that.
    EXPECT_TRUE(errors.starts_with("Control-C\n (")) << errors;
    // The notes themselves end no line, so the line end expected here has to be added after the
    // last one.
    EXPECT_TRUE(errors.ends_with(" bytes read)\n")) << errors;
}

TEST(ProbeCommandJson, AnyHostTextGivesOneValidObject)
{
    const struct {
        std::string host;
        // Differs from the host only where its bytes are not UTF-8: each of the two stray bytes
        // comes back as U+FFFD, which is EF BF BD.
        std::string readBack;
    } cases[] = {
        {"a\"b\\c.invalid", "a\"b\\c.invalid"},
        {"tab\there\nand\x01.invalid", "tab\there\nand\x01.invalid"},
        {"เซิร์ฟเวอร์.invalid", "เซิร์ฟเวอร์.invalid"},
        {"bad\xff\xfe.invalid", "bad\xef\xbf\xbd\xef\xbf\xbd.invalid"},
        {std::string(3000, 'a'), std::string(3000, 'a')},  // too long for a request
    };
    std::vector<std::unique_ptr<ChildProcess>> commands;
    for (const auto& c : cases) commands.push_back(std::make_unique<ChildProcess>(Command({"--json", c.host})));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // Cut short so that the host of 3000 letters does not flood a failure message.
        const std::string label = cases[i].host.substr(0, 40);
        // Each of these texts must end as unresolved, result 3: names under .invalid are reserved
        // and never exist, and the last one is too long for a request.
        EXPECT_EQ(commands[i]->WaitForExit(10s), 3) << label;
        const json object = test::ParseProbeJson(commands[i]->Output());
        test::ExpectProbeJsonShape(object, label);
        if (object.is_object()) {
            EXPECT_EQ(object["host"], cases[i].readBack) << label;
        }
    }
}

// Scripts may go by the exit status alone, so it has to stay 1 when the object cannot be
// delivered.
TEST(ProbeCommandJson, AClosedStandardOutputLosesTheObjectButNotTheExitStatus)
{
    ChildProcess command(Command({"--json", "127.80.0.9"}));  // nothing listens there: result 1
    command.CloseOutput();
    EXPECT_EQ(command.WaitForExit(10s), 1);
}

TEST(ProbeCommandJson, WithoutStandardErrorTheObjectStillHasStandardOutputToItself)
{
    // The 2 is the descriptor number of standard error, which the child starts without. That
    // number is then free, and the next file or socket to be opened would get it, so text meant
    // for standard error could end up in the wrong place.
    ChildProcess command(Command({"--json", "127.80.0.9"}), {2});
    EXPECT_EQ(command.WaitForExit(10s), 1);
    const json object = test::ParseProbeJson(command.Output());
    test::ExpectProbeJsonShape(object, "no standard error");
    EXPECT_EQ(object["attempts"].size(), kEveryAttempt);
}

}  // namespace
}  // namespace pylo

// This computer's side in the probe's record, and the cause it leads to, from the real probe in
// networks each test builds for itself: only loopback, an interface with addresses and no route,
// and a route to a far side with servers that refuse, answer, reset, or sit behind an ICMP reject.
#include <gtest/gtest.h>

#include <algorithm>
#include <future>

#include "check_cause.h"
#include "computer_side.h"
#include "far_network.h"
#include "http_probe.h"
#include "probe_limits.h"

namespace pylo {
namespace {

using test::FarNetwork;
using test::FarServers;

constexpr auto kEveryAttempt = static_cast<std::size_t>(kAttempts);

ProbeRecord Probe(const char* host)
{
    ReportStream stream;
    std::atomic<std::int32_t> status{0};
    ProbeRecord record;
    ProbeHttpHost(host, stream, kProbeInterval, &status, "", record);
    return record;
}

// The addresses of `name` in the record's list of interfaces; none when it is not listed.
std::vector<std::string> AddressesOf(const ComputerSide& side, const std::string& name)
{
    for (const NetworkInterface& network : side.interfaces)
        if (network.name == name) return network.addresses;
    return {};
}

bool Holds(const std::vector<std::string>& list, const std::string& item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}

// The interface the test made, listed with both its addresses, and no loopback.
void ExpectTheTestsInterface(const ComputerSide& side, const char* label)
{
    EXPECT_TRUE(side.interfacesKnown) << label;
    const auto addresses = AddressesOf(side, FarNetwork::kInterface);
    EXPECT_TRUE(Holds(addresses, FarNetwork::kAddressWithPrefix)) << label << ": " << testing::PrintToString(addresses);
    EXPECT_TRUE(Holds(addresses, FarNetwork::kAddress6WithPrefix))
        << label << ": " << testing::PrintToString(addresses);
    EXPECT_TRUE(AddressesOf(side, "lo").empty()) << label;
}

TEST(ComputerSide, OnlyLoopbackAndAServerOffItIsNoNetwork)
{
    const ProbeRecord record = Probe(FarNetwork::kRefusing);
    ASSERT_NE(record.computer, nullptr);
    const ComputerSide& side = *record.computer;
    EXPECT_EQ(side.route, Known::No);
    EXPECT_EQ(side.localAddress, "");
    EXPECT_TRUE(side.interfacesKnown);
    EXPECT_TRUE(side.interfaces.empty()) << side.interfaces.front().name;
    EXPECT_EQ(side.defaultRoute, Known::No);
    EXPECT_STREQ(CauseWord(ServerCause(record)), "no-network");
    // The attempts still say what each connect got, as before.
    ASSERT_EQ(record.attemptCount, kEveryAttempt);
    EXPECT_EQ(AttemptErrorText(record.attempt[0]), "unreachable");
}

TEST(ComputerSide, AddressesWithoutARouteToTheServerIsNoRoute)
{
    const FarNetwork network(false);
    const ProbeRecord record = Probe(FarNetwork::kServer);
    ASSERT_NE(record.computer, nullptr);
    const ComputerSide& side = *record.computer;
    EXPECT_EQ(side.route, Known::No);
    EXPECT_EQ(side.localInterface, "");
    ExpectTheTestsInterface(side, "no route");
    EXPECT_EQ(side.defaultRoute, Known::No);
    EXPECT_STREQ(CauseWord(ServerCause(record)), "no-route");
}

TEST(ComputerSide, ThroughARouteEachServerGetsTheCauseOfItsPeer)
{
    const FarNetwork network(true);
    const FarServers servers(network);
    const struct {
        const char* host;
        const char* cause;
        const char* attemptError;
    } cases[] = {
        {FarNetwork::kServer, "answered", ""},
        {FarNetwork::kOtherServer, "server-error", "reset"},
        {FarNetwork::kRefusing, "refused", "refused"},
        {FarNetwork::kRejecting, "unreachable", "unreachable"},  // an ICMP reject from the far side
    };
    std::vector<std::future<ProbeRecord>> probes;
    for (const auto& c : cases) probes.push_back(std::async(std::launch::async, Probe, c.host));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        const ProbeRecord record = probes[i].get();
        ASSERT_NE(record.computer, nullptr) << c.host;
        const ComputerSide& side = *record.computer;
        EXPECT_EQ(side.route, Known::Yes) << c.host;
        EXPECT_EQ(side.localAddress, FarNetwork::kAddress) << c.host;
        EXPECT_EQ(side.localInterface, FarNetwork::kInterface) << c.host;
        ExpectTheTestsInterface(side, c.host);
        EXPECT_EQ(side.defaultRoute, Known::Yes) << c.host;
        EXPECT_STREQ(CauseWord(ServerCause(record)), c.cause) << c.host;
        ASSERT_EQ(record.attemptCount, kEveryAttempt) << c.host;
        EXPECT_EQ(AttemptErrorText(record.attempt[kEveryAttempt - 1]), c.attemptError) << c.host;
    }
}

TEST(ComputerSide, AHostThatDoesNotResolveStillLearnsTheNetwork)
{
    const FarNetwork network(true);
    const ProbeRecord record = Probe("no-such-host.invalid");
    ASSERT_NE(record.computer, nullptr);
    EXPECT_EQ(record.computer->route, Known::Unknown);
    ExpectTheTestsInterface(*record.computer, "unresolved");
    EXPECT_STREQ(CauseWord(ServerCause(record)), "unresolved");
}

}  // namespace
}  // namespace pylo

// The probe's record of its run against real peers, each test in private namespaces: what it
// resolved and connected to, and for each attempt why it did or did not read a status.
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "console_break.h"
#include "http_probe.h"
#include "local_addresses.h"
#include "loopback_peer.h"
#include "probe_limits.h"
#include "shared_probe_record.h"

namespace pylo {
namespace {

using namespace std::chrono_literals;
using test::HttpResponse;
using test::LoopbackPeer;
using test::Step;

constexpr auto kEveryAttempt = static_cast<std::size_t>(kAttempts);

struct Recorded {
    std::int32_t result;
    std::int32_t status;
    ProbeRecord record;
    std::vector<ProbeRecord> told;  // the record each time the observer was called
};

Recorded ProbeRecorded(const char* host, const char* proxy = "")
{
    ReportStream stream;
    std::atomic<std::int32_t> status{-1};
    Recorded r{};
    r.result = ProbeHttpHost(host, stream, kProbeInterval, &status, proxy, r.record,
                             [&](const ProbeRecord& now) { r.told.push_back(now); });
    r.status = status.load();
    return r;
}

// The observer was told after each attempt, with the attempts so far, and once at the end.
void ExpectToldAfterEachAttemptAndAtTheEnd(const Recorded& r)
{
    const std::size_t attempts = r.record.attemptCount;
    ASSERT_EQ(r.told.size(), attempts + 1);
    for (std::size_t i = 0; i < attempts; ++i) {
        EXPECT_EQ(r.told[i].attemptCount, i + 1) << "told " << i;
        EXPECT_FALSE(r.told[i].ended) << "told " << i;
    }
    EXPECT_TRUE(r.told.back().ended);
    EXPECT_EQ(r.told.back().attemptCount, attempts);
}

const char* const kNone = "";

struct PeerCase {
    const char* name;
    const char* address;
    std::vector<Step> script;  // empty: nothing listens there
    bool unreachable;          // the address is routed nowhere
    std::size_t attempts;      // fewer than four: a stop comes after the first request
    std::int32_t result;
    std::int32_t status;  // the probe's status field at the end
    bool connected;       // of every attempt
    const char* error;    // of every attempt
    std::int32_t attemptStatus;
};

// clang-format off
const PeerCase kPeerCases[] = {
    {"Answers503", "127.80.0.1", std::vector<Step>(kEveryAttempt, Step::Reply(HttpResponse(503))), false,
     kEveryAttempt, kProbeAllConnected, 503, true, kNone, 503},
    {"Refuses", "127.80.0.9", {}, false, kEveryAttempt, kProbeNoneConnected, 0, false, "refused", 0},
    {"Unreachable", "127.80.0.7", {}, true, kEveryAttempt, kProbeNoneConnected, 0, false, "unreachable", 0},
    // The probe drops a status when the connection is reset after it.
    {"ResetsAfterTheStatusLine", "127.80.0.1",
     std::vector<Step>(kEveryAttempt, Step::ReplyThenReset(HttpResponse(200))), false, kEveryAttempt,
     kProbeAllConnected, 0, true, "reset", 0},
    {"ClosesWithoutAStatusLine", "127.80.0.1", {Step::Reply("HTTP/1.1\r\n\r\n")}, false, 1, kProbeAllConnected, 0,
     true, "no-status", 0},
    {"SilentPastTheLimit", "127.80.0.1", {Step::ReplyAndHold("")}, false, 1, kProbeAllConnected, 0, true,
     "too-slow", 0},
};
// clang-format on

void PrintTo(const PeerCase& c, std::ostream* out) { *out << c.name; }

class RecordOfAPeer : public ::testing::TestWithParam<PeerCase> {};

TEST_P(RecordOfAPeer, SaysWhatEachAttemptMet)
{
    const PeerCase& c = GetParam();
    if (c.unreachable) test::MakeAddressUnreachable(c.address);
    std::unique_ptr<LoopbackPeer> peer;
    if (!c.script.empty()) peer = std::make_unique<LoopbackPeer>(c.address, 80, c.script);
    std::thread breaker;
    if (c.attempts < kEveryAttempt)
        breaker = std::thread([&] {
            peer->WaitForRequests(c.attempts, 5s);
            g_bStopRequested.store(1);
        });
    const Recorded r = ProbeRecorded(c.address);
    if (breaker.joinable()) breaker.join();

    EXPECT_EQ(r.result, c.result);
    EXPECT_EQ(r.status, c.status);
    const ProbeRecord& record = r.record;
    EXPECT_EQ(record.host, c.address);
    EXPECT_EQ(record.proxy, "");
    EXPECT_EQ(record.port, 80);
    EXPECT_EQ(record.address, c.address);
    EXPECT_FALSE(record.unresolved);
    EXPECT_EQ(record.result, c.result);
    EXPECT_EQ(record.status, c.status);
    ASSERT_EQ(record.attemptCount, c.attempts);
    for (const AttemptRecord& attempt : record.Attempts()) {
        EXPECT_EQ(attempt.connected, c.connected);
        EXPECT_EQ(AttemptErrorText(attempt), c.error);
        EXPECT_EQ(attempt.status, c.attemptStatus);
        EXPECT_GE(attempt.connectMs, 0);
        EXPECT_LT(attempt.connectMs, 500);  // none of these peers makes a connect wait
        if (c.connected) {
            EXPECT_GT(attempt.exchangeMs, 0);
        }
    }
    if (peer) {
        EXPECT_EQ(peer->Requests().size(), c.connected ? c.attempts : 0u);
    }
    ExpectToldAfterEachAttemptAndAtTheEnd(r);
}

INSTANTIATE_TEST_SUITE_P(Probe, RecordOfAPeer, ::testing::ValuesIn(kPeerCases),
                         [](const ::testing::TestParamInfo<PeerCase>& c) { return std::string(c.param.name); });

TEST(ProbeRecord, ASilentServerIsTooSlowOnlyUntilItsStatusLine)
{
    // The status read before the silence counts, as the probe counts it.
    LoopbackPeer peer("127.80.0.1", 80, {Step::ReplyAndHold(HttpResponse(200))});
    std::thread breaker([&] {
        peer.WaitForRequests(1, 5s);
        g_bStopRequested.store(1);
    });
    const Recorded r = ProbeRecorded("127.80.0.1");
    breaker.join();
    ASSERT_EQ(r.record.attemptCount, 1u);
    EXPECT_EQ(AttemptErrorText(r.record.attempt[0]), "");
    EXPECT_EQ(r.record.attempt[0].status, 200);
    const double silenceMs = std::chrono::duration<double, std::milli>(kSilenceLimit).count();
    EXPECT_GE(r.record.attempt[0].exchangeMs, silenceMs - 10);
}

TEST(ProbeRecord, OfAProxiedProbeNamesTheProxyAndItsAddress)
{
    LoopbackPeer proxy("127.80.0.3", 3128, std::vector<Step>(kEveryAttempt, Step::Reply(HttpResponse(200))));
    const Recorded r = ProbeRecorded("10.20.30.40", "127.80.0.3");
    EXPECT_EQ(r.result, kProbeAllConnected);
    EXPECT_EQ(r.record.host, "10.20.30.40");
    EXPECT_EQ(r.record.proxy, "127.80.0.3");
    EXPECT_EQ(r.record.port, 3128);
    EXPECT_EQ(r.record.address, "127.80.0.3");
    ASSERT_EQ(r.record.attemptCount, kEveryAttempt);
    EXPECT_EQ(r.record.attempt[3].status, 200);
}

TEST(ProbeRecord, OfAnUnresolvedHostHoldsTheResolversMessageAndNoAttempt)
{
    const struct {
        std::string host;
        const char* message;  // part of it
    } cases[] = {
        {"no-such-host.invalid", ""},  // no DNS server in the namespace: the resolver's own words
        {std::string(3000, 'a'), "too long"},
    };
    for (const auto& c : cases) {
        const Recorded r = ProbeRecorded(c.host.c_str());
        EXPECT_EQ(r.result, kProbeUnresolved);
        EXPECT_TRUE(r.record.unresolved);
        EXPECT_NE(r.record.resolverMessage, "");
        EXPECT_NE(r.record.resolverMessage.find(c.message), std::string::npos) << r.record.resolverMessage;
        EXPECT_EQ(r.record.address, "");
        EXPECT_EQ(r.record.attemptCount, 0u);
        EXPECT_EQ(r.record.host, c.host);
        ExpectToldAfterEachAttemptAndAtTheEnd(r);
    }
}

TEST(ProbeRecord, StartsAfreshForEveryProbe)
{
    const Recorded first = ProbeRecorded("127.80.0.9");  // refused four times
    ProbeRecord record = first.record;
    ReportStream stream;
    std::atomic<std::int32_t> status{0};
    EXPECT_EQ(ProbeHttpHost("no-such-host.invalid", stream, kProbeInterval, &status, "", record), kProbeUnresolved);
    EXPECT_EQ(record.attemptCount, 0u);
    EXPECT_EQ(record.address, "");
}

// The hand-over the dialog makes: the probe's observer publishes the record and tells the other
// thread, which then reads its copy; run under ThreadSanitizer too.
TEST(ProbeThreads, RecordHandOverAfterEachAttempt)
{
    LoopbackPeer peer("127.80.0.1", 80,
                      {Step::Reply(HttpResponse(200)), Step::Refused(), Step::Reply(HttpResponse(404)),
                       Step::Reply(HttpResponse(404))});
    SharedProbeRecord shared;
    std::mutex mutex;
    std::condition_variable told;
    std::size_t tellings = 0;
    std::int32_t result = -1;
    std::thread worker([&] {
        ProbeRecord record;  // the probe's own, never read by the other thread
        ReportStream stream;
        std::atomic<std::int32_t> status{0};
        result = ProbeHttpHost("127.80.0.1", stream, kProbeInterval, &status, "", record, [&](const ProbeRecord& now) {
            shared.Publish(now);
            const std::lock_guard lock(mutex);
            ++tellings;
            told.notify_one();
        });
    });
    // The reader's side: after each telling, a copy with at least that many publications, whose
    // attempts so far are what the peer did to them.
    const char* const expected[] = {"", "refused", "", ""};
    const std::int32_t statuses[] = {200, 0, 404, 404};
    std::size_t seen = 0;
    const auto deadline = test::Clock::now() + 10s;
    while (seen < kEveryAttempt + 1) {
        {
            std::unique_lock lock(mutex);
            if (!told.wait_until(lock, deadline, [&] { return tellings > seen; })) break;
            seen = tellings;
        }
        const SharedProbeRecord::Copy copy = shared.Snapshot();
        EXPECT_GE(copy.publications, seen);
        EXPECT_EQ(copy.record.attemptCount, std::min(static_cast<std::size_t>(copy.publications), kEveryAttempt));
        for (std::size_t i = 0; i < copy.record.attemptCount; ++i) {
            EXPECT_EQ(AttemptErrorText(copy.record.attempt[i]), expected[i]) << "attempt " << i;
            EXPECT_EQ(copy.record.attempt[i].status, statuses[i]) << "attempt " << i;
        }
    }
    worker.join();
    EXPECT_EQ(seen, kEveryAttempt + 1);
    const SharedProbeRecord::Copy last = shared.Snapshot();
    EXPECT_TRUE(last.record.ended);
    EXPECT_EQ(last.record.result, kProbeSomeConnected);
    EXPECT_EQ(result, kProbeSomeConnected);
    EXPECT_EQ(last.record.status, 404);
}

}  // namespace
}  // namespace pylo

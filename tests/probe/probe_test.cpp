// Whole probes against scripted peers and a real nginx, each test in private namespaces.
#include "http_probe.h"

#include <gtest/gtest.h>

#include <thread>

#include "console_break.h"
#include "demo_server.h"
#include "dns_peer.h"
#include "http_exchange.h"
#include "loopback_peer.h"
#include "probe_limits.h"

namespace pylo {
namespace {

using namespace std::chrono_literals;
using test::Clock;
using test::HttpResponse;
using test::LoopbackPeer;
using test::Padded;
using test::Step;

const char kServer[] = "127.80.0.1";
constexpr auto kEveryAttempt = static_cast<std::size_t>(kAttempts);

// A script that answers every attempt with `step`.
std::vector<Step> EveryAttempt(const Step& step) { return std::vector<Step>(kEveryAttempt, step); }

// Spelled out here instead of calling the code that composes the request, so that a change of a
// single byte there makes these tests fail.
std::string DirectRequest(const std::string& host)
{
    return "HEAD // HTTP/1.1\r\nHost: " + host +
           "\r\nConnection: close\r\nUser-Agent: sondix.exe (https://pylotools.example.org/)\r\n\r\n";
}

// What one probe gave its caller. The elapsed time covers the whole call, including the look-up of
// the host and the waits between attempts.
struct Outcome {
    std::int32_t result;
    std::int32_t status;
    Clock::duration elapsed;
};

// Runs one probe with a stream and a status of its own, so that calls from several threads share
// nothing through this helper.
Outcome Probe(const char* host, const char* proxy = "")
{
    ReportStream stream;
    // Starts at -1, which no case expects, so the tests that expect 0 also show that the probe
    // wrote it.
    std::atomic<std::int32_t> status{-1};
    const auto start = Clock::now();
    const std::int32_t result = ProbeHttpHost(host, stream, kProbeInterval, &status, proxy);
    return {result, status.load(), Clock::now() - start};
}

struct AttemptCase {
    const char* name;
    std::vector<Step> script;  // one step per attempt; an empty script is a closed port
    std::int32_t result;
    // The last status that was read. In the case 200, refused, 404, 404 it ends as 404; where
    // refusals or resets follow the 200, they do not erase it.
    std::int32_t status;
    // How many requests the peer got. A refused attempt sends none, while one that is reset later
    // has sent its request and counts.
    std::size_t requests;
};

// These must stand above kAttemptCases, which copies them: objects at namespace scope in one
// source file are initialised in the order of their definitions.
const Step k200 = Step::Reply(HttpResponse(200));
const Step k404 = Step::Reply(HttpResponse(404));
const Step kRefused = Step::Refused();

// clang-format off
const AttemptCase kAttemptCases[] = {
    {"AnsweredFourTimes", {k200, k200, k200, k200}, kProbeAllConnected, 200, 4},
    {"RefusedFourTimes", {}, kProbeNoneConnected, 0, 0},
    {"Answered200ThenRefusedThen404Twice", {k200, kRefused, k404, k404}, kProbeSomeConnected, 404, 3},
    {"Answered200ThenRefused", {k200, kRefused, kRefused, kRefused}, kProbeSomeConnected, 200, 1},
    {"ResponseOf3000Bytes", EveryAttempt(Step::Reply(Padded("HTTP/1.1 302 Found\r\n", 3000))), kProbeAllConnected,
     302, kEveryAttempt},
    {"ResponseWithoutSpace", EveryAttempt(Step::Reply("HTTP/1.1\r\n\r\n")), kProbeAllConnected, 0, kEveryAttempt},
    {"SpacePastTheStoredHead", EveryAttempt(Step::Reply(Padded("", 1030) + " 200 OK\r\n\r\n")), kProbeAllConnected, 0,
     kEveryAttempt},
    {"ResetAfter200KeepsTheStatus", {k200, Step::ResetConnection(), Step::ResetConnection(), Step::ResetConnection()},
     kProbeAllConnected, 200, 4},
};
// clang-format on

void PrintTo(const AttemptCase& c, std::ostream* out) { *out << c.name; }

class AttemptSequence : public ::testing::TestWithParam<AttemptCase> {};

TEST_P(AttemptSequence, GivesResultStatusAndRequests)
{
    const AttemptCase& c = GetParam();
    // Listens before the probe starts and lives until the end of the test, so its list of requests
    // can still be read afterwards.
    LoopbackPeer peer(kServer, 80, c.script);
    const Outcome outcome = Probe(kServer);
    EXPECT_EQ(outcome.result, c.result);
    EXPECT_EQ(outcome.status, c.status);
    const auto requests = peer.Requests();
    ASSERT_EQ(requests.size(), c.requests);
    for (const auto& request : requests) EXPECT_EQ(request, DirectRequest(kServer));
}

// The name of each case becomes part of the test name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Probe, AttemptSequence, ::testing::ValuesIn(kAttemptCases),
                         [](const ::testing::TestParamInfo<AttemptCase>& c) { return std::string(c.param.name); });

// The times these tests expect are those of attempts one second apart.
static_assert(kProbeInterval == 1.0);

TEST(ProbeTiming, AttemptsAreOneIntervalApartWithNoWaitAfterTheLast)
{
    LoopbackPeer peer(kServer, 80, EveryAttempt(k200));
    const Outcome outcome = Probe(kServer);
    const auto arrivals = peer.Arrivals();
    ASSERT_EQ(arrivals.size(), kEveryAttempt);
    for (std::size_t i = 1; i < arrivals.size(); ++i) {
        // Five milliseconds are allowed for, since the time is taken where the connection arrives
        // and not where the probe counts its interval.
        EXPECT_GE(arrivals[i] - arrivals[i - 1], 995ms) << "gap " << i;
        EXPECT_LT(arrivals[i] - arrivals[i - 1], 1300ms) << "gap " << i;
    }
    // Four attempts have three waits between them, about 3 s in all. A fourth wait after the last
    // attempt would bring it to 4 s and fail here.
    EXPECT_LT(outcome.elapsed, 3900ms);
}

TEST(ProbeTiming, RefusedAttemptsStillWaitTheIntervalBetweenThem)
{
    const Outcome outcome = Probe(kServer);  // nothing listens
    EXPECT_EQ(outcome.result, kProbeNoneConnected);
    EXPECT_GE(outcome.elapsed, 2990ms);  // three waits of 1000 ms less a sub-millisecond refusal
    EXPECT_LT(outcome.elapsed, 3900ms);  // and none after the fourth attempt
}

TEST(Probe, GoesThroughAProxyOnPort3128)
{
    LoopbackPeer proxy("127.80.0.3", 3128, EveryAttempt(k200));
    // No server answers at the target address, so four successful attempts prove that the
    // connections went to the proxy.
    const Outcome outcome = Probe("10.20.30.40", "127.80.0.3");
    EXPECT_EQ(outcome.result, kProbeAllConnected);
    EXPECT_EQ(outcome.status, 200);
    const auto requests = proxy.Requests();
    ASSERT_EQ(requests.size(), kEveryAttempt);
    EXPECT_EQ(requests[0], "HEAD http://10.20.30.40// HTTP/1.1\r\nConnection: close\r\n"
                           "User-Agent: sondix.exe (https://pylotools.example.org/)\r\n\r\n");
}

TEST(Probe, ResolvesANameOnceAndSendsItInTheHostLine)
{
    test::DnsPeer dns(kServer);
    // Released before the probe starts, so the look-up is answered at once; the stop test further
    // down holds it back instead.
    dns.Release();
    LoopbackPeer peer(kServer, 80, EveryAttempt(k200));
    const Outcome outcome = Probe("intranet.example");
    EXPECT_EQ(outcome.result, kProbeAllConnected);
    EXPECT_EQ(outcome.status, 200);
    const auto requests = peer.Requests();
    ASSERT_EQ(requests.size(), kEveryAttempt);
    // Looks at the fourth request: the Host line must still carry the name as given, not the
    // address that it was resolved to.
    EXPECT_EQ(requests[3], DirectRequest("intranet.example"));
}

TEST(Probe, AnUnresolvableHostEndsAtOnceWithResultThreeAndStaysMuted)
{
    ReportStream stream;
    // Starts at a value that looks like an old result; an unresolved host must set it to 0, not
    // leave it.
    std::atomic<std::int32_t> status{55};
    const auto start = Clock::now();
    EXPECT_EQ(ProbeHttpHost("no-such-host.invalid", stream, kProbeInterval, &status, ""), kProbeUnresolved);
    // Less than a single interval of one second, so even one wait would fail the test.
    EXPECT_LT(Clock::now() - start, 900ms);  // no attempt, no wait
    EXPECT_EQ(status.load(), 0);
    // The stream is still switched off when the probe returns, so an unresolved host leaves it
    // muted for the caller.
    EXPECT_FALSE(stream.m_bEnabled);
}

TEST(Probe, HostTextsTooLongForTheRequestNeverReachTheNetwork)
{
    test::DnsPeer dns(kServer);
    dns.Release();
    for (const std::size_t length : {1000u, 2047u, 2048u, 100000u}) {
        const std::string host(length, 'a');
        EXPECT_EQ(Probe(host.c_str()).result, kProbeUnresolved) << length;
        // The proxy's own name would need a look-up, so the target text has to be refused before
        // that look-up is made.
        EXPECT_EQ(Probe(host.c_str(), "proxy.example").result, kProbeUnresolved) << "via proxy " << length;
    }
    // A zero wait only asks whether a question has already come. By now every probe has returned,
    // so a question from any of them would have been seen.
    EXPECT_FALSE(dns.WaitForQuestion(0ms));
}

TEST(ProbeStop, DuringTheFirstWaitEndsTheProbeAfterOneAttempt)
{
    LoopbackPeer peer(kServer, 80, EveryAttempt(k200));
    // The stop has to come from a second thread while the probe runs, because the probe resets the
    // flag when it starts and would lose a stop set before.
    std::thread breaker([&] {
        peer.WaitForRequests(1, 5s);
        // Gives the first exchange time to finish after its request has arrived, so that the stop
        // falls into the wait and not into the attempt.
        std::this_thread::sleep_for(100ms);
        g_bStopRequested.store(1);
    });
    const Outcome outcome = Probe(kServer);
    breaker.join();
    // The result is judged by the attempts that were made: one out of one connected, so it counts
    // as all.
    EXPECT_EQ(outcome.result, kProbeAllConnected);
    EXPECT_EQ(outcome.status, 200);
    EXPECT_EQ(peer.Requests().size(), 1u);
    EXPECT_LT(outcome.elapsed, 900ms);
}

TEST(ProbeStop, DuringTheFirstWaitAfterARefusalGivesResultOne)
{
    std::thread breaker([] {
        // There is no peer whose request could be waited for. A refusal on loopback takes well
        // under a millisecond, so after 300 ms the probe is in its first wait of one second.
        std::this_thread::sleep_for(300ms);
        g_bStopRequested.store(1);
    });
    const Outcome outcome = Probe(kServer);  // nothing listens
    breaker.join();
    EXPECT_EQ(outcome.result, kProbeNoneConnected);
    EXPECT_LT(outcome.elapsed, 900ms);
}

TEST(ProbeStop, BeforeTheFirstAttemptMakesNoAttempt)
{
    // The look-up is held at the DNS peer, so the stop arrives after the probe has reset the
    // flag and before its first attempt.
    test::DnsPeer dns(kServer);
    LoopbackPeer peer(kServer, 80, EveryAttempt(k200));
    std::thread breaker([&] {
        ASSERT_TRUE(dns.WaitForQuestion(5s));
        // The order matters: the flag is set before the look-up gets its answer, so the probe
        // finds it when it goes on to the first attempt.
        g_bStopRequested.store(1);
        dns.Release();
    });
    const Outcome outcome = Probe("intranet.example");
    breaker.join();
    // With no attempt made there is nothing that connected, so the result is the same as for four
    // refusals.
    EXPECT_EQ(outcome.result, kProbeNoneConnected);
    EXPECT_EQ(outcome.status, 0);
    EXPECT_TRUE(peer.Requests().empty());
}

TEST(ProbeBounds, AServerThatNeverClosesCannotHoldTheProbe)
{
    LoopbackPeer peer(kServer, 80, {Step::ReplyAndHold(HttpResponse(200))});
    std::thread breaker([&] {
        peer.WaitForRequests(1, 5s);
        // Set while the exchange is still running. The stop does not cut that exchange short, it
        // prevents the next attempt, so the time measured is that of one full exchange.
        g_bStopRequested.store(1);  // one attempt is enough to show the bound
    });
    const Outcome outcome = Probe(kServer);
    breaker.join();
    EXPECT_EQ(outcome.status, 200);  // the response counts although the server never closed
    EXPECT_EQ(outcome.result, kProbeAllConnected);
    EXPECT_LT(outcome.elapsed, 2 * kSilenceLimit + 5s);  // the silent receive and the drain are each bounded
}

// Servers that defeat the silence limit: each holds one attempt, which the exchange deadline ends.
struct HostileCase {
    const char* name;
    Step step;
    // A value of 0 goes with a result of all connected: the attempt reached the server, but too
    // little of the status line came in time.
    std::int32_t status;  // what the probe has read by then
};

static_assert(4s < kSilenceLimit, "a byte every four seconds must never fall silent for the silence limit");
const HostileCase kHostileCases[] = {
    // By the deadline only "HTT" has come: no status yet.
    {"AByteEveryFourSeconds", Step::TrickleBytes("HTTP/1.1 200 OK\r\n", 4s), 0},
    {"AnEndlessStream", Step::ReplyThenStream(HttpResponse(200)), 200},
    // The receive ends after the silence limit; the stream then meets the drain.
    {"AnswerThenSilenceThenAStream", Step::ReplyThenStream(HttpResponse(200), kSilenceLimit + 500ms), 200},
};

// GoogleTest finds this overload by the type of the parameter and prints the name in its messages;
// without it, it would print the raw bytes of the struct.
void PrintTo(const HostileCase& c, std::ostream* out) { *out << c.name; }

class HostileServer : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileServer, HoldsAnAttemptNoLongerThanTheExchangeDeadline)
{
    const HostileCase& c = GetParam();
    LoopbackPeer peer(kServer, 80, {c.step});
    std::thread breaker([&] {
        peer.WaitForRequests(1, 5s);
        g_bStopRequested.store(1);  // one attempt is enough to show the bound
    });
    ::testing::internal::CaptureStdout();
    const Outcome outcome = Probe(kServer);
    const std::string notes = ::testing::internal::GetCapturedStdout();
    breaker.join();
    EXPECT_EQ(outcome.result, kProbeAllConnected);
    EXPECT_EQ(outcome.status, c.status);
    // Receive and drain together have to keep within one deadline. If each had a full one of its
    // own, the last case could take about twice as long.
    EXPECT_LT(outcome.elapsed, kExchangeDeadline + 3s);
    // The text is 18 characters long and sizeof adds the terminating null, so 19 bytes are allowed
    // for each read the drain may make.
    EXPECT_LE(notes.size(), kDrainReadLimit * sizeof " (1024 bytes read)") << "unbounded notes of the drain";
}

INSTANTIATE_TEST_SUITE_P(ProbeBounds, HostileServer, ::testing::ValuesIn(kHostileCases),
                         [](const ::testing::TestParamInfo<HostileCase>& c) { return std::string(c.param.name); });

TEST(ProbeThreads, TwoProbesRunAtOnceWithoutSharingState)
{
    // Two addresses with the same port and different scripts, so a result or status that leaked
    // from one probe to the other would show in the checks.
    LoopbackPeer intranet("127.80.0.1", 80, EveryAttempt(k200));
    LoopbackPeer internet("127.80.0.2", 80, {k404, kRefused, k404, k404});
    // Each thread writes one of these, and both are read only after the joins, so no lock is
    // needed.
    Outcome first{}, second{};
    std::thread a([&] { first = Probe("127.80.0.1"); });
    std::thread b([&] { second = Probe("127.80.0.2"); });
    a.join();
    b.join();
    EXPECT_EQ(first.result, kProbeAllConnected);
    EXPECT_EQ(first.status, 200);
    EXPECT_EQ(second.result, kProbeSomeConnected);
    EXPECT_EQ(second.status, 404);
}

TEST(ProbeNginx, ARealNginxAnswersTheProbe)
{
    // A real server shows that the request with its two slashes is accepted outside the scripted
    // peers, which answer whatever their script says.
    test::DemoServer nginx({kServer});
    const Outcome outcome = Probe(kServer);
    EXPECT_EQ(outcome.result, kProbeAllConnected);
    EXPECT_EQ(outcome.status, 200);
    const std::string log = nginx.AccessLog();
    std::size_t seen = 0;
    // Counts the log entries that hold both the exact request line and the status 200, so an
    // attempt that nginx answered in another way is not counted.
    for (auto at = log.find("\"HEAD // HTTP/1.1\" 200"); at != std::string::npos;
         at = log.find("\"HEAD // HTTP/1.1\" 200", at + 1))
        ++seen;
    EXPECT_EQ(seen, kEveryAttempt) << log;
}

}  // namespace
}  // namespace pylo

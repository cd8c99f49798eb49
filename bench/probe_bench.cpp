// The whole four-attempt probe against a loopback peer: measured duration over the ideal one,
// three waits of 1000 ms less the connect times plus the four attempts themselves. Run it
// through tests/support/netns-run so that the peer has a private network of its own.
#include <benchmark/benchmark.h>

#include <netdb.h>

#include "http_exchange.h"
#include "http_probe.h"
#include "http_text.h"
#include "loopback_peer.h"
#include "platform.h"

namespace {

using pylo::test::Clock;
using pylo::test::HttpResponse;
using pylo::test::LoopbackPeer;
using pylo::test::Step;

constexpr char kServer[] = "127.80.0.1";

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

struct AttemptTimes {
    double connect = 0;
    double whole = 0;  // connect, request, response and close
};

// One attempt made the way the probe makes it, timed from outside.
AttemptTimes TimeOneAttempt()
{
    LoopbackPeer peer(kServer, 80, {Step::Reply(HttpResponse(200))});
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* entry = nullptr;
    getaddrinfo(kServer, "80", &hints, &entry);
    char request[pylo::kRequestCapacity];
    const auto length = pylo::ComposeHeadRequest(request, kServer, false);
    const auto t0 = Clock::now();
    const auto s = pylo::platform::OpenSocket(entry->ai_family, entry->ai_socktype, entry->ai_protocol);
    pylo::platform::ConnectWithin(s, entry->ai_addr, entry->ai_addrlen, std::chrono::seconds(21));
    const auto t1 = Clock::now();
    pylo::platform::SendOnce(s, request, *length);
    std::int32_t bytes = 0;
    std::atomic<std::int32_t> status{0};
    const auto deadline = Clock::now() + pylo::kExchangeDeadline;
    pylo::ReceiveResponse(s, bytes, status, deadline);
    pylo::DrainAndClose(s, deadline);
    const auto t2 = Clock::now();
    freeaddrinfo(entry);
    return {Milliseconds(t1 - t0), Milliseconds(t2 - t0)};
}

void BM_FourAttemptProbe(benchmark::State& state)
{
    double ratioSum = 0, idealSum = 0;
    for (auto _ : state) {
        state.PauseTiming();
        AttemptTimes attempt = TimeOneAttempt();
        LoopbackPeer peer(kServer, 80, std::vector<Step>(4, Step::Reply(HttpResponse(200))));
        state.ResumeTiming();

        const auto start = Clock::now();
        pylo::ReportStream stream;
        std::atomic<std::int32_t> status{0};
        benchmark::DoNotOptimize(pylo::ProbeHttpHost(kServer, stream, 1.0, &status, ""));
        const double measured = Milliseconds(Clock::now() - start);

        const double ideal = 3 * (1000 - attempt.connect) + 4 * attempt.whole;
        ratioSum += measured / ideal;
        idealSum += ideal;
    }
    state.counters["ideal_ms"] = benchmark::Counter(idealSum, benchmark::Counter::kAvgIterations);
    state.counters["measured_over_ideal"] = benchmark::Counter(ratioSum, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FourAttemptProbe)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();

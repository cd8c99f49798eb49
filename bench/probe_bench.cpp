// The whole probe against a loopback peer: measured duration over the ideal one, a wait of one
// interval less the connect time between attempts plus the attempts themselves. Run it
// through tests/support/netns-run so that the peer has a private network of its own.
#include <benchmark/benchmark.h>

#include "attempt_timing.h"
#include "http_probe.h"
#include "loopback_peer.h"
#include "probe_limits.h"

namespace {

using pylo::test::Clock;
using pylo::test::HttpResponse;
using pylo::test::LoopbackPeer;
using pylo::test::Step;

constexpr char kServer[] = "127.80.0.1";

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

void BM_FourAttemptProbe(benchmark::State& state)
{
    double ratioSum = 0, idealSum = 0;
    for (auto _ : state) {
        state.PauseTiming();
        pylo::bench::AttemptTimes attempt;
        {
            LoopbackPeer once(kServer, 80, {Step::Reply(HttpResponse(200))});
            attempt = pylo::bench::TimeOneAttempt(kServer);
        }
        LoopbackPeer peer(kServer, 80, std::vector<Step>(pylo::kAttempts, Step::Reply(HttpResponse(200))));
        state.ResumeTiming();

        const auto start = Clock::now();
        pylo::ReportStream stream;
        std::atomic<std::int32_t> status{0};
        benchmark::DoNotOptimize(pylo::ProbeHttpHost(kServer, stream, pylo::kProbeInterval, &status, ""));
        const double measured = Milliseconds(Clock::now() - start);

        const double ideal = pylo::bench::IdealProbeMilliseconds(attempt);
        ratioSum += measured / ideal;
        idealSum += ideal;
    }
    state.counters["ideal_ms"] = benchmark::Counter(idealSum, benchmark::Counter::kAvgIterations);
    state.counters["measured_over_ideal"] = benchmark::Counter(ratioSum, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FourAttemptProbe)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();

// The whole probe against a loopback peer: measured duration over the ideal one, a wait of one
// interval less the connect time between attempts plus the attempts themselves, without and with
// a record of the run handed to another thread after each attempt. And what the record costs per
// attempt: filling it, and handing a copy over. Run it through tests/support/netns-run so that
// the peer has a private network of its own.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

#include "attempt_record.h"
#include "attempt_timing.h"
#include "http_probe.h"
#include "loopback_peer.h"
#include "probe_limits.h"
#include "computer_side.h"
#include "shared_probe_record.h"

namespace {

using pylo::test::Clock;
using pylo::test::HttpResponse;
using pylo::test::LoopbackPeer;
using pylo::test::Step;

constexpr char kServer[] = "127.80.0.1";

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

using ProbeCall = std::function<std::int32_t(pylo::ReportStream&, std::atomic<std::int32_t>&)>;

void FourAttemptProbe(benchmark::State& state, const ProbeCall& probe)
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
        benchmark::DoNotOptimize(probe(stream, status));
        const double measured = Milliseconds(Clock::now() - start);

        const double ideal = pylo::bench::IdealProbeMilliseconds(attempt);
        ratioSum += measured / ideal;
        idealSum += ideal;
    }
    state.counters["ideal_ms"] = benchmark::Counter(idealSum, benchmark::Counter::kAvgIterations);
    state.counters["measured_over_ideal"] = benchmark::Counter(ratioSum, benchmark::Counter::kAvgIterations);
}

void BM_FourAttemptProbe(benchmark::State& state)
{
    FourAttemptProbe(state, [](pylo::ReportStream& stream, std::atomic<std::int32_t>& status) {
        return pylo::ProbeHttpHost(kServer, stream, pylo::kProbeInterval, &status, "");
    });
}
BENCHMARK(BM_FourAttemptProbe)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

// As the dialog's workers will run it: recorded, and the record published after each attempt.
void BM_FourAttemptProbeRecorded(benchmark::State& state)
{
    pylo::SharedProbeRecord shared;
    FourAttemptProbe(state, [&](pylo::ReportStream& stream, std::atomic<std::int32_t>& status) {
        pylo::ProbeRecord record;
        return pylo::ProbeHttpHost(kServer, stream, pylo::kProbeInterval, &status, "", record,
                                   [&](const pylo::ProbeRecord& now) { shared.Publish(now); });
    });
}
BENCHMARK(BM_FourAttemptProbeRecorded)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

// What the probe adds to an attempt when asked for a record: the attempt's entry, classified.
void BM_FillOneAttempt(benchmark::State& state)
{
    pylo::ProbeRecord record;
    record.host = kServer;
    record.address = kServer;
    std::size_t i = 0;
    for (auto _ : state) {
        record.attempt[i] = pylo::ExchangedAttempt(0.05, 0.2, pylo::ExchangeEnding::Closed, 0, 200);
        record.attemptCount = i + 1;
        benchmark::DoNotOptimize(record);
        i = (i + 1) % pylo::kAttempts;
    }
}
BENCHMARK(BM_FillOneAttempt)->Unit(benchmark::kNanosecond);

// And the hand-over after it: the observer's copy into the shared record, and the reader's copy.
void BM_HandOverOneAttempt(benchmark::State& state)
{
    pylo::ProbeRecord record;
    record.host = kServer;
    record.address = kServer;
    record.attemptCount = pylo::kAttempts;
    // As the probe holds it: this computer's side, shared and never copied.
    auto computer = std::make_shared<pylo::ComputerSide>();
    computer->localAddress = "192.0.2.10";
    computer->localInterface = "eth0";
    computer->interfacesKnown = true;
    computer->interfaces = {{"eth0", {"192.0.2.10/24", "2001:db8:1::10/64", "fe80::1/64"}}, {"wlan0", {}}};
    record.computer = computer;
    pylo::SharedProbeRecord shared;
    for (auto _ : state) {
        shared.Publish(record);
        benchmark::DoNotOptimize(shared.Snapshot());
    }
}
BENCHMARK(BM_HandOverOneAttempt)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();

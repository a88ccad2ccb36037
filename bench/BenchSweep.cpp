// Sweeps: one sweep thread's steps against a bare loop of the same extended-precision step, the
// parallel speed-up on every CPU the process may use against one thread (on oneTBB, and on
// QtConcurrent for the choice between them), and how soon a cancelled sweep returns.

#include "lab/sweep/core/SweepRunner.h"
#include "spring/core/StartUpParameters.h"
#include "spring/core/Step.h"

#include <QThreadPool>
#include <QtConcurrent/QtConcurrentMap>

#include <benchmark/benchmark.h>

#include <chrono>
#include <numeric>
#include <thread>

namespace {

constexpr long long RunSteps = 100'000;

// A push/pull spring damped so little that it does not rest within 10^5 steps: every run takes all
// its steps, the loss to damping included.
TSpringParameters Swinging() {
    TSpringParameters p = StartUpParameters();
    p.Damping = 1e-4f;
    p.Dt = 0.01f;
    return p;
}

// The floor: the step alone, with the run's clock, and nothing else.
void BM_BareStepLoop(benchmark::State& state) {
    const TRunConstants run = RunConstantsOf(Swinging());
    for (auto _ : state) {
        Single pos = StartPosition(Swinging()), vel = Swinging().V0, accel = 0, t = 0;
        for (long long i = 0; i < RunSteps; ++i) {
            Step(run, pos, vel, accel);
            t = NextTime(run, t);
        }
        benchmark::DoNotOptimize(pos);
        benchmark::DoNotOptimize(t);
    }
    state.SetItemsProcessed(state.iterations() * RunSteps);
}
BENCHMARK(BM_BareStepLoop)->Unit(benchmark::kMillisecond);

// One run of a sweep: the model's run loop with its rest and top-edge tests, the measurements and
// the cancel flag.
void BM_SweepThreadRun(benchmark::State& state) {
    TSpringParameters p = Swinging();
    p.RestOffset = 0;
    const std::atomic<bool> cancel{false};
    for (auto _ : state) {
        const TRunMeasurement m = MeasureRun(p, TRunLimit{TRunLimit::TKind::Steps, RunSteps - 1}, &cancel);
        benchmark::DoNotOptimize(m.EnergyDrift);
    }
    state.SetItemsProcessed(state.iterations() * RunSteps);
}
BENCHMARK(BM_SweepThreadRun)->Unit(benchmark::kMillisecond);

TSweepPlan ThousandRuns() {
    TSweepPlan plan;
    plan.Base.Parameters = Swinging();
    plan.Key = TSetupKey::Mass;
    plan.From = 10;
    plan.To = 20;
    plan.Runs = 1000;
    plan.Limit = {TRunLimit::TKind::Steps, RunSteps - 1};
    return plan;
}

// 1000 runs of 10^5 steps on 1 thread and on every CPU (the argument 0).
void BM_SweepOneTbb(benchmark::State& state) {
    const TSweepPlan plan = ThousandRuns();
    const std::vector<Single> values = SweepValues(plan).Values;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            RunSweep(plan, values, TSweepOptions{static_cast<int>(state.range(0))}).size());
    state.counters["threads"] = SweepThreads(TSweepOptions{static_cast<int>(state.range(0))});
    state.SetItemsProcessed(state.iterations() * plan.Runs * RunSteps);
}
BENCHMARK(BM_SweepOneTbb)->Arg(1)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same on QtConcurrent's pool of the same size.
void BM_SweepQtConcurrent(benchmark::State& state) {
    const TSweepPlan plan = ThousandRuns();
    const std::vector<Single> values = SweepValues(plan).Values;
    const int threads = SweepThreads(TSweepOptions{static_cast<int>(state.range(0))});
    QThreadPool pool;
    pool.setMaxThreadCount(threads);
    for (auto _ : state) {
        std::vector<TSweepRow> rows(values.size());
        std::vector<std::size_t> indices(values.size());
        std::iota(indices.begin(), indices.end(), 0);
        QtConcurrent::blockingMap(&pool, indices, [&](std::size_t i) {
            rows[i] = {values[i], MeasureRun(SweepRunParameters(plan, values[i]), plan.Limit)};
        });
        benchmark::DoNotOptimize(rows.data());
    }
    state.counters["threads"] = threads;
    state.SetItemsProcessed(state.iterations() * plan.Runs * RunSteps);
}
BENCHMARK(BM_SweepQtConcurrent)->Arg(1)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// From raising the flag to RunSweep's return, a sweep of long runs on every CPU.
void BM_SweepCancelLatency(benchmark::State& state) {
    TSweepPlan plan = ThousandRuns();
    plan.Limit = {TRunLimit::TKind::Steps, 1e9L};
    const std::vector<Single> values = SweepValues(plan).Values;
    for (auto _ : state) {
        std::atomic<bool> cancel{false};
        std::chrono::steady_clock::time_point raised;
        std::thread sweep([&] { RunSweep(plan, values, TSweepOptions{0, false, &cancel}); });
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        raised = std::chrono::steady_clock::now();
        cancel = true;
        sweep.join();
        const std::chrono::duration<double> latency = std::chrono::steady_clock::now() - raised;
        state.SetIterationTime(latency.count());
    }
}
BENCHMARK(BM_SweepCancelLatency)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

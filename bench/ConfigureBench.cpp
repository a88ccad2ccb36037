// Configure with its dry-run estimate: the default parameter set, and very soft springs whose
// quarter period takes millions of exact passes; the long dry run alone with each build of its pass.

#include "spring/Spring.h"
#include "spring/core/DryRun.h"
#include "tests/support/StartUpParameters.h"
#include "vcl/ExtCtrls.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Times repeated Configure calls on one spring. Only mass and damping differ between the
// benchmarks; the rest comes from the start-up parameters, read once outside the loop.
void ConfigureSpring(benchmark::State& state, Single mass, Single damping) {
    TPanel host(nullptr);
    host.SetBounds(320, 16, 209, 513);
    auto* spring = new TSpring(&host, TRect{100, 10, 150, 463});
    spring->Resized(spring);
    spring->SpringType = PushPull;
    const TSpringParameters p = StartUpParameters();
    for (auto _ : state)
        spring->Configure(p.Constrained, StandardCoilCount, p.V0, p.X0, damping, p.SpringK, mass, p.Gravity,
                          p.Dt, StandardPointSpacing, 125, StandardCoilColor);
    // Read after the loop, so it adds nothing to the timing; it reports the spring as the last
    // Configure left it.
    state.counters["passes"] = spring->DryRun().Passes;
}

void BM_ConfigureDefaults(benchmark::State& state) {
    ConfigureSpring(state, 15, 0.05f);
}
void BM_ConfigureMassOverSpring1e9(benchmark::State& state) {
    ConfigureSpring(state, 5e9f, 0);
}
void BM_ConfigureMassOverSpring3e10(benchmark::State& state) {
    ConfigureSpring(state, 1.5e11f, 0);
}

// The dry run of the 3 x 10^10 spring, the plain build of the pass against the fused one.
void DryRunSpring(benchmark::State& state, TPassBuild build) {
    // Tested before anything is built, because the fused pass needs instructions that not every
    // CPU has; the return keeps the timed loop from being entered.
    if (!CpuRuns(build)) {
        state.SkipWithError("this CPU has no fused multiply-add");
        return;
    }
    TPanel host(nullptr);
    host.SetBounds(320, 16, 209, 513);
    auto* spring = new TSpring(&host, TRect{100, 10, 150, 463});
    spring->Resized(spring);
    spring->SpringType = PushPull;
    // Mass 1.5e11 over spring constant 5 gives the 3 x 10^10. Configure runs once, outside the
    // timing, to supply the parameters and acceleration that the loop passes to DryRun.
    spring->Configure(false, 4, 30, 100, 0, 5, 1.5e11f, 9.81f, 1, 2, 125, clBlack);
    TDryRun result;
    for (auto _ : state) {
        result = DryRun(spring->Parameters(), spring->Accel, build);
        benchmark::DoNotOptimize(result);
    }
    state.counters["passes"] = result.Passes;
    // The rate multiplies the passes of one iteration by the iterations and divides by the time;
    // the inversion turns that into seconds per pass. 2,000,000 passes in each of 3 iterations
    // over 0.03 s give 5e-9, which the console prints with an n suffix.
    state.counters["ns_per_pass"] =
        benchmark::Counter(static_cast<double>(result.Passes),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_DryRunPlain3e10(benchmark::State& state) {
    DryRunSpring(state, TPassBuild::Plain);
}
void BM_DryRunFused3e10(benchmark::State& state) {
    DryRunSpring(state, TPassBuild::FusedMultiplyAdd);
}

BENCHMARK(BM_ConfigureDefaults)->Unit(benchmark::kMicrosecond);
// The iteration count is fixed at 3 so that the library does not search for one by repeating long
// runs.
BENCHMARK(BM_ConfigureMassOverSpring1e9)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ConfigureMassOverSpring3e10)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DryRunPlain3e10)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DryRunFused3e10)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

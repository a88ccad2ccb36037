// The benchmarks run headless against the real library: the toolkit starts once, offscreen unless
// another platform is asked for, and the outside world (sleeps, dialogs) answers at once.

#include "InstantServices.h"
#include "vcl/Forms.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    static InstantServices services;
    SetServices(&services);
    Application->Initialize();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Application->Reset();
    return 0;
}

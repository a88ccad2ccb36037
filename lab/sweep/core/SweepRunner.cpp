// The sweep's runs on the parallel engine, on as many threads as chosen.

#include "lab/sweep/core/SweepRunner.h"

#include "lab/sweep/core/ParallelRuns.h"

#include <algorithm>

#include <sched.h>

int AvailableCpus() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0)
        return 1;
    return std::max(1, CPU_COUNT(&set));
}

int SweepThreads(const TSweepOptions& options) {
    const int cpus = AvailableCpus();
    int threads = options.Threads > 0 ? options.Threads : cpus;
    // With 8 CPUs and no chosen number this gives 7, while a chosen 4 stays 4; a single CPU still
    // gives one thread.
    if (options.MainRunInProgress)
        threads = std::min(threads, std::max(1, cpus - 1));
    return threads;
}

std::vector<TSweepRow> RunSweep(const TSweepPlan& plan, const std::vector<Single>& values,
                                const TSweepOptions& options) {
    CheckSweepPlan(plan);
    // Sized before the threads start, so the vector never reallocates while they write to their
    // own elements.
    std::vector<TSweepRow> rows(values.size());
    auto runOne = [&](std::size_t i) {
        rows[i].Value = values[i];
        if (options.Cancel && options.Cancel->load(std::memory_order_relaxed))
            return; // stays Cancelled, not begun
        rows[i].Run = MeasureRun(SweepRunParameters(plan, values[i]), plan.Limit, options.Cancel);
        // Counted only after the row is stored. Runs skipped by the cancel test above are not
        // counted, so a cancelled sweep can end below values.size().
        if (options.Done)
            options.Done->fetch_add(1, std::memory_order_relaxed);
    };
    RunInParallel(SweepThreads(options), values.size(), runOne);
    return rows;
}

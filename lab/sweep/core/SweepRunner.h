#pragma once
// Runs a sweep's runs in parallel on oneTBB, each run on one thread, the results in the order of
// the parameter and the same bit for bit whatever the number of threads: every run reads only its
// own values and writes only its own row.

#include "lab/sweep/core/MeasuredRun.h"
#include "lab/sweep/core/SweepPlan.h"

#include <atomic>
#include <vector>

struct TSweepRow {
    Single Value = 0;
    TRunMeasurement Run;
};

struct TSweepOptions {
    int Threads = 0;                           // 0: every CPU the process may use
    bool MainRunInProgress = false;            // then one CPU stays free for the window's run
    const std::atomic<bool>* Cancel = nullptr; // runs not begun when it is raised stay Cancelled
    std::atomic<int>* Done = nullptr;          // counts the runs finished, for a progress bar
};

// The CPUs this process may run on (sched_getaffinity), at least 1.
int AvailableCpus();
// The threads a sweep with these options uses.
int SweepThreads(const TSweepOptions& options);

// The runs of `values`: checks the plan first (EBadInput).
std::vector<TSweepRow> RunSweep(const TSweepPlan& plan, const std::vector<Single>& values,
                                const TSweepOptions& options = {});

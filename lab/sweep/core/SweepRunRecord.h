#pragma once
// One run of a sweep, made again with the same values and limit, into the history of runs, so
// that the graph window shows it beside the others.

#include "lab/core/RunHistory.h"
#include "lab/sweep/core/SweepPlan.h"

// Records the sweep's run at `value` as the newest run of `history`; false (and the history as it
// was) when the configuration refuses the values or faults on them before the first step.
bool RecordSweepRun(TRunHistory& history, const TSweepPlan& plan, Single value);

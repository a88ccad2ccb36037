#pragma once
// A sweep: one of the seven numbers varied over a range in equal steps of the value or of its
// logarithm, the others as the setup holds them, and every run under the same limit. The plan
// is checked whole before any run.

#include "lab/sweep/core/RunLimit.h"
#include "lab/sweep/core/RunSetup.h"
#include "lab/sweep/core/SetupKeys.h"

#include <vector>

inline constexpr int MinSweepRuns = 2;
inline constexpr int MaxSweepRuns = 10000;

struct TSweepPlan {
    TRunSetup Base;
    TSetupKey Key = TSetupKey::Mass;
    Single From = 1;
    Single To = 100;
    int Runs = 50;
    bool Logarithmic = false;
    TRunLimit Limit;
};

// The values of the runs, in the order of the parameter. Time increments are rounded to
// hundredths as the field's exit rule rounds them, and a value met again is dropped and counted.
struct TSweepValues {
    std::vector<Single> Values;
    int Repeats = 0;
};

// Throws EBadInput with the first failing check's message: the range, the number of runs, a
// logarithmic range through 0, the varied value's own range at both ends (damping, time
// increment, spring constant and mass, gravity, in the window's words), and the other values
// as the configuration checks them.
void CheckSweepPlan(const TSweepPlan& plan);
TSweepValues SweepValues(const TSweepPlan& plan);

// The parameter set of the run at `value`.
TSpringParameters SweepRunParameters(const TSweepPlan& plan, Single value);

#pragma once
// The dry run behind the drawing scale: the motion from its own start up to the quarter period of
// the undamped oscillator, or until it comes to rest, with a time counter that advances by 0.01
// per pass and is itself each pass's step. It returns the largest position met.
//
// Its pass comes in two builds: one with fused multiply-adds, for CPUs that have them, and a plain
// one. Both give the Singles of plain extended precision to the last bit.

#include "spring/core/Parameters.h"
#include "vcl/core/Numbers.h"

// What the dry run found, and after how many passes.
struct TDryRun {
    Single Peak = 0;
    Integer Passes = 0;
};

enum class TPassBuild { Plain, FusedMultiplyAdd };

// True when this CPU runs the build.
bool CpuRuns(TPassBuild build);

// The dry run of a parameter set whose acceleration starts at `accel` (0 after a configuration),
// with the given build of the pass; the plain one where the CPU does not run it.
TDryRun DryRun(const TSpringParameters& parameters, Single accel,
               TPassBuild build = TPassBuild::FusedMultiplyAdd);

#pragma once
// The dry run's pass comes in two builds: one with fused multiply-adds, for CPUs that have them,
// and a plain one. Both give the Singles of plain extended precision to the last bit;
// TSpring::DryRun takes the fused build wherever the CPU runs it.

#include "spring/Spring.h"

enum class TPassBuild { Plain, FusedMultiplyAdd };

// True when this CPU runs the build.
bool CpuRuns(TPassBuild build);

// The dry run with the given build of the pass; the plain one where the CPU does not run it.
TDryRun DryRun(const TSpring& spring, TPassBuild build);

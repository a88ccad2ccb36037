#pragma once
// A run's measured period and damping ratio in a few words, for its row in the list of runs.

#include "lab/core/Measurements.h"

#include <string>

// "period 10.579 s, damping ratio 0.0501"; "period not measured" while fewer than two upward
// crossings of rest exist.
std::string RunMeasureText(const TRunMeasures& measures);

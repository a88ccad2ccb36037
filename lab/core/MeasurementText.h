#pragma once
// The graph window's numbers beside their theory, as text: the measured period beside the steps'
// own period, the damped and the undamped period, each named; the measured damping ratio beside
// the one set. A motion whose cycles differ by more than 1 % is said to be not periodic, with the
// spread of its cycles, and one that does not swing says so.

#include "lab/core/Measurements.h"
#include "spring/core/Parameters.h"

#include <string>

// Cycles whose longest exceeds the shortest by more than this are not one period.
inline constexpr Extended PeriodicSpread = 0.01L;

std::string PeriodLine(const TSpringParameters& parameters, const TRunMeasures& measures);
std::string DampingLine(const TSpringParameters& parameters, const TRunMeasures& measures);

// What "measured" means, in one line.
std::string MeasuredExplanation();

// A fixed-point number with `decimals` decimals and a point, whatever the locale; a value that
// rounds to zero has no minus sign.
std::string FixedText(Extended value, int decimals);

#pragma once
// The energy window's numbers: every row in one fixed-point format with the same decimals, so that
// the numbers line up under each other, right-aligned. The decimals give the largest size shown in
// the run six significant digits, as many as the old free format showed.

#include "vcl/core/Numbers.h"

#include <string>

inline constexpr int EnergySignificantDigits = 6;
inline constexpr int EnergyMostDecimals = 6; // below a millionth nothing of interest is left
inline constexpr int EnergyDecimalsBeforeARun = 2;

// The decimals for a run whose largest size so far is `largest` (0 before anything was shown).
int EnergyDecimals(Extended largest);

// `value` with `decimals` decimals; a value that rounds to zero has no minus sign.
std::string EnergyFigure(Extended value, int decimals);

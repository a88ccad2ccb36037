#pragma once
// A fitted oscillator turned into the main window's parameters for a weight of a given mass: the
// spring constant m omega0^2, the damping ratio, and a start on the fitted curve. The window's axis
// points down and its displacement is counted from rest, so the curve's oscillating part changes
// sign. The time increment is the largest multiple of 0.01 s that keeps omega0 dt <= 0.06, small
// enough for the model's step to follow the curve closely over many periods.

#include "lab/measured/core/DampedFit.h"
#include "lab/measured/core/MeasuredSeries.h"

#include <string>

struct TModelStart {
    double springK = 0;
    double damping = 0;         // the fraction of critical damping
    double timeInc = 0;         // s, a multiple of 0.01
    double x0 = 0;              // the displacement from rest at the first row, down positive
    double v0 = 0;              // (x(dt) - x(0)) / dt on the fitted curve, down positive
    bool zeroedDamping = false; // a slightly negative damping ratio, within its errors of 0
};

// The largest angular frequency the time increment of 0.01 s follows closely.
inline constexpr double MaxModelOmega0 = 6.0;

// Raises EMeasuredData with the user's message for a failed fit, a mass that is not above 0, a
// damping ratio below 0 by more than two standard errors, or omega0 above 6 1/s. `mass` is the
// weight's, in the units of the spring constant it gives; the curve is of `quantity`. The spring
// constant and the damping ratio are taken as the window will read them back, to `digits`
// significant digits, and the time increment follows the omega0 of those.
TModelStart ModelFromFit(const TFitResult& fit, TMeasuredQuantity quantity, double mass, int digits = 4);

// `value` to `digits` significant digits, as short as it goes ("18", "0.05", "1.5e-05"), with
// `separator` as the decimal mark.
std::string SignificantText(double value, int digits, char separator);

#pragma once
// Starting values for the fit, found from the data alone: the damped frequency from the spectrum,
// the damping from the decay of successive peaks, both then refined by a short search in which the
// offset and the amplitudes are solved exactly (they enter linearly) for each trial frequency and
// damping. The fit takes them on through a least-squares fit of some hundred rows (DampedFit.cpp).

#include "lab/measured/core/DampedOscillator.h"

#include <cstddef>

struct TStartEstimate {
    TOscillatorParameters parameters;
    double periodsFound = 0; // damped periods over the series' duration
};

// Raises EMeasuredData when the series holds less than one and a half periods. `t` increases.
TStartEstimate EstimateStart(const double* t, const double* x, std::size_t n);

// The rows the searches look at: at most this many, evenly chosen.
inline constexpr std::size_t SearchRows = 512;

// The offset and the two amplitudes that fit best for the given gamma and omegaD (linear least
// squares over the given rows); the sum of squared residuals in `cost`.
TOscillatorParameters SolveLinearPart(const double* t, const double* x, std::size_t n, double gamma,
                                      double omegaD, double& cost);

#pragma once
// What the graph window draws of a measured series beside a run, in the run's terms: time from
// the run's start, with the series' first row at `start`, and the value counted from rest and down
// positive, as the window counts its displacement, velocity and acceleration. Rest is the fitted
// offset, or the mean of the data before there is a fit. Beside the data: the fitted curve over
// the same span, and the residuals (measured minus fitted) at the drawn rows.

#include "lab/measured/core/DampedFit.h"
#include "lab/measured/core/MeasuredSeries.h"

#include <cstddef>
#include <vector>

struct TOverlayPoints {
    std::vector<double> time;
    std::vector<double> value;
};

struct TOverlay {
    TOverlayPoints data;      // every stride-th row, from the first, and the last row
    TOverlayPoints fit;       // evenly spaced over the data's span; empty without a fit
    TOverlayPoints residuals; // at the rows of `data`; empty without a fit
};

// Samples of the fitted curve: many per period for any series the fit takes.
inline constexpr std::size_t FitCurvePoints = 4096;

// `fit` may be null, or a fit that failed: then only the data is drawn.
TOverlay MakeOverlay(const TMeasuredSeries& series, const TFitResult* fit, double start, std::size_t stride);

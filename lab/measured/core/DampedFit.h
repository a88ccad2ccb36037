#pragma once
// The damped oscillator fitted to a measured series by nonlinear least squares (GSL's
// multifit_nlinear, Levenberg-Marquardt) with Huber's robust loss, from starting values found in
// the data. A fit that does not converge, that ends worse than it started or whose frequency moved
// more than 10 % from the starting estimate is a failure and carries no result.

#include "lab/measured/core/DampedOscillator.h"

#include <atomic>
#include <cstddef>
#include <string>
#include <vector>

struct TFitValue {
    double value = 0;
    double error = 0; // the standard error, from the covariance scaled by the residuals
};

struct TFitResult {
    bool succeeded = false;
    std::string failure; // why not, when it did not

    TFitValue omega0;    // the undamped angular frequency, 1/s
    TFitValue period;    // the damped period 2 pi / (omega0 sqrt(1 - zeta^2)), s
    TFitValue zeta;      // the damping ratio
    TFitValue amplitude; // of the fitted quantity, at t = 0
    TFitValue offset;    // the fitted quantity's level
    double rms = 0;      // of the residuals
    double r2 = 0;       // 1 - residual sum of squares / total sum of squares

    TOscillatorParameters curve; // the fitted curve, in the time from the series' first row
    double startOmegaD = 0;      // the damped frequency the fit started from
    std::size_t rowsUsed = 0;
    int iterations = 0;
};

struct TFitOptions {
    // A starting damped frequency in place of the data's own estimate (> 0), for trying bad starts.
    double startOmegaD = 0;
    const std::atomic<bool>* cancel = nullptr; // read at every iteration
};

// Fits `x` against `t` (seconds, increasing; at most 10^5 rows evenly chosen are used). Raises
// EMeasuredData when the series cannot be fitted at all (too short, no motion, less than one and a
// half periods) and EMeasuredCancelled when cancelled; a fit that went wrong is a result with
// `succeeded` false.
TFitResult FitDampedOscillation(const std::vector<double>& t, const std::vector<double>& x,
                                const TFitOptions& options = {});

#pragma once
// The model time of a step: n × Δt, one product in extended precision from the run's Single Δt.
// The results list's time is the run's Single sum instead, Δt added at every step, which drifts
// from n × Δt by the rounding of each addition (after 75 423 steps of 0.01: 754.655 s for
// 754.23 s). The lab measures, plots and reads out on n × Δt.

#include "vcl/core/Numbers.h"

inline Extended StepTime(long long index, Single dt) {
    return static_cast<Extended>(index) * static_cast<Extended>(dt);
}

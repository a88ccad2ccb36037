#pragma once
// The oscillator's periods: the undamped one, the damped one and the one the time stepping itself
// gives, each in seconds of model time, in extended precision.

#include "spring/core/Parameters.h"
#include "vcl/core/Numbers.h"

// Whether a motion swings, and if so with which period.
enum class TOscillation {
    Periodic,         // Seconds holds the period
    DoesNotOscillate, // it creeps to rest without swinging (critically or over-damped)
    Unstable,         // the steps grow without bound
};

struct TPeriod {
    TOscillation Kind = TOscillation::DoesNotOscillate;
    Extended Seconds = 0; // the period, when Periodic
};

// T0 = 2π√(m/k).
Extended UndampedPeriod(Single springK, Single mass);
Extended UndampedPeriod(const TSpringParameters& parameters);

// T0 / √(1 − ζ²), none from ζ = 1 on.
TPeriod DampedPeriod(const TSpringParameters& parameters);

// The period of the steps themselves, for a push/pull spring (and a pull-only one while the
// spring acts). About rest, one step multiplies (x, v) by a matrix of trace 2 − 2ζω0Δt − ω0²Δt²
// and determinant 1 − 2ζω0Δt, so each step turns the motion by θ with
// cos θ = (2 − 2ζω0Δt − ω0²Δt²) / (2√(1 − 2ζω0Δt)), and the period is 2πΔt/θ. Where θ is not real
// the steps do not swing: they creep to rest, or they grow without bound.
TPeriod StepPeriod(const TSpringParameters& parameters);

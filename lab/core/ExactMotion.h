#pragma once
// The continuous oscillator that the run approximates: y'' + 2 zeta w y' + w^2 y = 0 with
// w = sqrt(k / m), zeta the damping factor, y the displacement from rest, from the run's start
// (the start position as the configuration rounds it, the initial velocity). Under-, critically
// and over-damped. The pull-only spring follows it only until the model's spring first lets go.

#include "lab/core/RunRecord.h"
#include "vcl/core/Numbers.h"

#include <optional>

struct TExactState {
    Extended Displacement = 0; // from rest, positive downward
    Extended Velocity = 0;
    Extended Acceleration = 0;
};

TExactState ExactMotion(const TSpringParameters& parameters, Extended time);

// Where the exact motion stops standing for the run: for the pull-only spring the time of the
// step at which the spring first lets go; empty while it holds, and always for push/pull.
std::optional<Extended> ExactMotionEnd(const TRunRecord& record);

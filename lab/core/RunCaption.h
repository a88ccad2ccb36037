#pragma once
// A run's parameters in words, for the caption of its graphs and the legend's name of the run
// before it: each number in the fewest digits that read back as the run's Single.

#include "lab/core/RunRecord.h"

#include <string>

// "k 5, m 15, damping 0.05, g 9.81, V0 30, from rest, Push/Pull, Δt 0.1" (X0 instead of "from
// rest" for a start displaced from rest).
std::string RunCaption(const TSpringParameters& run);

// What sets `other` apart from `run`, in the caption's order and words ("Δt 0.1", "k 8, m 10");
// "the same parameters" when nothing does.
std::string RunDifference(const TSpringParameters& other, const TSpringParameters& run);

// The run's parameters with what sets it apart from the run `before` it first, then the rest
// after a semicolon ("Δt 0.1; k 5, m 15, …"); all of them as in the caption when nothing does.
std::string RunParametersAgainst(const TSpringParameters& run, const TSpringParameters& before);

#pragma once
// How the last run ended and when, in words: at rest, stopped, ended by a fault (with its
// message), or at the top edge; the step and its model time n × Δt.

#include "lab/core/RunRecord.h"

#include <string>

// Empty before any run and while one has not told how it ended.
std::string RunEndText(const TRunRecord& record);

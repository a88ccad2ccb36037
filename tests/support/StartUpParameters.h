#pragma once
// The start-up parameter set, for tests, benchmarks and fuzzers: the model's own.

#include "spring/core/StartUpParameters.h"

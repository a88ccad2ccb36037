#pragma once
// The sample file of measured data that the README's worked example reads: a weight on a spring
// as a motion sensor with a German locale would export it (semicolons, decimal commas, a header of
// two lines, centimetres), made from the exact oscillator with noise and a few outliers by a fixed
// seed. `wobblix_measured_sample FILE` writes it; a test checks that the committed copy is byte for
// byte what this gives.

#include "lab/measured/core/SyntheticMotion.h"

#include <string>

// The motion behind the sample, in metres and seconds.
TSyntheticMotion MeasuredSampleMotion();

std::string MeasuredSampleText();

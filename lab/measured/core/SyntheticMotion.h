#pragma once
// Motion of the exact damped oscillator, sampled as a sensor would sample it: evenly or with
// jitter, with Gaussian noise and a few outliers, all from one seed. The same seed gives the same
// numbers on every machine (the generator and the normal deviates are our own, not the standard
// library's distributions, whose algorithms are left to each library).

#include "lab/measured/core/MeasuredSeries.h"

#include <cstdint>
#include <vector>

struct TSyntheticMotion {
    TMeasuredQuantity quantity = TMeasuredQuantity::Position;
    double omega0 = 6; // 1/s
    double zeta = 0.05;
    double amplitude = 0.1; // of the position, at t = 0
    double phase = 0.3;     // rad
    double offset = 0;      // added to the sampled quantity
    std::size_t rows = 500;
    double duration = 10;     // s, from the first row to the last
    double jitter = 0;        // a row's time moves by up to this share of the step either way
    double noise = 0;         // standard deviation, as a share of the sampled quantity's amplitude
    std::size_t outliers = 0; // rows moved by outlierSize to twice that, in amplitudes
    double outlierSize = 5;
    std::uint64_t seed = 1;
};

struct TSyntheticSeries {
    std::vector<double> time, value;
    double amplitude = 0; // of the sampled quantity at t = 0 (omega0 times the position's per derivative)
};

TSyntheticSeries MakeSyntheticMotion(const TSyntheticMotion& motion);

// The exact quantity at time t, without noise.
double ExactMotion(const TSyntheticMotion& motion, double t);

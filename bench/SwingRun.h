#pragma once
// The made-up run the lab's benchmarks feed the graph window: the start-up oscillator from rest
// swinging undamped, handed over one step at a time as a run hands its steps to the listeners, with
// no spring behind it; and the timing those benchmarks share.

#include "tests/support/StartUpParameters.h"

#include "spring/core/RunStep.h"

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

// The start-up oscillator at time increment `dt`, starting at rest without a push.
inline TSpringParameters SwingParameters(Single dt) {
    TSpringParameters p = StartUpParameters();
    p.V0 = 0;
    p.X0 = 0;
    p.Dt = dt;
    return p;
}

// Step i of the swing at `dt` seconds a step; every third one is a drawn frame.
inline TRunStep SwingStep(long long i, double dt) {
    const double t = dt * static_cast<double>(i);
    return {i,
            static_cast<Single>(t),
            static_cast<Single>(29.43 + 40 * std::cos(0.577 * t)),
            static_cast<Single>(-23.1 * std::sin(0.577 * t)),
            static_cast<Single>(-13.3 * std::cos(0.577 * t)),
            i % 3 == 0};
}

inline double Milliseconds(std::chrono::steady_clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

inline double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Handles messages until the graph's queued replot and its paint are done.
inline void Settle() {
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

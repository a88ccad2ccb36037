#pragma once
// The period and the damping ratio of a motion, measured from its steps as they come, one step at
// a time and in constant memory.
//
// Positions grow downward, so the weight crosses rest upward where the displacement from rest goes
// from below rest (> 0) to at or above it (<= 0), the same test at which the pull-only spring lets
// go. The measured period is the mean time between such crossings, each interpolated linearly
// between the two steps around it. The damping ratio comes from the successive lowest points (the
// peaks of the displacement below rest, refined by the parabola through the three steps around
// each): the mean logarithmic decrement d = ln(x_n / x_n+1) and zeta = d / sqrt(4 pi^2 + d^2).

#include "vcl/core/Numbers.h"

#include <optional>

class TMotionScan {
public:
    // The next step: its time and its displacement from rest.
    void Feed(Extended time, Extended displacement);
    // Sets the steps before the next one, for a caller that feeds only the steps where a crossing
    // or a peak can end: the one before (t2, d2) and, when `seen` is 2, the one before that.
    void Resume(int seen, Extended t1, Extended d1, Extended t2, Extended d2) {
        seen_ = seen;
        t1_ = t1;
        d1_ = d1;
        t2_ = t2;
        d2_ = d2;
    }

    int Crossings() const { return crossings_; }
    int Peaks() const { return peaks_; }
    // Once at least two crossings (peaks) exist.
    std::optional<Extended> Period() const;
    std::optional<Extended> DampingRatio() const;
    // The times of the first and the last upward crossing.
    Extended FirstCrossing() const { return firstCrossing_; }
    Extended LastCrossing() const { return lastCrossing_; }
    // The shortest and the longest time between two successive crossings, once two exist: a
    // periodic motion has them equal, a chattering one far apart.
    Extended ShortestCycle() const { return shortestCycle_; }
    Extended LongestCycle() const { return longestCycle_; }

private:
    int seen_ = 0;             // steps fed, up to the two kept below
    Extended t1_ = 0, d1_ = 0; // the step before the last
    Extended t2_ = 0, d2_ = 0; // the last step
    int crossings_ = 0;
    Extended firstCrossing_ = 0, lastCrossing_ = 0;
    Extended shortestCycle_ = 0, longestCycle_ = 0;
    int peaks_ = 0;
    Extended firstPeak_ = 0, lastPeak_ = 0;
};

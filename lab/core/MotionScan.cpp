// The streaming measurement of the period and the damping ratio.

#include "lab/core/MotionScan.h"

#include <cmath>

std::optional<Extended> TMotionScan::Period() const {
    if (crossings_ < 2)
        return std::nullopt;
    // Crossings at 1, 3 and 5.2 s bound two cycles: 4.2 / 2 = 2.1 s.
    return (lastCrossing_ - firstCrossing_) / (crossings_ - 1);
}

std::optional<Extended> TMotionScan::DampingRatio() const {
    if (peaks_ < 2 || firstPeak_ <= 0 || lastPeak_ <= 0)
        return std::nullopt;
    // The logarithms of successive ratios add up to that of first over last, so the peaks between
    // are not needed: 8, 4, 2 give ln 4 / 2 = 0.693 and a ratio of about 0.110.
    const Extended decrement = std::log(firstPeak_ / lastPeak_) / (peaks_ - 1);
    return decrement / std::sqrt(4 * Pi * Pi + decrement * decrement);
}

void TMotionScan::Feed(Extended t, Extended d) {
    if (seen_ >= 1 && d2_ > 0 && d <= 0) {
        // From 3 at 1 s to -1 at 2 s the crossing is at 1 + 3 / 4 = 1.75 s. The divisor is
        // positive, since d2_ > 0 >= d.
        const Extended crossing = t2_ + (t - t2_) * d2_ / (d2_ - d);
        if (crossings_ == 0)
            firstCrossing_ = crossing;
        const Extended cycle = crossing - lastCrossing_;
        // The second crossing ends the first cycle, which sets both extremes; at the first one
        // `cycle` has no start and is not used.
        if (crossings_ == 1 || (crossings_ > 1 && cycle < shortestCycle_))
            shortestCycle_ = cycle;
        if (crossings_ == 1 || (crossings_ > 1 && cycle > longestCycle_))
            longestCycle_ = cycle;
        ++crossings_;
        lastCrossing_ = crossing;
    }
    // Strict before and loose after, so a flat top counts once: 2, 5, 5, 3 has its peak at the
    // first 5.
    if (seen_ >= 2 && d2_ > 0 && d1_ < d2_ && d2_ >= d) {
        // The vertex of the parabola through the three steps, in Newton's form about the middle.
        const Extended h1 = t2_ - t1_;
        const Extended h2 = t - t2_;
        const Extended curvature = ((d - d2_) / h2 - (d2_ - d1_) / h1) / (h1 + h2);
        // The slope at the middle step. Steps 2, 5, 4 one second apart give curvature -2, slope 1
        // and a peak of 5 + 1 / 8 = 5.125.
        const Extended slope = (d2_ - d1_) / h1 + curvature * h1;
        const Extended peak = curvature < 0 ? d2_ - slope * slope / (4 * curvature) : d2_;
        if (peaks_++ == 0)
            firstPeak_ = peak;
        lastPeak_ = peak;
    }
    t1_ = t2_;
    d1_ = d2_;
    t2_ = t;
    d2_ = d;
    if (seen_ < 2)
        ++seen_;
}

// The measured period and damping ratio of a record.

#include "lab/core/Measurements.h"

#include <cmath>

void TRunMeasures::Update(const TRunRecord& record) {
    if (record.Generation() != generation_) {
        generation_ = record.Generation();
        kept_ = 0;
        stable_ = TScan{};
    }
    for (; kept_ < record.Kept(); ++kept_)
        stable_.Feed(record[kept_].Time, record.DisplacementAt(kept_));
    now_ = stable_;
    if (record.HasTail())
        now_.Feed(record.Last().Time, record.DisplacementAt(record.Count() - 1));
}

std::optional<Extended> TRunMeasures::Period() const {
    if (now_.crossings < 2)
        return std::nullopt;
    return (now_.lastCrossing - now_.firstCrossing) / (now_.crossings - 1);
}

std::optional<Extended> TRunMeasures::DampingRatio() const {
    if (now_.peaks < 2 || now_.firstPeak <= 0 || now_.lastPeak <= 0)
        return std::nullopt;
    const Extended decrement = std::log(now_.firstPeak / now_.lastPeak) / (now_.peaks - 1);
    return decrement / std::sqrt(4 * Pi * Pi + decrement * decrement);
}

void TRunMeasures::TScan::Feed(Extended t, Extended d) {
    if (seen >= 1 && d2 > 0 && d <= 0) {
        const Extended crossing = t2 + (t - t2) * d2 / (d2 - d);
        if (crossings++ == 0)
            firstCrossing = crossing;
        lastCrossing = crossing;
    }
    if (seen >= 2 && d2 > 0 && d1 < d2 && d2 >= d) {
        // The vertex of the parabola through the three entries, in Newton's form about the middle.
        const Extended h1 = t2 - t1;
        const Extended h2 = t - t2;
        const Extended curvature = ((d - d2) / h2 - (d2 - d1) / h1) / (h1 + h2);
        const Extended slope = (d2 - d1) / h1 + curvature * h1;
        const Extended peak = curvature < 0 ? d2 - slope * slope / (4 * curvature) : d2;
        if (peaks++ == 0)
            firstPeak = peak;
        lastPeak = peak;
    }
    t1 = t2;
    d1 = d2;
    t2 = t;
    d2 = d;
    if (seen < 2)
        ++seen;
}

#pragma once
// What a record shows of the integrator: its period and its damping ratio, measured from the
// steps alone.
//
// Positions grow downward, so the weight crosses rest upward where the displacement from rest goes
// from below rest (> 0) to at or above it (<= 0), the same test at which the pull-only spring lets
// go. The measured period is the mean time between such crossings, each interpolated linearly
// between the two entries around it. The damping ratio comes from the successive lowest points
// (the peaks of the displacement below rest, refined by the parabola through the three entries
// around each): the mean logarithmic decrement d = ln(x_n / x_n+1) and zeta = d / sqrt(4 pi^2 + d^2).

#include "lab/core/RunRecord.h"
#include "vcl/core/Numbers.h"

#include <cstddef>
#include <optional>

class TRunMeasures {
public:
    // Reads the entries added since the last call; starts over when the record was begun anew or
    // thinned. Cheap to call at every drawn frame.
    void Update(const TRunRecord& record);

    int Crossings() const { return now_.crossings; }
    int Peaks() const { return now_.peaks; }
    // Once at least two crossings (peaks) exist.
    std::optional<Extended> Period() const;
    std::optional<Extended> DampingRatio() const;
    // The times of the first and the last upward crossing.
    Extended FirstCrossing() const { return now_.firstCrossing; }
    Extended LastCrossing() const { return now_.lastCrossing; }

private:
    struct TScan {
        void Feed(Extended time, Extended displacement);

        int seen = 0;            // entries fed, up to the two kept below
        Extended t1 = 0, d1 = 0; // the entry before the last
        Extended t2 = 0, d2 = 0; // the last entry
        int crossings = 0;
        Extended firstCrossing = 0, lastCrossing = 0;
        int peaks = 0;
        Extended firstPeak = 0, lastPeak = 0;
    };

    unsigned long long generation_ = 0;
    std::size_t kept_ = 0; // the record's grid entries already in stable_
    TScan stable_;         // the grid entries, which do not change until a thinning
    TScan now_;            // the same and the tail
};

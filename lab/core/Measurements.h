#pragma once
// What a record shows of the integrator: its period and its damping ratio, measured from the
// steps alone on their model time n × Δt (the record's StepTimeAt) by the motion scan
// (lab/core/MotionScan.h), kept up to date as the record grows.

#include "lab/core/MotionScan.h"
#include "lab/core/RunRecord.h"
#include "vcl/core/Numbers.h"

#include <cstddef>
#include <optional>

class TRunMeasures {
public:
    // Reads the entries added since the last call; starts over when the record was begun anew or
    // thinned. Cheap to call at every drawn frame.
    void Update(const TRunRecord& record);

    int Crossings() const { return now_.Crossings(); }
    int Peaks() const { return now_.Peaks(); }
    // Once at least two crossings (peaks) exist.
    std::optional<Extended> Period() const { return now_.Period(); }
    std::optional<Extended> DampingRatio() const { return now_.DampingRatio(); }
    // The times of the first and the last upward crossing.
    Extended FirstCrossing() const { return now_.FirstCrossing(); }
    Extended LastCrossing() const { return now_.LastCrossing(); }
    Extended ShortestCycle() const { return now_.ShortestCycle(); }
    Extended LongestCycle() const { return now_.LongestCycle(); }

private:
    unsigned long long generation_ = 0;
    std::size_t kept_ = 0; // the record's grid entries already in stable_
    TMotionScan stable_;   // the grid entries, which do not change until a thinning
    TMotionScan now_;      // the same and the tail
};

#pragma once
// What a sweep measures of one run, step by step as the run goes, in constant memory: the period
// and the damping ratio (the motion scan, on the step times n·Δt), the largest |displacement| and
// the drift of E', the integrator's conserved energy.
//
// A sweep thread runs this beside the model's step at every step, so it is written to stay cheap
// on the x87 unit that evaluates the extended right-hand sides: the per-step products' factors are
// held in the narrowest format that holds them exactly (halves of Singles and products of two
// Singles fit a double), only the three running sums are extended, and the motion scan, a call, is
// reached only at the few steps where a crossing or a peak can end.

#include "lab/core/MotionScan.h"
#include "lab/sweep/core/RunMeasurement.h"
#include "spring/core/Parameters.h"
#include "spring/core/RunStep.h"

#include <algorithm>
#include <cmath>
#include <limits>

class TRunMeter {
public:
    explicit TRunMeter(const TSpringParameters& p)
        : restOffset_(p.RestOffset), dt_(p.Dt), halfM_(0.5 * static_cast<double>(p.Mass)),
          halfK_(0.5 * static_cast<double>(p.SpringK)), halfKDt_(halfK_ * p.Dt),
          halfCDt_(0.5 * static_cast<double>(DampingCoefficient(p)) * p.Dt) {}

    void Feed(const TRunStep& step) {
        if (step.Index >= 1 && CanEndCrossingOrPeak(step.Pos))
            FeedScan(step);
        pos1_ = pos2_;
        pos2_ = step.Pos;
        lowest_ = std::max(lowest_, step.Pos);
        highest_ = std::min(highest_, step.Pos);
        // The first step moves with the start's zero acceleration and loses nothing.
        if (step.Index >= 2)
            lost_ += static_cast<Extended>(halfCDt_) * previousVel_ *
                     (static_cast<Extended>(previousVel_) + step.Vel);
        const Extended energy = ConservedEnergy(step.Pos, step.Vel);
        if (step.Index == 0)
            start_ = energy;
        const Extended drift = std::fabs(energy + lost_ - start_);
        if (!(drift <= drift_))
            drift_ = drift; // a NaN once met stays
        previousVel_ = step.Vel;
    }

    void Into(TRunMeasurement& m) const {
        m.Period = scan_.Period();
        m.DampingRatio = scan_.DampingRatio();
        m.MaxDisplacement = std::max(std::fabs(Displacement(lowest_)), std::fabs(Displacement(highest_)));
        m.EnergyDrift = drift_ / std::max(std::fabs(start_), 1e-30L); // one division, at the end
    }

private:
    // A crossing ends where the step before is below rest (d2 > 0) and this one is not (d <= 0); a
    // peak where d1 < d2 >= d with d2 > 0. On the stored Singles, the rest offset never negative
    // (gravity, mass and spring constant are not): the extended difference of a position and the
    // offset has the sign of the exact one; d1 < d2 needs pos1 < pos2, since rounding keeps the
    // order; and of two positions below rest the lower has the larger difference, strictly, since
    // their distance is at least a Single's spacing there, far above the difference's rounding, so
    // d <= d2 needs pos <= pos2. The scan itself decides on the differences; this only leaves out
    // steps where it would find nothing.
    bool CanEndCrossingOrPeak(Single pos) const {
        return pos2_ > restOffset_ && pos <= pos2_ && (pos <= restOffset_ || pos1_ < pos2_);
    }

    // The scan is handed the two steps before, as a scan of every step would hold them.
    [[gnu::noinline]] void FeedScan(const TRunStep& step) {
        scan_.Resume(step.Index >= 2 ? 2 : 1, Time(step.Index - 2), Displacement(pos1_), Time(step.Index - 1),
                     Displacement(pos2_));
        scan_.Feed(Time(step.Index), Displacement(step.Pos));
    }

    // E' = 1/2 m v^2 + 1/2 k y^2 - 1/2 k dt y v, with the roundings of the products written out.
    Extended ConservedEnergy(Single pos, Single vel) const {
        const Extended v = vel;
        const Extended y = Displacement(pos);
        return static_cast<Extended>(halfM_) * v * v + static_cast<Extended>(halfK_) * y * y -
               static_cast<Extended>(halfKDt_) * y * v;
    }

    Extended Time(long long index) const { return static_cast<Extended>(index) * dt_; }
    Extended Displacement(Single pos) const { return static_cast<Extended>(pos) - restOffset_; }

    Single restOffset_;
    Single dt_;
    double halfM_, halfK_; // 1/2 m and 1/2 k, exact
    double halfKDt_;       // 1/2 k dt, exact: 48 bits of two Singles' mantissas
    double halfCDt_;       // 1/2 c dt, as exact
    TMotionScan scan_;
    Single pos1_ = 0, pos2_ = 0; // the positions of the two steps before
    // The largest |displacement| is that of the lowest or the highest position: rounding keeps
    // the order of the differences.
    Single lowest_ = -std::numeric_limits<Single>::infinity();
    Single highest_ = std::numeric_limits<Single>::infinity();
    Extended lost_ = 0;  // the loss to damping so far
    Extended start_ = 0; // E' of step 0
    Extended drift_ = 0; // the largest |E' + lost - E'0| so far
    Single previousVel_ = 0;
};

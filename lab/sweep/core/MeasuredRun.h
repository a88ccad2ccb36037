#pragma once
// One run of a sweep or of the command line: the run that Start makes with the same values (the
// configuration's checks, the rest offset, the drawing scale on the window's spring panel, the
// model's own step loop and its rest and top-edge ends), stopped at a limit or by a cancel flag,
// with what is measured of it as it goes, in constant memory.

#include "lab/core/Energy.h"
#include "lab/core/MotionScan.h"
#include "lab/sweep/core/RunLimit.h"
#include "spring/core/ConfigureChecks.h"
#include "spring/core/DrawingScale.h"
#include "spring/core/Periods.h"
#include "spring/core/RunWithoutPanel.h"
#include "spring/core/WindowPanel.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

enum class TEndReason {
    Rest,      // the weight came to rest
    TopEdge,   // it would have been drawn above the panel
    Limit,     // the run's limit stopped it
    Fault,     // a numeric fault ended it (Message)
    Refused,   // the configuration refused the values (Message)
    Cancelled, // the sweep was cancelled before or during it
};

// The word of an end reason as the sweep's table writes it.
const char* EndReasonWord(TEndReason reason);

// A run is cancelled at most this many steps after its flag is raised.
inline constexpr long long CancelCheckSteps = 1 << 16;

struct TRunMeasurement {
    TEndReason End = TEndReason::Cancelled;
    std::string Message;          // of a fault or a refusal
    TRunStep Last;                // the state the end row shows
    TSpringParameters Parameters; // with the rest offset derived, once configured
    std::optional<Extended> Period;
    std::optional<Extended> DampingRatio;
    Extended MaxDisplacement = 0;       // the largest |x| from rest
    std::optional<Extended> TimeToRest; // n·Δt of the step that rested
    Extended EnergyDrift = 0;           // the largest |E' + lost - E'0| / max(|E'0|, 1e-30)
};

// Streams the steps of one run into the measurement. The motion scan is fed only the steps where
// it can find a crossing or a peak, with the two steps before each: both need the step before
// below rest (d2 > 0) and this one no lower (d <= d2). On the stored Singles that is pos2 > rest
// and pos <= pos2, since the extended difference of two Singles keeps their order and the sign of
// the difference. The largest |displacement| is that of the lowest or the highest position, for
// the same reason.
class TRunMeter {
public:
    explicit TRunMeter(const TSpringParameters& parameters)
        : restOffset_(parameters.RestOffset), dt_(parameters.Dt), energy_(parameters),
          loss_(DampingCoefficient(parameters), parameters.Dt) {}

    void Feed(const TRunStep& step) {
        if (step.Index >= 1 && pos2_ > restOffset_ && step.Pos <= pos2_) {
            scan_.Resume(step.Index >= 2 ? 2 : 1, Time(step.Index - 2), Displacement(pos1_),
                         Time(step.Index - 1), Displacement(pos2_));
            scan_.Feed(Time(step.Index), Displacement(step.Pos));
        }
        pos1_ = pos2_;
        pos2_ = step.Pos;
        lowest_ = std::max(lowest_, step.Pos);
        highest_ = std::min(highest_, step.Pos);
        // The first step moves with the start's zero acceleration and loses nothing.
        if (step.Index >= 2)
            lost_ += loss_(previousVel_, step.Vel);
        const Extended energy = energy_(step.Pos, step.Vel);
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
    Extended Time(long long index) const { return static_cast<Extended>(index) * dt_; }
    Extended Displacement(Single pos) const { return static_cast<Extended>(pos) - restOffset_; }

    Single restOffset_;
    Extended dt_;
    TConservedEnergy energy_;
    TStepLoss loss_;
    TMotionScan scan_;
    Single pos1_ = 0, pos2_ = 0; // the positions of the two steps before
    Single lowest_ = -std::numeric_limits<Single>::infinity();
    Single highest_ = std::numeric_limits<Single>::infinity();
    Extended lost_ = 0;
    Extended start_ = 0;
    Extended drift_ = 0; // the largest |E' + lost - E'0| so far
    Single previousVel_ = 0;
};

// Runs `parameters` (their rest offset derived here) as Start would, handing every step to
// `onStep` as well. Every fault is caught and ends the run with its message.
template <class OnStep>
TRunMeasurement MeasureRun(TSpringParameters parameters, const TRunLimit& limit,
                           const std::atomic<bool>* cancel, OnStep&& onStep) {
    TRunMeasurement m;
    const TSpringParameters& p = parameters;
    if (const char* refusal = ConfigureRefusal(p.SpringK, p.Mass, p.Damping, p.Gravity)) {
        m.End = TEndReason::Refused;
        m.Message = refusal;
        return m;
    }
    try {
        parameters = WithRestOffset(parameters);
        m.Parameters = parameters;
        const TPanelEdge panel{DrawingScale(parameters, SpringPanelHeight), SpringPanelHeight};
        const long long lastStep = LimitSteps(limit, parameters);
        TRunMeter meter(parameters);
        bool limited = false;
        bool cancelled = false;
        try {
            const TRunResult result = RunWithoutPanel(parameters, panel, [&](const TRunStep& step) {
                meter.Feed(step);
                onStep(step);
                if (step.Index >= lastStep)
                    return !(limited = true);
                if (step.Index % CancelCheckSteps == 0 && cancel && cancel->load(std::memory_order_relaxed))
                    return !(cancelled = true);
                return true;
            });
            m.Last = result.Last;
            m.End = result.End == TRunEnd::Rest      ? TEndReason::Rest
                    : result.End == TRunEnd::TopEdge ? TEndReason::TopEdge
                    : cancelled                      ? TEndReason::Cancelled
                                                     : TEndReason::Limit;
            if (m.End == TEndReason::Rest)
                m.TimeToRest = static_cast<Extended>(result.Last.Index) * parameters.Dt;
        } catch (...) {
            meter.Into(m);
            throw;
        }
        meter.Into(m);
    } catch (const Exception& error) {
        m.End = TEndReason::Fault;
        m.Message = error.Message();
    }
    return m;
}

inline TRunMeasurement MeasureRun(const TSpringParameters& parameters, const TRunLimit& limit,
                                  const std::atomic<bool>* cancel = nullptr) {
    return MeasureRun(parameters, limit, cancel, [](const TRunStep&) {});
}

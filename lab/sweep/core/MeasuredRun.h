#pragma once
// One run of a sweep or of the command line: the run that Start makes with the same values (the
// configuration's checks, the rest offset, the drawing scale on the window's spring panel, the
// model's own step loop and its rest and top-edge ends), stopped at a limit or by a cancel flag,
// with what is measured of it as it goes, in constant memory.

#include "lab/sweep/core/RunLimit.h"
#include "lab/sweep/core/RunMeasurement.h"
#include "lab/sweep/core/RunMeter.h"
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

#pragma once
// A run's steps without the spring or the window, from the model's own run without a panel, so
// the lab's record can be fed as the run feeds it. No top-edge test: there is no panel here.

#include "lab/core/RunRecord.h"
#include "spring/core/RunWithoutPanel.h"
#include "tests/support/StartUpParameters.h"
#include "vcl/core/Numbers.h"

#include <functional>
#include <optional>

namespace labtest {

// The start-up values of the window (push/pull, not constrained) at time increment dt.
inline TSpringParameters StartUp(Single dt = 0.1f) {
    TSpringParameters p = StartUpParameters();
    p.Dt = dt;
    return p;
}

// Feeds step 0 and then every step until the weight is at rest or maxSteps steps were taken.
// Returns the number of steps taken after step 0.
inline long long Replay(const TSpringParameters& p, long long maxSteps,
                        const std::function<void(const TRunStep&)>& sink) {
    return RunWithoutPanel(p, std::nullopt,
                           [&](const TRunStep& step) {
                               sink(step);
                               return step.Index < maxSteps;
                           })
        .Last.Index;
}

// A whole replayed run in a fresh record.
inline void Record(TRunRecord& record, const TSpringParameters& p, long long maxSteps) {
    record.Begin(p);
    Replay(p, maxSteps, [&](const TRunStep& step) { record.Add(step); });
    record.End();
}

} // namespace labtest

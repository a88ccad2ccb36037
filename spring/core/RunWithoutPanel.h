#pragma once
// A run without a panel or a window: the steps that TSpring::Run takes from the start that a
// configuration leaves, the same Singles to the last bit, for sweeps, the command line and tests.

#include "spring/core/Parameters.h"
#include "spring/core/RunStep.h"
#include "spring/core/Step.h"
#include "spring/core/Thresholds.h"
#include "spring/core/TopEdge.h"

#include <optional>

enum class TRunEnd {
    Rest,    // the weight came to rest
    TopEdge, // a drawn frame would have shown the weight above the panel
    Stopped, // the caller stopped it
};

// The panel whose top edge ends a run: its height and the drawing scale on it.
struct TPanelEdge {
    Single Scale = 0;
    Integer Height = 0;
};

struct TRunResult {
    TRunEnd End = TRunEnd::Rest;
    TRunStep Last; // the state the end row shows
};

// Hands step 0 and then every step, in order, to `onStep`, which answers whether the run goes on.
// A run ends at rest, at the panel's top edge where one is given (that step still handed over),
// or after a step whose answer was false.
template <class OnStep>
TRunResult RunWithoutPanel(const TSpringParameters& parameters, const std::optional<TPanelEdge>& panel,
                           OnStep&& onStep) {
    const TRunConstants run = RunConstantsOf(parameters);
    TRunStep step{0, 0, StartPosition(parameters), parameters.V0, 0, false};
    if (!onStep(static_cast<const TRunStep&>(step)))
        return {TRunEnd::Stopped, step};
    while (!AtRest(step.Pos, run.RestOffset, step.Vel, step.Accel)) {
        Step(run, step.Pos, step.Vel, step.Accel);
        step.Time = NextTime(run, step.Time);
        step.Drawn = IsDrawnFrame(step.Vel, step.Accel);
        ++step.Index;
        const bool goOn = onStep(static_cast<const TRunStep&>(step));
        if (step.Drawn && panel && AboveTopEdge(step.Pos, panel->Scale, panel->Height))
            return {TRunEnd::TopEdge, step};
        if (!goOn)
            return {TRunEnd::Stopped, step};
    }
    return {TRunEnd::Rest, step};
}

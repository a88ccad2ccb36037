/*
 * Repeats one run of a sweep through MeasureRun and passes each step it reports to a run history.
 * Refused values and a failing rest offset return early, before anything is measured. The history
 * is opened at the first step and closed with the measured end reason.
 */
#include "lab/sweep/core/SweepRunRecord.h"

#include "lab/sweep/core/MeasuredRun.h"

bool RecordSweepRun(TRunHistory& history, const TSweepPlan& plan, Single value) {
    const TSpringParameters parameters = SweepRunParameters(plan, value);
    const TSpringParameters& p = parameters;
    if (ConfigureRefusal(p.SpringK, p.Mass, p.Damping, p.Gravity) != nullptr)
        return false;
    TSpringParameters configured;
    try {
        configured = WithRestOffset(parameters);
    } catch (const Exception&) {
        return false;
    }
    bool begun = false;
    const TRunMeasurement run = MeasureRun(parameters, plan.Limit, nullptr, [&](const TRunStep& step) {
        if (!begun) {
            history.Begin(configured);
            begun = true;
        }
        history.Add(step);
    });
    if (!begun)
        return false;
    TRunEnding ending;
    // A fault also maps to Stopped here; the Faulted flag and the message set below tell it apart.
    ending.End = run.End == TEndReason::TopEdge ? TRunEnd::TopEdge
                 : run.End == TEndReason::Rest  ? TRunEnd::Rest
                                                : TRunEnd::Stopped; // by the sweep's limit
    ending.Faulted = run.End == TEndReason::Fault;
    ending.Fault = run.Message;
    history.End(ending);
    return true;
}

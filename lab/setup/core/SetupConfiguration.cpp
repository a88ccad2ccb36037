// The spring's own checks and the arithmetic of its configuration, on a setup's values.

#include "lab/setup/core/SetupCheck.h"
#include "spring/core/ConfigureChecks.h"
#include "spring/core/DrawingScale.h"
#include "spring/core/Parameters.h"

namespace {

int LineOf(const TSetup& setup, const char* key) {
    const auto found = setup.Lines.find(key);
    return found == setup.Lines.end() ? 0 : found->second;
}

} // namespace

void CheckConfiguration(const TSetupValues& v, Integer panelHeight, const TSetup& setup,
                        std::vector<TSetupProblem>& problems) {
    auto problem = [&](const char* key, const std::string& text) {
        problems.push_back({key, LineOf(setup, key), text});
    };
    // The spring's own checks, one at a time (the others given values they pass), so that every
    // one that fails is named with its key.
    bool accepted = true;
    auto check = [&](const char* key, const char* refusal) {
        if (refusal != nullptr) {
            problem(key, refusal);
            accepted = false;
        }
    };
    check(!(v.Mass > 0) ? MassKey : SpringKKey, ConfigureRefusal(v.SpringK, v.Mass, 0, 0));
    check(DampingKey, ConfigureRefusal(1, 1, v.Damping, 0));
    check(GravityKey, ConfigureRefusal(1, 1, 0, v.Gravity));
    if (!accepted)
        return;

    TSpringParameters p;
    p.V0 = v.V0;
    p.X0 = v.X0;
    p.Damping = v.Damping;
    p.SpringK = v.SpringK;
    p.Mass = v.Mass;
    p.Gravity = v.Gravity;
    p.Dt = v.Dt;
    p.SpringType = v.SpringType;
    try {
        p.RestOffset = RestOffsetOf(p.Gravity, p.Mass, p.SpringK);
    } catch (const Exception& error) {
        problem(GravityKey, "the rest position gravity x mass / spring constant: " + error.Message());
        return;
    }
    // Opening sets the displacement before the weight position, and the displacement's field
    // configures with the weight displaced: that start is worked out whatever the file says, and
    // then the file's own.
    for (const bool constrained : {true, false}) {
        if (!constrained && v.Displaced)
            break; // the file's start is the displaced one, worked out already
        p.Constrained = constrained;
        const char* start = constrained ? "the displaced start" : "the start at rest";
        try {
            (void)StartPosition(p);
        } catch (const Exception& error) {
            problem(X0Key, std::string(start) + ": " + error.Message());
            return;
        }
        try {
            (void)DrawingScale(p, panelHeight);
        } catch (const Exception& error) {
            problem(StartKey, std::string("the drawing scale of ") + start + ": " + error.Message());
            return;
        }
    }
}

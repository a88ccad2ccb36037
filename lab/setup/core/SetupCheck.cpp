/*
 * Turns a setup's texts into the values the window would hold and collects what is wrong.
 * CheckSetup converts all seven numbers even after a failure, so that one pass reports every bad
 * one, and goes on to CheckConfiguration only if none of this added a problem.
 */
#include "lab/setup/core/SetupCheck.h"

#include "spring/core/TimeIncrement.h"
#include "vcl/core/Text.h"

#include <algorithm>

namespace {

// 0 stands for a key without a known line; Describe then names no line.
int LineOf(const TSetup& setup, const char* key) {
    const auto found = setup.Lines.find(key);
    return found == setup.Lines.end() ? 0 : found->second;
}

// The field's conversion: its messages are the problems.
bool Convert(const TSetup& setup, const char* key, const std::string& number, Single& into,
             std::vector<TSetupProblem>& problems) {
    try {
        into = ToSingle(StrToFloat(FieldText(number)));
        return true;
    } catch (const Exception& error) {
        problems.push_back({key, LineOf(setup, key), error.Message()});
        return false;
    }
}

} // namespace

std::string FieldText(const std::string& number) {
    std::string text = number;
    std::replace(text.begin(), text.end(), '.', DecimalSeparator());
    return text;
}

TSetupValues CheckSetup(const TSetup& setup, Integer panelHeight, std::vector<TSetupProblem>& problems) {
    TSetupValues v;
    v.Displaced = setup.Displaced;
    v.SpringType = setup.SpringType;
    v.ScaleItem = setup.ScaleItem;
    v.Detail = setup.Detail;

    const std::size_t before = problems.size();
    Convert(setup, V0Key, setup.V0, v.V0, problems);
    Convert(setup, DampingKey, setup.Damping, v.Damping, problems);
    Convert(setup, SpringKKey, setup.SpringK, v.SpringK, problems);
    Convert(setup, MassKey, setup.Mass, v.Mass, problems);
    Convert(setup, GravityKey, setup.Gravity, v.Gravity, problems);
    Convert(setup, X0Key, setup.X0, v.X0, problems);
    // The range is tested only on a converted number; Dt keeps it unrounded beside TimeInc.
    if (Convert(setup, DtKey, setup.Dt, v.Dt, problems)) {
        if (TimeIncrementInRange(v.Dt))
            v.TimeInc = RoundedTimeIncrement(v.Dt);
        else
            problems.push_back({DtKey, LineOf(setup, DtKey), TimeIncrementRangeMessage});
    }
    // A number that failed is still 0 and would cause misleading faults in the arithmetic;
    // comparing with `before` ignores problems the caller's list already held.
    if (problems.size() == before)
        CheckConfiguration(v, panelHeight, setup, problems);
    return v;
}

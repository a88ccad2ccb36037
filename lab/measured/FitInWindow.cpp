/*
 * Turns a fitted model start into a setup written as decimal text and hands it to the setup's own
 * check-and-apply step. SetupOfFit builds the text and copies gravity, time scale and detail from
 * the window; UseFitInWindow applies it and raises the first problem reported.
 */
#include "lab/measured/FitInWindow.h"

#include "lab/measured/core/MeasuredErrors.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"
#include "vcl/core/Text.h"

#include <algorithm>

namespace {

constexpr int TypedDigits = 4;
constexpr Integer PushPullItem = 1;

// A setup's number: '.' as the decimal mark, whatever the locale.
std::string Number(double value) {
    return SignificantText(value, TypedDigits, '.');
}

} // namespace

TSetup SetupOfFit(const TModelStart& start, double mass, const TSetupControls& window) {
    TSetup setup;
    setup.SpringK = Number(start.springK);
    setup.Mass = Number(mass);
    setup.Damping = Number(start.damping);
    setup.V0 = Number(start.v0);
    setup.Dt = Number(start.timeInc);
    setup.X0 = Number(start.x0);
    setup.Gravity = window.Gravity->Text();
    // The field may hold the locale's decimal mark while a setup uses '.': under a comma locale
    // "9,81" becomes "9.81".
    std::replace(setup.Gravity.begin(), setup.Gravity.end(), DecimalSeparator(), '.');
    setup.Displaced = true;
    setup.SpringType = PushPullItem;
    setup.ScaleItem = window.TimeScale->ItemIndex();
    setup.Detail = window.Detail->Checked();
    return setup;
}

void UseFitInWindow(const TSetupControls& window, const TModelStart& start, double mass) {
    const std::vector<TSetupProblem> problems = CheckAndApplySetup(window, SetupOfFit(start, mass, window));
    if (!problems.empty())
        throw EMeasuredData("The fit cannot be set in the main window: " + Describe(problems.front()));
}

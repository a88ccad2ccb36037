/*
 * Carries a setup between the window's controls and plain values. WindowValues reads the controls;
 * ApplySetup writes them and checks nothing itself, so its callers check first. CheckAndApplySetup
 * keeps that order: CheckSetup judges the setup alone, CheckTheWay adds the spring's present state
 * only when nothing was found, and the controls are touched only when the list is still empty.
 */
#include "lab/setup/SetupControls.h"

#include "spring/Spring.h"
#include "spring/core/Parameters.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"
#include "vcl/core/Text.h"

namespace {

Single FieldNumber(const TEdit* edit) {
    return ToSingle(StrToFloat(edit->Text()));
}

// Selects an item as a click does; a click on the item already selected runs the handler too.
void ClickItem(TRadioGroup* group, Integer item, bool evenIfSelected) {
    if (group->ItemIndex() != item)
        group->SetItemIndex(item);
    else if (evenIfSelected && group->OnClick)
        group->OnClick(group);
}

} // namespace

TSetupValues WindowValues(const TSetupControls& c) {
    TSetupValues v;
    v.V0 = FieldNumber(c.V0);
    v.X0 = FieldNumber(c.X0);
    v.Damping = FieldNumber(c.Damping);
    v.SpringK = FieldNumber(c.SpringK);
    v.Mass = FieldNumber(c.Mass);
    v.Gravity = FieldNumber(c.Gravity);
    // The field's own number goes to Dt; TimeInc, the rounded one, stays 0 here.
    v.Dt = FieldNumber(c.TimeInc);
    v.Displaced = c.Start->ItemIndex() == 1;
    v.SpringType = c.SpringType->ItemIndex();
    v.ScaleItem = c.TimeScale->ItemIndex();
    v.Detail = c.Detail->Checked();
    return v;
}

void ApplySetup(const TSetupControls& c, const TSetup& s) {
    c.SpringK->SetText(FieldText(s.SpringK));
    c.Mass->SetText(FieldText(s.Mass));
    c.Gravity->SetText(FieldText(s.Gravity));
    c.Damping->SetText(FieldText(s.Damping));
    c.V0->SetText(FieldText(s.V0));
    c.TimeInc->SetText(FieldText(s.Dt));
    // Setting the text moves no focus, so the exit handler is called by hand.
    if (c.TimeInc->OnExit)
        c.TimeInc->OnExit(c.TimeInc);
    ClickItem(c.SpringType, s.SpringType, false);
    ClickItem(c.TimeScale, s.ScaleItem, false);
    c.Detail->SetChecked(s.Detail);
    c.X0->SetText(FieldText(s.X0));
    // With item 1 already selected and a displaced setup the index would not change, so OnClick is
    // called directly, after X0 has its new text.
    ClickItem(c.Start, s.Displaced ? 1 : 0, true);
}

bool SetupControlsUsable(const TSetupControls& c) {
    for (const TControl* control = c.Parameters; control != nullptr; control = control->Parent())
        if (!control->Enabled())
            return false;
    return true;
}

void CheckTheWay(const TSetupControls& c, const TSetupValues& v, std::vector<TSetupProblem>& problems) {
    const TSpring& spring = *c.Spring;
    if (spring.Constrained)
        return; // the redraws at rest draw nothing then
    // The spring constant's redraw takes the present gravity and mass, the mass's the present
    // gravity; from the gravity on, the new values alone, which the setup's checks covered.
    const std::pair<const char*, std::pair<Single, Single>> steps[] = {
        {SpringKKey, {spring.Gravity, spring.Mass}}, {MassKey, {spring.Gravity, v.Mass}}};
    // The pairs follow ApplySetup's order, k before mass before gravity, and must change with it:
    // going from gravity 10, mass 1 to gravity 20, mass 2 tries (10, 1), then (10, 2), both with
    // the new k.
    for (const auto& [key, gm] : steps) {
        try {
            (void)RestOffsetOf(gm.first, gm.second, v.SpringK);
        } catch (const Exception& error) {
            problems.push_back(
                {key, 0, "the redraw at rest with the window's present gravity: " + error.Message()});
            return;
        }
    }
}

std::vector<TSetupProblem> CheckAndApplySetup(const TSetupControls& c, const TSetup& setup) {
    std::vector<TSetupProblem> problems;
    const TSetupValues values = CheckSetup(setup, c.Spring->Height(), problems);
    if (problems.empty())
        CheckTheWay(c, values, problems);
    if (problems.empty())
        ApplySetup(c, setup);
    return problems;
}

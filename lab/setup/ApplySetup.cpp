#include "lab/setup/SetupControls.h"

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
    if (c.TimeInc->OnExit)
        c.TimeInc->OnExit(c.TimeInc);
    ClickItem(c.SpringType, s.SpringType, false);
    ClickItem(c.TimeScale, s.ScaleItem, false);
    c.Detail->SetChecked(s.Detail);
    c.X0->SetText(FieldText(s.X0));
    ClickItem(c.Start, s.Displaced ? 1 : 0, true);
}

bool SetupControlsUsable(const TSetupControls& c) {
    for (const TControl* control = c.Parameters; control != nullptr; control = control->Parent())
        if (!control->Enabled())
            return false;
    return true;
}

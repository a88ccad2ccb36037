/*
 * Builds a run setup from the window: number fields are checked, then passed on as text; choices
 * become indexes or flags.
 */
#include "app/FormSetup.h"

#include "lab/sweep/core/SetupKeys.h"
#include "vcl/core/Numbers.h"
#include "vcl/core/Text.h"
#include "window/U_Wobblix2.h"

#include <utility>

TRunSetup FormSetup(const TForm1& form) {
    TRunSetup setup;
    // Row order picks the message: if V0 and Mass are both bad, V0's is thrown.
    const std::pair<TSetupKey, const TEdit*> fields[] = {
        {TSetupKey::V0, form.V0Edt},        {TSetupKey::X0, form.X0Edt},
        {TSetupKey::Damping, form.DampEdt}, {TSetupKey::K, form.SpringEdt},
        {TSetupKey::Mass, form.MassEdt},    {TSetupKey::Gravity, form.GravityEdt},
        {TSetupKey::Dt, form.TimeIncEdt}};
    for (const auto& [key, edit] : fields) {
        const std::string text = edit->Text();
        (void)ToSingle(StrToFloat(text)); // the field's own conversion and its message
        // The setup gets the typed text, not the converted Single.
        SetSetupValue(setup, key, text);
    }
    // Any index but 1 gives false.
    setup.Parameters.Constrained = form.ConstraintRgrp->ItemIndex() == 1;
    setup.Parameters.SpringType = form.TypeRgrp->ItemIndex();
    setup.TimeScaleIndex = form.TimeScaleGrp->ItemIndex();
    setup.DetailRows = form.Displaybox->Checked();
    return setup;
}

/*
 * Carries a fit's start values into the main window's fields: ModelTexts rounds them to text, and
 * TypeModelStart sets that text field by field. Handlers run on the way, so each step acts on the
 * fields set before it.
 */
#include "lab/measured/ModelFields.h"

#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"
#include "vcl/core/Text.h"

namespace {

constexpr int TypedDigits = 4;
constexpr Integer PushPullItem = 1;

std::string Typed(double value) {
    return SignificantText(value, TypedDigits, DecimalSeparator());
}

} // namespace

bool ModelFieldsUsable(const TModelFields& f) {
    // The casts give the edits and the radio groups one element type for the list. A null field is
    // caught before it is asked.
    for (const TControl* control :
         {static_cast<TControl*>(f.V0), static_cast<TControl*>(f.Damping), static_cast<TControl*>(f.SpringK),
          static_cast<TControl*>(f.Mass), static_cast<TControl*>(f.TimeInc), static_cast<TControl*>(f.X0),
          static_cast<TControl*>(f.Start), static_cast<TControl*>(f.SpringType)})
        if (control == nullptr || !control->Usable())
            return false;
    return true;
}

TModelTexts ModelTexts(const TModelStart& start, double mass) {
    return TModelTexts{Typed(start.springK), Typed(mass),          Typed(start.damping),
                       Typed(start.v0),      Typed(start.timeInc), Typed(start.x0)};
}

void TypeModelStart(const TModelFields& f, const TModelTexts& texts) {
    f.SpringK->SetText(texts.SpringK);
    f.Mass->SetText(texts.Mass);
    f.Damping->SetText(texts.Damping);
    f.V0->SetText(texts.V0);
    f.TimeInc->SetText(texts.TimeInc);
    // Setting the text does not leave the field, so its exit handler, if any, is called here.
    if (f.TimeInc->OnExit)
        f.TimeInc->OnExit(f.TimeInc);
    if (f.SpringType->ItemIndex() != PushPullItem)
        f.SpringType->SetItemIndex(PushPullItem);
    // The displacement's change handler selects the displaced start and sets the spring up.
    f.X0->SetText(texts.X0);
}

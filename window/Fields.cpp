// The parameter fields: the key filter that lets only a signed decimal number be typed, the rule
// that a field is never left empty, and the change handlers that copy edits into the spring.

#include "vcl/Services.h"
#include "vcl/core/Text.h"
#include "window/U_Wobblix2.h"

#include <string>
#include <utility>

namespace {

constexpr char32_t Backspace = 8;

bool IsLoneMinus(const TEdit* edit) {
    return edit->Text() == "-";
}

} // namespace

void TForm1::EdtKeyPress(TObject* Sender, char32_t& Key) {
    auto* edit = dynamic_cast<TEdit*>(Sender);
    if (edit == nullptr)
        return;
    if (Key == Backspace || (Key >= U'0' && Key <= U'9'))
        return;

    const char separator = DecimalSeparator();
    const char32_t separatorKey = static_cast<unsigned char>(separator);
    if (Key == U',' || Key == U'.')
        Key = separatorKey;

    // The whole text counts, a selected part that the key would replace included.
    const std::string text = edit->Text();
    if (Key == separatorKey && text.find(separator) == std::string::npos)
        return;
    if (Key == U'-' && edit->SelStart() == 0 && text.find('-') == std::string::npos)
        return;

    Key = 0;
    MessageBeep(0);
}

void TForm1::EdtKeyUp(TObject* Sender, Word&, TShiftState) {
    auto* edit = dynamic_cast<TEdit*>(Sender);
    if (edit != nullptr && edit->Text().empty())
        edit->SetText("0");
}

// A lone "-" is a negative number being begun: it changes nothing yet.

void TForm1::V0EdtChange(TObject*) {
    if (IsLoneMinus(V0Edt))
        return;
    Spring->V0 = FieldValue(V0Edt);
}

void TForm1::DampEdtChange(TObject*) {
    if (IsLoneMinus(DampEdt))
        return;
    const Single v = FieldValue(DampEdt);
    Spring->Damping = v;
    if (v >= 0 && v <= 1 && Spring->SpringK > 0)
        Spring->ShowRest();
}

void TForm1::SpringEdtChange(TObject*) {
    if (IsLoneMinus(SpringEdt))
        return;
    const Single v = FieldValue(SpringEdt);
    Spring->SpringK = v;
    if (v > 0)
        Spring->ShowRest();
}

void TForm1::MassEdtChange(TObject*) {
    if (IsLoneMinus(MassEdt))
        return;
    Spring->Mass = FieldValue(MassEdt);
    Spring->ShowRest(); // divides by the spring constant without testing it
}

void TForm1::GravityEdtChange(TObject*) {
    if (IsLoneMinus(GravityEdt))
        return;
    const Single v = FieldValue(GravityEdt);
    Spring->Gravity = v;
    if (v > 0)
        Spring->ShowRest();
}

void TForm1::X0EdtChange(TObject* Sender) {
    if (ConstraintRgrp->ItemIndex() != 1) {
        // A new selection runs the group's click handler. It runs here rather than inside the
        // group, whose event dispatch would report an error and go on: an error in its setup
        // ends this handler as well, with one error box.
        const TNotifyEvent click = std::exchange(ConstraintRgrp->OnClick, nullptr);
        ConstraintRgrp->SetItemIndex(1);
        ConstraintRgrp->OnClick = click;
        ConstraintRgrpClick(ConstraintRgrp);
    }
    if (!IsLoneMinus(X0Edt))
        ConstraintRgrpClick(Sender);
}

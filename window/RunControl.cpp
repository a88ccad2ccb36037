// Run control: reading the fields into the spring, the running and the idle look, Stop, the
// radio groups and the time base.

#include "spring/core/TimeIncrement.h"
#include "vcl/Dialogs.h"
#include "vcl/core/Text.h"
#include "window/U_Wobblix2.h"

#include <cmath>
#include <string>

namespace {

Integer FrameDelayOf(Single timeScale, Single timeInc) {
    return static_cast<Integer>(Trunc(1000.0L * timeScale * timeInc));
}

} // namespace

Single TForm1::FieldValue(const TEdit* edit) {
    return ToSingle(StrToFloat(edit->Text()));
}

bool TForm1::SetupSpring() {
    TypeRgrpClick(this);
    FrameDelay = FrameDelayOf(TimeScale, TimeInc);

    // One statement each: the first field that is no number is the one reported.
    const Single v0 = FieldValue(V0Edt);
    const Single x0 = FieldValue(X0Edt);
    const Single damping = FieldValue(DampEdt);
    const Single springK = FieldValue(SpringEdt);
    const Single mass = FieldValue(MassEdt);
    const Single gravity = FieldValue(GravityEdt);
    const Single dt = FieldValue(TimeIncEdt);

    return Spring->Configure(ConstraintRgrp->ItemIndex() == 1, StandardCoilCount, v0, x0, damping, springK,
                             mass, gravity, dt, StandardPointSpacing, FrameDelay, StandardCoilColor);
}

void TForm1::StartBtnClick(TObject*) {
    // A click that waited in the queue during the setup's message handling would otherwise start a
    // second run nested inside this one.
    if (starting_)
        return;
    starting_ = true;
    bool running = false;
    try {
        if (SetupSpring()) {
            running = true;
            Panel2->SetEnabled(false);
            Panel2->SendToBack(); // uncovers Stop
            StopBtn->SetFocus();  // Space or Return stops the run, however it was started
            SetCursor(crHourGlass);

            Memo3->Lines().Clear();
            const Single f = ToSingle(Sqrt(Divide(Spring->SpringK, Spring->Mass)) / (2 * Pi));
            // "Freg" and "sec.c" are kept on purpose.
            Memo3->Lines().Add("Osc. Freg: " + FormatFixed(f, 6, 2) + " Hz");
            Memo3->Lines().Add("Period: " + FormatFixed(Divide(1.0L, f), 5, 1) + " sec.c");

            Spring->Run();
            ShowIdleLook();
        }
    } catch (...) {
        // An error that ends the run leaves the window usable; the error box reports it afterwards.
        starting_ = false;
        if (running)
            ShowIdleLook();
        throw;
    }
    starting_ = false;
}

void TForm1::ShowIdleLook() {
    SetCursor(crDefault);
    Panel2->SetEnabled(true);
    Panel2->BringToFront(); // covers Stop
    StartBtn->SetFocus();
}

void TForm1::StopBtnClick(TObject*) {
    Panel2->SetEnabled(true);
    Panel2->BringToFront();
    Spring->RequestStop();
}

void TForm1::ConstraintRgrpClick(TObject*) {
    Spring->Constrained = ConstraintRgrp->ItemIndex() == 1; // holds even when the setup is rejected
    SetupSpring();
}

void TForm1::TypeRgrpClick(TObject*) {
    Spring->SpringType = TypeRgrp->ItemIndex();
}

void TForm1::TimeScaleGrpClick(TObject*) {
    const Extended power = static_cast<Extended>(Round(std::ldexp(1.0L, TimeScaleGrp->ItemIndex())));
    TimeScale = ToSingle(1.0L / power);
    FrameDelay = FrameDelayOf(TimeScale, TimeInc);
}

void TForm1::TimeIncEdtExit(TObject*) {
    const std::string outOfRange = TimeIncrementRangeMessage;
    std::string message;
    Single v = 0;
    try {
        v = FieldValue(TimeIncEdt); // an overflow is not caught: it ends here, nothing changed
    } catch (const EConvertError&) {
        message = outOfRange;
    }
    if (message.empty() && !TimeIncrementInRange(v))
        message = outOfRange;

    if (!message.empty())
        ShowMessage(message);
    else
        TimeInc = RoundedTimeIncrement(v);
    TimeIncEdt->SetText(FormatFixed(TimeInc, 5, 2));
}

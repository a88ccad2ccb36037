// The window's globals (Form1, FrameDelay), and its construction: the stored layout, then its events.

#include "window/U_Wobblix2.h"

// The constructor does not assign this pointer, so it stays null until the code that creates the
// form stores it.
TForm1* Form1 = nullptr;
Integer FrameDelay = 10;

TForm1::TForm1(TComponent* Owner) : TForm(Owner) {
    // The layout writes texts and selections before any handler is bound, so none runs yet.
    BuildLayout();
    // Must follow BuildLayout: it dereferences control pointers that the class declares without an
    // initial value.
    WireEvents();
}

// Each handler captures the bare form pointer, so the form must outlive any control that can still
// fire an event.
void TForm1::WireEvents() {
    OnCreate = [this](TObject* s) { FormCreate(s); };
    OnActivate = [this](TObject* s) { FormActivate(s); };
    // canClose is passed on by reference, so what FormCloseQuery writes to it reaches the caller.
    OnCloseQuery = [this](TObject* s, bool& canClose) { FormCloseQuery(s, canClose); };
    StaticText1->OnClick = [this](TObject* s) { StaticText1Click(s); };

    StartBtn->OnClick = [this](TObject* s) { StartBtnClick(s); };
    StopBtn->OnClick = [this](TObject* s) { StopBtnClick(s); };
    ConstraintRgrp->OnClick = [this](TObject* s) { ConstraintRgrpClick(s); };
    TypeRgrp->OnClick = [this](TObject* s) { TypeRgrpClick(s); };
    TimeScaleGrp->OnClick = [this](TObject* s) { TimeScaleGrpClick(s); };
    // Bound to leaving the field, not to OnChange, so half-typed increments do not reach the
    // handler.
    TimeIncEdt->OnExit = [this](TObject* s) { TimeIncEdtExit(s); };

    V0Edt->OnChange = [this](TObject* s) { V0EdtChange(s); };
    DampEdt->OnChange = [this](TObject* s) { DampEdtChange(s); };
    SpringEdt->OnChange = [this](TObject* s) { SpringEdtChange(s); };
    MassEdt->OnChange = [this](TObject* s) { MassEdtChange(s); };
    GravityEdt->OnChange = [this](TObject* s) { GravityEdtChange(s); };
    X0Edt->OnChange = [this](TObject* s) { X0EdtChange(s); };
    // The six fields with an OnChange handler above, plus TimeIncEdt, share one pair of key
    // handlers; a new edit field must be added to this list to get them.
    for (TEdit* edit : {V0Edt, DampEdt, SpringEdt, MassEdt, GravityEdt, X0Edt, TimeIncEdt}) {
        edit->OnKeyPress = [this](TObject* s, char32_t& key) { EdtKeyPress(s, key); };
        edit->OnKeyUp = [this](TObject* s, Word& key, TShiftState shift) { EdtKeyUp(s, key, shift); };
    }
}

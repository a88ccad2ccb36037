/*
 * Hands the lab the window's buttons, spring and setup controls, with two callbacks that reach
 * back into the window when called.
 */
#include "app/AttachLab.h"

#include "app/FormSetup.h"
#include "window/U_Wobblix2.h"

std::unique_ptr<TLab> AttachLab(TForm1& form) {
    TForm1* window = &form;
    // Both lambdas hold a bare pointer, so the form must outlive them.
    TLabControls controls{form.StartBtn, form.StopBtn, [window] { window->StaticText1Click(window); },
                          SetupControlsOf(form), [window] { return FormSetup(*window); }};
    return std::make_unique<TLab>(form, *form.Spring, controls);
}

TSetupControls SetupControlsOf(TForm1& form) {
    // Matched by position; two swapped edits would still compile.
    return TSetupControls{form.V0Edt,      form.DampEdt,      form.SpringEdt,  form.MassEdt,
                          form.GravityEdt, form.TimeIncEdt,   form.X0Edt,      form.ConstraintRgrp,
                          form.TypeRgrp,   form.TimeScaleGrp, form.Displaybox, form.Panel2,
                          form.Spring};
}

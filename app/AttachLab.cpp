#include "app/AttachLab.h"

#include "window/U_Wobblix2.h"

std::unique_ptr<TLab> AttachLab(TForm1& form) {
    TForm1* window = &form;
    const TModelFields fields{form.V0Edt,      form.DampEdt, form.SpringEdt,      form.MassEdt,
                              form.TimeIncEdt, form.X0Edt,   form.ConstraintRgrp, form.TypeRgrp};
    return std::make_unique<TLab>(
        form, *form.Spring,
        TLabControls{form.StartBtn, form.StopBtn, [window] { window->StaticText1Click(window); }, fields});
}

TSetupControls SetupControlsOf(TForm1& form) {
    return TSetupControls{form.V0Edt,      form.DampEdt,      form.SpringEdt,  form.MassEdt,
                          form.GravityEdt, form.TimeIncEdt,   form.X0Edt,      form.ConstraintRgrp,
                          form.TypeRgrp,   form.TimeScaleGrp, form.Displaybox, form.Panel2,
                          form.Spring};
}

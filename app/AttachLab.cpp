#include "app/AttachLab.h"

#include "window/U_Wobblix2.h"

std::unique_ptr<TLab> AttachLab(TForm1& form) {
    TForm1* window = &form;
    return std::make_unique<TLab>(form, *form.Spring, TLabControls{form.StartBtn, form.StopBtn, [window] {
                                                                       window->StaticText1Click(window);
                                                                   }});
}

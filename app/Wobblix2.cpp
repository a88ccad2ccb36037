// The program: one main window with the lab beside it, and the message loop that runs until the
// window is closed.

#include "lab/Lab.h"
#include "vcl/Forms.h"
#include "vcl/Icon.h"
#include "window/U_Wobblix2.h"

int main() {
    Application->Initialize();
    SetApplicationIcon();
    Application->CreateForm(Form1);
    // The lab beside the main window: its menu bar stands for the window's own controls.
    TLab lab(*Form1, *Form1->Spring,
             TLabControls{Form1->StartBtn, Form1->StopBtn, [] { Form1->StaticText1Click(Form1); }});
    Application->Run();
    return 0;
}

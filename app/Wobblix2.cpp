// The program: one main window with the lab beside it, and the message loop that runs until the
// window is closed.

#include "app/AttachLab.h"
#include "vcl/Forms.h"
#include "vcl/Icon.h"
#include "window/U_Wobblix2.h"

int main() {
    Application->Initialize();
    SetApplicationIcon();
    Application->CreateForm(Form1);
    // The lab beside the main window: its menu bar stands for the window's own controls.
    const std::unique_ptr<TLab> lab = AttachLab(*Form1);
    Application->Run();
    return 0;
}

// The program: one main window and the message loop that runs until it is closed.

#include "vcl/Forms.h"
#include "vcl/Icon.h"
#include "window/U_Wobblix2.h"

int main() {
    Application->Initialize();
    SetApplicationIcon();
    Application->CreateForm(Form1);
    Application->Run();
    return 0;
}

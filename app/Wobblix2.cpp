// The program: one main window and the message loop that runs until it is closed.

#include "Forms.h"
#include "U_Wobblix2.h"

int main() {
    Application->Initialize();
    Application->CreateForm(Form1);
    Application->Run();
    return 0;
}

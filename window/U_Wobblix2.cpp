// The unit's globals: the one main window and the frame delay.

#include "U_Wobblix2.h"

TForm1* Form1 = nullptr;
Integer FrameDelay = 10;

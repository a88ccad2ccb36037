#pragma once
// The one place where the lab meets the main window: the program, the tests, the benchmarks and
// the fuzz target attach it through here, so that all of them run the lab as the program does.

#include "lab/Lab.h"
#include "lab/setup/SetupControls.h"

#include <memory>

class TForm1;

// The lab on `form` and its spring, its commands standing for Start, Stop and the notice line.
std::unique_ptr<TLab> AttachLab(TForm1& form);

// The controls of `form` that a setup reads and sets, for the lab's setup commands.
TSetupControls SetupControlsOf(TForm1& form);

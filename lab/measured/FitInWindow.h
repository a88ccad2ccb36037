#pragma once
// A fitted oscillator set into the main window as a setup that keeps the window's gravity, time
// scale and detail rows: the spring constant, mass, damping, initial velocity and time increment,
// each to four significant digits as the window reads them back, Push/Pull, and the weight
// displaced by the curve's first point. It goes in by the setup's checks, order and handlers, so
// that a fit is set exactly as an opened setup file of the same numbers.

#include "lab/measured/core/FitToModel.h"
#include "lab/setup/SetupControls.h"
#include "lab/setup/core/Setup.h"

// The setup of `start` with `mass`, the window's other values kept (its gravity as its field
// holds it).
TSetup SetupOfFit(const TModelStart& start, double mass, const TSetupControls& window);

// Sets it; raises EMeasuredData with the first problem the setup's checks find, nothing set.
void UseFitInWindow(const TSetupControls& window, const TModelStart& start, double mass);

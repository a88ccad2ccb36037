#pragma once
// The main window's controls that the lab reads and sets (a setup, a fit of measured data), handed
// over by the program, so that the lab never names the window: values go in through the same
// change, exit and click handlers that typing and clicking run.

#include "lab/setup/core/SetupCheck.h"

#include <vector>

class TCheckBox;
class TControl;
class TEdit;
class TRadioGroup;
class TSpring;

struct TSetupControls {
    TEdit* V0 = nullptr;
    TEdit* Damping = nullptr;
    TEdit* SpringK = nullptr;
    TEdit* Mass = nullptr;
    TEdit* Gravity = nullptr;
    TEdit* TimeInc = nullptr;
    TEdit* X0 = nullptr;
    TRadioGroup* Start = nullptr; // the weight position
    TRadioGroup* SpringType = nullptr;
    TRadioGroup* TimeScale = nullptr;
    TCheckBox* Detail = nullptr;
    TControl* Parameters = nullptr; // the panel holding them all: disabled during a run
    TSpring* Spring = nullptr;
};

// The window's values as its fields convert them, in the order a setup of the spring reads them:
// the first field that is no number raises its conversion error.
TSetupValues WindowValues(const TSetupControls& controls);

// Sets the controls to a checked setup: spring constant, mass, gravity, damping, initial velocity,
// time increment and its exit rule, spring type, time scale, detail box, displacement, and last
// the weight position, whose click configures the spring also when it was already selected.
void ApplySetup(const TSetupControls& controls, const TSetup& setup);

// True when the controls take input (no run is going on).
bool SetupControlsUsable(const TSetupControls& controls);

// The problems that setting the fields one by one would meet on its way from the window's present
// values to checked `values` (a redraw at rest with the old gravity and the new mass, for
// instance), appended to `problems`.
void CheckTheWay(const TSetupControls& controls, const TSetupValues& values,
                 std::vector<TSetupProblem>& problems);

// Checks `setup` whole, by the file's rules and on the way from the window's values, and sets the
// controls to it; nothing is set when a problem is found, and the problems are returned.
std::vector<TSetupProblem> CheckAndApplySetup(const TSetupControls& controls, const TSetup& setup);

#pragma once
// The main window's fields that a fit is typed into, handed over by the program so that the lab
// never names the window. They are set through the same change, exit and click handlers that
// typing and clicking run.

#include "lab/measured/core/FitToModel.h"

#include <string>

class TEdit;
class TRadioGroup;

struct TModelFields {
    TEdit* V0 = nullptr;
    TEdit* Damping = nullptr;
    TEdit* SpringK = nullptr;
    TEdit* Mass = nullptr;
    TEdit* TimeInc = nullptr;
    TEdit* X0 = nullptr;
    TRadioGroup* Start = nullptr;      // the weight position: at rest, or displaced by X0
    TRadioGroup* SpringType = nullptr; // pull only, or push and pull
};

// The fields take input: they are all there and no run is going on.
bool ModelFieldsUsable(const TModelFields& fields);

// The texts typed for `start` with the mass: four significant digits, the locale's separator.
struct TModelTexts {
    std::string SpringK, Mass, Damping, V0, TimeInc, X0;
};
TModelTexts ModelTexts(const TModelStart& start, double mass);

// Sets the fields in the order that keeps every redraw at rest valid on the way: the spring
// constant, the mass, the damping, the initial velocity, the time increment and its exit rule,
// Push/Pull, and last the displacement, which selects the displaced start and sets the spring up.
void TypeModelStart(const TModelFields& fields, const TModelTexts& texts);

#pragma once
// Checking a setup's values by the window's own rules and arithmetic, before anything is set: each
// number as its field converts it (the locale's separator, the Single range), the spring's checks
// with their messages, the time increment's exit rule, and the configuration's arithmetic on the
// new values (the rest offset and the start, with the weight at rest and displaced, the dry run and
// the drawing scale), so that a set that would fault there is a problem of the file.

#include "lab/setup/core/Setup.h"

#include <string>
#include <vector>

// The values a setup sets, as the window's fields and groups will hold them.
struct TSetupValues {
    Single V0 = 0, Damping = 0, SpringK = 0, Mass = 0, Gravity = 0, Dt = 0, X0 = 0;
    Single TimeInc = 0; // the time increment as its exit rule keeps it
    bool Displaced = false;
    Integer SpringType = 1;
    Integer ScaleItem = 3;
    bool Detail = true;
};

// A number of the file ('.' as its mark) as its field will read it: the locale's separator in
// place of the '.'.
std::string FieldText(const std::string& number);

// Appends every problem found; the values are complete only when none was.
TSetupValues CheckSetup(const TSetup& setup, Integer panelHeight, std::vector<TSetupProblem>& problems);

// The configuration's arithmetic on checked values (the spring's own checks and its rest offset,
// start, dry run and scale): the problems it would fault or refuse with.
void CheckConfiguration(const TSetupValues& values, Integer panelHeight, const TSetup& setup,
                        std::vector<TSetupProblem>& problems);

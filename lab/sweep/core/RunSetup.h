#pragma once
// Everything the main window's fields and choices say about one run: the parameter set and the
// two choices that do not change the steps (the time scale paces the animation; the detail rows
// fill the results list).

#include "spring/core/Parameters.h"
#include "spring/core/StartUpParameters.h"
#include "vcl/core/Numbers.h"

// The time scale's choices, as the window lists them: real time, 2X, 4X, 8X.
inline constexpr Integer TimeScaleChoices = 4;

struct TRunSetup {
    TSpringParameters Parameters = StartUpParameters(); // the rest offset is derived when it runs
    Integer TimeScaleIndex = 3;                         // 8X, as the window starts
    bool DetailRows = true;
};

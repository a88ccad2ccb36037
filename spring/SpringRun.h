#pragma once
// What a run writes and reads outside the spring, and who hears of its steps. The window hands the
// spring its results memo and its detail-rows box at start-up; listeners (such as the record of a
// run) subscribe without the spring knowing who they are.

#include "spring/core/ResultsTable.h"
#include "spring/core/RunStep.h"

class TCheckBox;
class TSpring;
class TStrings;

// Where Run writes its table and which box decides whether the drawn frames add detail rows
// (read at every frame).
struct TRunOutput {
    TStrings* Results = nullptr;
    const TCheckBox* DetailRows = nullptr;
};

// A listener of the spring's runs hears the spring itself at the start and at the end.
using TRunListener = TRunListenerOf<TSpring>;
using TRunListeners = TRunListenersOf<TSpring>;

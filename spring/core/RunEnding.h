#pragma once
// How a run ended, as the run itself saw it: at rest, stopped, at the panel's top edge, or by a
// fault, whose message it keeps.

#include "spring/core/RunWithoutPanel.h"

#include <string>

struct TRunEnding {
    TRunEnd End = TRunEnd::Rest; // when not Faulted
    bool Faulted = false;
    std::string Fault; // the fault's message
};

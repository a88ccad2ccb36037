#pragma once
// A setup file named on the command line for `run` or `sweep`, read and checked as the window
// opens one; its problems, each with its key and line, make one EBadInput.

#include "lab/sweep/core/RunSetup.h"

#include <string>

TRunSetup ReadSetupForCommand(const std::string& path);

#pragma once
// A value or an argument that a run or a sweep cannot take: its message is what the window would
// say of it, or, for what only the sweep and the command line ask, their own words.

#include "vcl/core/Numbers.h"

#include <string>

class EBadInput : public Exception {
public:
    explicit EBadInput(std::string message) : Exception(std::move(message)) {}
};

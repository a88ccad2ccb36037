#pragma once
// The checks a configuration makes of its parameters before anything is derived from them, in
// the order they are made, each with the message that refuses the set.

#include "vcl/core/Numbers.h"

// The first failing check's message, or nullptr when the values are accepted.
const char* ConfigureRefusal(Single springK, Single mass, Single damping, Single gravity);

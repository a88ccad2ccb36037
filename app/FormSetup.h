#pragma once
// The main window's current values as a run's setup, read as Start reads them: the first field
// that is no number (or beyond the Single range) throws its message, in the fields' order.

#include "lab/sweep/core/RunSetup.h"

class TForm1;

TRunSetup FormSetup(const TForm1& form);

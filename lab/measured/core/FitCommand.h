#pragma once
// `wobblix fit FILE [--time-column N] [--value-column N] [--quantity position|velocity|acceleration]
// [--json]`: reads a file of measured data and fits it as the import window does, and prints the
// fit's numbers, one "name value error" line each (omega0, period, zeta, amplitude, offset, rms, r2;
// rms and r2 have no standard error and show "-"), with '.' and nine significant digits, or the
// same as one JSON object. Needs no display.
//
// Exit status: 0 with the numbers; 1 when the fit failed (the reason on `err`); 2 for a file it
// cannot use (the reader's message on `err`) or for words it does not understand (the usage).

#include <iosfwd>
#include <string>
#include <vector>

// `args` are the words after `fit`.
int FitCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The usage line, as printed on a mistake.
extern const char* const FitUsage;

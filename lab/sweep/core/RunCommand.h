#pragma once
// `wobblix run [SETUP] [--set key=value ...] [--limit-periods N|--limit-time T] [--csv FILE|-]`:
// one run as Start makes it, without a window or a display. It writes the results list, the
// window's own lines in the locale's decimal notation, the end row included; or with --csv the
// CSV of every recorded step, as File > Save Results As... writes it. A run stopped by the limit
// ends as a Stop ends it and says so on `err`.
//
// Exit status: 0 done (also `--help`); 1 when the run faults (its message on `err`) or the CSV
// file cannot be written; 2 for a bad argument or value (the window's message, or the usage).

#include "lab/sweep/core/CommandArguments.h"

#include <iosfwd>
#include <string>
#include <vector>

// `args` are the words after `run`.
int RunCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int RunCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
               const TSetupFileReader& readSetup);

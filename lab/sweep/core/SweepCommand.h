#pragma once
// `wobblix sweep [SETUP] --vary key --from A --to B --runs N [--log] [--set key=value ...]
// [--limit-periods N|--limit-time T] [--csv FILE|-]`: the runs of a sweep on every CPU, without a
// window or a display, and their table: tab separated on `out`, or as CSV into FILE (or `out`
// for -). A run's fault or refusal is a row of the table, not a failure of the command.
//
// Exit status: 0 done (also `--help`); 1 when the CSV file cannot be written; 2 for a bad
// argument or value (the window's message, or the usage).

#include "lab/sweep/core/CommandArguments.h"

#include <iosfwd>
#include <string>
#include <vector>

// `args` are the words after `sweep`.
int SweepCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int SweepCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                 const TSetupFileReader& readSetup);

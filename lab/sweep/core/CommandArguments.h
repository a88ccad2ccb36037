#pragma once
// The words after `run` and `sweep`, read into what the commands do, checked whole before anything
// runs. Values are read as the window's fields read them (the locale's decimal mark, the time
// increment rounded by its field's exit rule), and a word that cannot be taken throws EBadInput
// with the window's message for it, or the usage for a word that is not understood.

#include "lab/sweep/core/RunLimit.h"
#include "lab/sweep/core/SweepPlan.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// Where a setup file's values come in: the reader of a file named on the command line. Without
// one, a setup file is refused.
using TSetupFileReader = std::function<TRunSetup(const std::string& path)>;

// What `run` and `sweep` share: the setup, the limit and where the CSV goes.
struct TCommandCommon {
    TRunSetup Setup;
    TRunLimit Limit;                // 100 undamped periods unless given
    std::optional<std::string> Csv; // a file name, or "-" for the standard output
    bool Help = false;
};

struct TRunArguments {
    TCommandCommon Common;
};

struct TSweepArguments {
    TCommandCommon Common;
    TSweepPlan Plan; // its base and limit those of Common
};

// Both throw EBadInput; `--help` anywhere gives Help and nothing else is checked.
TRunArguments ParseRunArguments(const std::vector<std::string>& args, const TSetupFileReader& readSetup);
TSweepArguments ParseSweepArguments(const std::vector<std::string>& args, const TSetupFileReader& readSetup);

extern const char* const RunUsage;
extern const char* const SweepUsage;
// The full help: both commands, every option and key, and the exit statuses.
extern const char* const RunSweepHelp;

#pragma once
// Saving every run of the history as one long CSV (lab/core/AllRunsCsv.h), as a run's results are
// saved: the desktop's file dialog, the file written atomically, one error box on failure.

#include "lab/core/RunHistory.h"

#include <string>

// Writes every run to `path`; false once the error box was shown.
bool SaveAllRuns(const TRunHistory& history, const std::string& path);
// Asks for the file and saves there; Cancel writes nothing (false).
bool SaveAllRunsAs(const TRunHistory& history);

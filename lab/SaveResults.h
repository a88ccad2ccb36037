#pragma once
// Saving a run's record as CSV: the desktop's file dialog (through the services), the file written
// atomically, and one error box naming the file and the reason when it cannot be written, in which
// case any file already there stays as it was.

#include "lab/core/RunRecord.h"

#include <string>

// Writes the record to `path`; false once the error box was shown.
bool SaveResults(const TRunRecord& record, const std::string& path);
// Asks for the file, offering a name that carries the run's parameters, and saves the record
// there; Cancel writes nothing (false).
bool SaveResultsAs(const TRunRecord& record);

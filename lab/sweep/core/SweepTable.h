#pragma once
// A sweep's table as CSV (RFC 4180, CRLF line ends, '.' as the decimal mark whatever the locale,
// nine significant digits): the varied key, what was measured of each run, and the theory's
// periods at its values. A quantity a run does not have is an empty field.

#include "lab/sweep/core/SetupKeys.h"
#include "lab/sweep/core/SweepRunner.h"

#include <string>
#include <vector>

// The header line, without its line end.
std::string SweepCsvHeader(TSetupKey key);
// The line of one run, without its line end; `base` gives the values not varied.
std::string SweepCsvRow(const TSweepPlan& plan, const TSweepRow& row);
// The whole table, line ends included.
std::string SweepCsv(const TSweepPlan& plan, const std::vector<TSweepRow>& rows);

// The end reason as the table writes it: the word, and for a fault or a refusal its message.
std::string EndReasonText(const TRunMeasurement& run);

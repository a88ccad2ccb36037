#pragma once
// A run's record as CSV (RFC 4180): one header line naming the columns with their units, then one
// line per kept step, with CRLF line ends. Two time columns: the results list's (the run's Single
// sum of Δt, as the list shows it) and the step's model time n × Δt, on which the lab measures. Numbers take
// nine significant digits (a Single round-trips), '.' as the decimal mark and ',' between fields, whatever
// the user's locale.

#include "lab/core/RunRecord.h"

#include <functional>
#include <string>
#include <string_view>

// The header line, without its line end.
std::string CsvHeader();
// The line of kept entry `i`, without its line end.
std::string CsvRow(const TRunRecord& record, std::size_t i);
// Hands the whole text over in pieces of some tens of kilobytes; stops early, with false, when
// `write` refuses one.
bool WriteCsv(const TRunRecord& record, const std::function<bool(std::string_view)>& write);

// A number with nine significant digits in the shortest of plain and exponent notation.
std::string CsvNumber(Extended value);
// The file name offered for saving a run: its parameters in it, e.g. wobblix-k5-m15-d0.05-dt1.csv,
// and each of the others that differs from the start-up values (v the initial velocity, g gravity,
// x the displacement, the spring type), e.g. wobblix-k5-m15-d0.05-dt0.1-v-5-pullonly.csv.
std::string SuggestedCsvName(const TSpringParameters& parameters);

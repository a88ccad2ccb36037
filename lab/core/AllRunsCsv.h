#pragma once
// Every run of the history in one CSV, in long form: a column with the run's number, then the
// columns of a single run's CSV (lab/core/ResultsCsv.h), the runs from the oldest to the newest.

#include "lab/core/RunHistory.h"

#include <functional>
#include <string>
#include <string_view>

std::string AllRunsCsvHeader();
// Hands the whole text over in pieces; stops early, with false, when `write` refuses one.
bool WriteAllRunsCsv(const TRunHistory& history, const std::function<bool(std::string_view)>& write);

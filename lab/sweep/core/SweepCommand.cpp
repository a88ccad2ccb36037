// The command line's sweep.

#include "lab/sweep/core/SweepCommand.h"

#include "lab/sweep/core/CommandErrors.h"
#include "lab/sweep/core/CommandOutput.h"
#include "lab/sweep/core/ParallelRuns.h"
#include "lab/sweep/core/SweepTable.h"

#include <algorithm>
#include <ostream>

namespace {

// The CSV's lines with tabs between the fields: RFC 4180 quotes only fields with a comma, a
// quote or a line end, and the end reason's message is the only text that may hold them.
std::string TabSeparated(const std::string& line) {
    std::string out;
    bool quoted = false;
    for (const char c : line) {
        if (c == '"')
            quoted = !quoted;
        out += c == ',' && !quoted ? '\t' : c;
    }
    return out;
}

} // namespace

int SweepCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    return SweepCommand(args, out, err, nullptr);
}

int SweepCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                 const TSetupFileReader& readSetup) {
    TSweepArguments parsed;
    TSweepValues values;
    try {
        parsed = ParseSweepArguments(args, readSetup);
        if (parsed.Common.Help) {
            out << RunSweepHelp;
            return 0;
        }
        values = SweepValues(parsed.Plan);
    } catch (const EBadInput& error) {
        err << error.Message() << '\n';
        return 2;
    }
    if (values.Repeats > 0)
        err << values.Repeats << " repeated values dropped\n";
    std::vector<TSweepRow> rows;
    try {
        rows = RunSweep(parsed.Plan, values.Values);
    } catch (const ESweepEngine& error) {
        err << error.Message() << '\n';
        return 1;
    }
    if (parsed.Common.Csv) {
        const std::string text = SweepCsv(parsed.Plan, rows);
        return WriteCommandCsv(*parsed.Common.Csv, out, err,
                               [&text](const auto& write) { return write(text); })
                   ? 0
                   : 1;
    }
    out << TabSeparated(SweepCsvHeader(parsed.Plan.Key)) << '\n';
    for (const TSweepRow& row : rows)
        out << TabSeparated(SweepCsvRow(parsed.Plan, row)) << '\n';
    return 0;
}

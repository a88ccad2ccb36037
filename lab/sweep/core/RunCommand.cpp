// The command line's run.

#include "lab/sweep/core/RunCommand.h"

#include "lab/core/ResultsCsv.h"
#include "lab/core/RunRecord.h"
#include "lab/sweep/core/CommandErrors.h"
#include "lab/sweep/core/CommandOutput.h"
#include "lab/sweep/core/MeasuredRun.h"
#include "spring/core/ResultsTable.h"

#include <ostream>

namespace {

std::string Row(const TRunStep& step, Single restOffset) {
    return ResultRow(step.Time, step.Accel, step.Vel, static_cast<Extended>(step.Pos) - restOffset);
}

// The results list as the window fills it: the header, the first row, a detail row for each
// drawn frame while the list has room (when detail rows are on), and the end row.
class TResultsList {
public:
    explicit TResultsList(bool detailRows) : detailRows_(detailRows) {}
    void Begin(const TSpringParameters& parameters) {
        restOffset_ = parameters.RestOffset;
        lines_ = {ResultHeader()};
    }
    void Add(const TRunStep& step) {
        if (step.Index == 0 ||
            (detailRows_ && step.Drawn && lines_.size() < static_cast<std::size_t>(MaxResultLines)))
            lines_.push_back(Row(step, restOffset_));
    }
    void End(const TRunStep& last) {
        lines_.push_back(
            EndRow(last.Time, last.Accel, last.Vel, static_cast<Extended>(last.Pos) - restOffset_));
    }
    void Print(std::ostream& out) const {
        for (const std::string& line : lines_)
            out << line << '\n';
    }

private:
    bool detailRows_;
    Single restOffset_ = 0;
    std::vector<std::string> lines_;
};

} // namespace

int RunCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    return RunCommand(args, out, err, nullptr);
}

int RunCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
               const TSetupFileReader& readSetup) {
    TRunArguments parsed;
    try {
        parsed = ParseRunArguments(args, readSetup);
    } catch (const EBadInput& error) {
        err << error.Message() << '\n';
        return 2;
    }
    if (parsed.Common.Help) {
        out << RunSweepHelp;
        return 0;
    }
    const TCommandCommon& common = parsed.Common;
    const bool csv = common.Csv.has_value();
    TResultsList list(common.Setup.DetailRows);
    TRunRecord record;
    const TRunMeasurement run =
        MeasureRun(common.Setup.Parameters, common.Limit, nullptr, [&](const TRunStep& step) {
            // Step 0 comes once the configuration has accepted the values and derived the rest offset.
            if (step.Index == 0) {
                const TSpringParameters configured = WithRestOffset(common.Setup.Parameters);
                csv ? record.Begin(configured) : list.Begin(configured);
            }
            csv ? record.Add(step) : list.Add(step);
        });
    switch (run.End) {
    case TEndReason::Refused:
        err << run.Message << '\n';
        return 2;
    case TEndReason::Fault:
        if (!csv)
            list.Print(out); // the rows so far, as the window's list keeps them
        err << run.Message << '\n';
        return 1;
    case TEndReason::Limit:
        err << "Stopped by the limit after " << run.Last.Index << " steps\n";
        break;
    default:
        break;
    }
    if (!csv) {
        list.End(run.Last);
        list.Print(out);
        return 0;
    }
    record.End();
    const bool written = WriteCommandCsv(*common.Csv, out, err,
                                         [&record](const auto& write) { return WriteCsv(record, write); });
    return written ? 0 : 1;
}

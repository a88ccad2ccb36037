// The sweep's CSV table.

#include "lab/sweep/core/SweepTable.h"

#include "lab/core/ResultsCsv.h"
#include "spring/core/ConfigureChecks.h"
#include "spring/core/Periods.h"

#include <optional>

namespace {

std::string Field(const std::optional<Extended>& value) {
    // An absent value gives an empty field, which keeps it distinct from a measured 0.
    return value ? CsvNumber(*value) : std::string();
}

std::string Field(const TPeriod& period) {
    return period.Kind == TOscillation::Periodic ? CsvNumber(period.Seconds) : std::string();
}

// RFC 4180: a field with a separator, a quote or a line end is quoted, its quotes doubled.
std::string Quoted(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    // For example, a,"b" becomes "a,""b""".
    std::string out = "\"";
    for (const char c : text)
        out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

// The theory's periods of the values a run was given, where the configuration accepts them.
struct TTheory {
    std::optional<Extended> Undamped;
    TPeriod Damped, Steps;
};

TTheory TheoryOf(TSpringParameters p) {
    TTheory theory;
    // Refused values return before any period is computed from them.
    if (ConfigureRefusal(p.SpringK, p.Mass, p.Damping, p.Gravity))
        return theory;
    try {
        p = WithRestOffset(p);
        theory.Undamped = UndampedPeriod(p);
        theory.Damped = DampedPeriod(p);
        theory.Steps = StepPeriod(p);
    } catch (const Exception&) {
        // A fresh object, because a throw from DampedPeriod or StepPeriod would otherwise leave
        // the undamped period already filled in.
        return TTheory{};
    }
    return theory;
}

} // namespace

std::string EndReasonText(const TRunMeasurement& run) {
    std::string text = EndReasonWord(run.End);
    if (!run.Message.empty())
        text += ": " + run.Message;
    return text;
}

std::string SweepCsvHeader(TSetupKey key) {
    return std::string(SetupKeyName(key)) +
           ",measured_period,measured_damping_ratio,max_displacement,time_to_rest,end_reason,energy_drift,"
           "undamped_period,damped_period,steps_period";
}

std::string SweepCsvRow(const TSweepPlan& plan, const TSweepRow& row) {
    const TRunMeasurement& run = row.Run;
    // MaxDisplacement and EnergyDrift are plain numbers that cannot say they are absent, so this
    // flag decides whether they are written. A run that ended in a fault counts as having run.
    const bool ran = run.End != TEndReason::Refused && run.End != TEndReason::Cancelled;
    // Computed from the plan and the row's value alone, so even a cancelled row can show the
    // theory's periods.
    const TTheory theory = TheoryOf(SweepRunParameters(plan, row.Value));
    // The ten fields must follow the order of the names in SweepCsvHeader; an empty one still gets
    // its comma.
    std::string line = CsvNumber(row.Value);
    line += ',' + Field(run.Period);
    line += ',' + Field(run.DampingRatio);
    line += ',' + (ran ? CsvNumber(run.MaxDisplacement) : std::string());
    line += ',' + Field(run.TimeToRest);
    // The message is free text and may hold a comma or a quote, so this field alone goes through
    // Quoted.
    line += ',' + Quoted(EndReasonText(run));
    line += ',' + (ran ? CsvNumber(run.EnergyDrift) : std::string());
    line += ',' + Field(theory.Undamped);
    line += ',' + Field(theory.Damped);
    line += ',' + Field(theory.Steps);
    return line;
}

std::string SweepCsv(const TSweepPlan& plan, const std::vector<TSweepRow>& rows) {
    std::string text = SweepCsvHeader(plan.Key) + "\r\n";
    for (const TSweepRow& row : rows)
        text += SweepCsvRow(plan, row) + "\r\n";
    return text;
}

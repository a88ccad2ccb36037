// The measured numbers beside their theory, as text.

#include "lab/core/MeasurementText.h"

#include "spring/core/Periods.h"

#include <charconv>

namespace {

std::string Seconds(Extended value) {
    return FixedText(value, 3) + " s";
}

// Critically damped, or steps that creep to rest without a swing (steps that grow still swing).
bool SwingsAtAll(const TSpringParameters& p) {
    // The continuous motion is asked first: at or above critical damping there is no swing,
    // whatever the steps do.
    if (DampedPeriod(p).Kind != TOscillation::Periodic)
        return false;
    // A pull-only spring is judged by the damped period alone. For push/pull only DoesNotOscillate
    // rules a swing out, so an Unstable result still counts as swinging.
    return IsPullOnly(p.SpringType) || StepPeriod(p).Kind != TOscillation::DoesNotOscillate;
}

// Three crossings bound two cycles, the fewest that can differ. The limit is relative to the
// shortest: with cycles of 2.00 s and 2.03 s it is 2.02 s, so the motion is not periodic.
bool NotPeriodic(const TRunMeasures& m) {
    return m.Crossings() >= 3 && m.LongestCycle() > m.ShortestCycle() * (1 + PeriodicSpread);
}

std::string MeasuredPeriod(const TSpringParameters& p, const TRunMeasures& m) {
    // Tested before the mean, because Period() has a value for uneven cycles too and would hide
    // their spread behind one number.
    if (NotPeriodic(m))
        return "Measured period: not periodic, cycles from " + FixedText(m.ShortestCycle(), 3) + " to " +
               Seconds(m.LongestCycle());
    if (const std::optional<Extended> period = m.Period())
        return "Measured period: " + Seconds(*period);
    // Reached with fewer than two crossings. Without a positive spring constant and mass the
    // theory is not asked, and the text falls through to the general one.
    if (p.SpringK > 0 && p.Mass > 0 && !SwingsAtAll(p))
        return "Measured period: no oscillation";
    return "Measured period: needs two upward crossings of rest";
}

std::string StepsOwnPeriod(const TSpringParameters& p) {
    const TPeriod steps = StepPeriod(p);
    switch (steps.Kind) {
    case TOscillation::Periodic:
        return "Steps' own period: " + Seconds(steps.Seconds);
    case TOscillation::DoesNotOscillate:
        return "Steps' own period: the time stepping does not oscillate";
    case TOscillation::Unstable:
        break;
    }
    return "Steps' own period: unstable";
}

std::string Damped(const TSpringParameters& p) {
    const TPeriod damped = DampedPeriod(p);
    if (damped.Kind != TOscillation::Periodic)
        return "Damped period: no oscillation";
    return "Damped period: " + Seconds(damped.Seconds);
}

} // namespace

std::string FixedText(Extended value, int decimals) {
    // A value too long for the buffer, such as 1e70 with its 71 digits, makes to_chars report an
    // error and gives "?".
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value),
                                      std::chars_format::fixed, decimals);
    std::string text = result.ec == std::errc() ? std::string(buffer, result.ptr) : std::string("?");
    // With three decimals -0.0004 is written "-0.000": only zeros and the point follow the sign,
    // so it is dropped. In "-0.010" the 1 stops the search and the sign stays.
    if (text.size() > 1 && text[0] == '-' && text.find_first_not_of("0.", 1) == std::string::npos)
        text.erase(0, 1);
    return text;
}

std::string PeriodLine(const TSpringParameters& p, const TRunMeasures& m) {
    std::string line = MeasuredPeriod(p, m);
    if (!(p.SpringK > 0 && p.Mass > 0))
        return line; // no run yet
    const std::string gap = "    ";
    if (!IsPullOnly(p.SpringType))
        line += gap + StepsOwnPeriod(p);
    line += gap + Damped(p);
    line += gap + "Undamped period (main window): " + Seconds(UndampedPeriod(p));
    return line;
}

std::string DampingLine(const TSpringParameters& p, const TRunMeasures& m) {
    const std::string set = " (set: " + FixedText(p.Damping, 4) + ")";
    // Two peaks are enough for a ratio, so uneven cycles can have one as well; the text then says
    // what kind of mean it is.
    if (const std::optional<Extended> ratio = m.DampingRatio())
        return "Measured damping ratio: " + FixedText(*ratio, 4) + set +
               (NotPeriodic(m) ? ", a mean over peaks of a motion that is not periodic" : "");
    if (p.SpringK > 0 && p.Mass > 0 && !SwingsAtAll(p) && m.Peaks() < 2)
        return "Measured damping ratio: no oscillation" + set;
    return "Measured damping ratio: needs two peaks" + set;
}

std::string MeasuredExplanation() {
    return "Measured: from the run's own steps, the mean time between the weight's upward passes "
           "through rest (each placed between the two steps around it), and the damping ratio from "
           "the decay of its successive lowest points.";
}

// How the last run ended, in words.

#include "lab/core/RunEndText.h"

#include <charconv>

namespace {

// Seven significant digits, as many as a Single holds, without trailing zeros.
std::string Seconds(Extended value) {
    // 12.50 becomes "12.5 s" and 1234567.8 becomes "1234568 s".
    char buffer[48];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value),
                                      std::chars_format::general, 7);
    return std::string(buffer, result.ptr) + " s";
}

std::string How(const TRunEnding& ending) {
    // A fault comes before End, whose value is not looked at for a faulted run.
    if (ending.Faulted)
        return "ended by a fault";
    switch (ending.End) {
    case TRunEnd::Rest:
        return "ended at rest";
    case TRunEnd::Stopped:
        return "was stopped";
    case TRunEnd::TopEdge:
        break;
    }
    return "ended at the top edge";
}

} // namespace

std::string RunEndText(const TRunRecord& record) {
    if (record.Running())
        return "The run is going on.";
    // A run closed by End() without an argument has no ending to tell. The test also protects the
    // dereference and the Count() - 1 below, which would wrap round at zero.
    if (record.Empty() || !record.Ending())
        return {};
    const TRunEnding& ending = *record.Ending();
    // The last entry is the run's last step even in a thinned record, since ThinTo keeps that step
    // as the tail.
    const std::size_t last = record.Count() - 1;
    std::string text = "The last run " + How(ending) + " at step " + std::to_string(record.StepIndex(last)) +
                       ", t = " + Seconds(record.StepTimeAt(last));
    // The fault's message closes the text as it is, with no full stop added.
    if (ending.Faulted)
        return text + ": " + ending.Fault;
    if (!ending.Faulted && ending.End == TRunEnd::TopEdge)
        return text + ": the weight would be drawn above the drawing's top edge.";
    return text + ".";
}

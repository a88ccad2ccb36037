// Any bytes as a file of measured data: the layout, the series of a few column choices and, for a
// short series, the fit. Nothing crashes or hangs; a refusal is always the reader's or the fit's
// own error with a message; a series has increasing finite times from 0 and finite values, no more
// rows than the text has lines, and the skipped rows it counts are within the text as well.

#include "lab/measured/core/DampedFit.h"
#include "lab/measured/core/MeasuredErrors.h"
#include "lab/measured/core/MeasuredLayout.h"
#include "lab/measured/core/MeasuredSeries.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

void CheckSeries(const TMeasuredSeries& series, std::size_t lines) {
    if (series.time.size() != series.value.size())
        Fail("times and values differ in number");
    if (series.time.size() + series.unreadable.count + series.backward.count > lines)
        Fail("more rows than lines");
    if (series.time.empty() || series.time[0] != 0)
        Fail("the times do not start at 0");
    for (std::size_t i = 0; i < series.time.size(); ++i) {
        if (!std::isfinite(series.time[i]) || !std::isfinite(series.value[i]))
            Fail("a number is not finite");
        if (i > 0 && !(series.time[i] > series.time[i - 1]))
            Fail("the times do not increase");
    }
    for (std::size_t line : series.unreadable.lines)
        if (line == 0 || line > lines)
            Fail("a skipped row's line is outside the text");
}

void CheckFit(const TMeasuredSeries& series) {
    if (series.time.size() > 2000)
        return; // long series only slow the search; the fit's bounds are its own tests'
    try {
        const TFitResult fit = FitDampedOscillation(series.time, series.value);
        if (!fit.succeeded && fit.failure.empty())
            Fail("a failed fit without its reason");
        if (fit.succeeded && !(std::isfinite(fit.omega0.value) && std::isfinite(fit.zeta.value) &&
                               std::isfinite(fit.omega0.error) && std::isfinite(fit.r2)))
            Fail("a fit shown with a number that is not finite");
    } catch (const EMeasuredData& error) {
        if (error.Message().empty())
            Fail("a refusal without a message");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::size_t lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n') +
                                                       std::count(text.begin(), text.end(), '\r')) +
                              1;
    TMeasuredLayout layout;
    try {
        layout = InspectMeasured(text);
    } catch (const EMeasuredData& error) {
        if (error.Message().empty())
            Fail("a refusal without a message");
        return 0;
    }
    if (layout.columnNames.size() < 2 || layout.preview.empty())
        Fail("a layout without two columns and a first row");
    const std::size_t last = layout.columnNames.size() - 1;
    const TMeasuredChoice choices[] = {
        {},
        {last, 0, TTimeUnit::Milliseconds, TMeasuredQuantity::Velocity, TLengthUnit::Millimetres, true},
    };
    for (const TMeasuredChoice& choice : choices) {
        try {
            const TMeasuredSeries series = ReadMeasuredSeries(text, layout, choice);
            CheckSeries(series, lines);
            CheckFit(series);
        } catch (const EMeasuredData& error) {
            if (error.Message().empty())
                Fail("a refusal without a message");
        }
    }
    return 0;
}

#include "lab/measured/core/MeasuredSample.h"

#include <charconv>

namespace {

// Three decimals with a decimal comma, whatever the locale of the machine that makes the file.
std::string WithComma(double value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 3);
    std::string text(buffer, result.ptr);
    for (char& c : text)
        if (c == '.')
            c = ',';
    return text == "-0,000" ? "0,000" : text;
}

} // namespace

TSyntheticMotion MeasuredSampleMotion() {
    TSyntheticMotion motion;
    motion.omega0 = 6.3; // about one swing a second
    motion.zeta = 0.04;
    motion.amplitude = 0.05;
    motion.phase = 0.4;
    motion.offset = 0.215; // the weight's rest, seen from the sensor below it
    motion.rows = 601;     // 50 rows a second for 12 s
    motion.duration = 12;
    motion.jitter = 0.1;
    motion.noise = 0.01;
    motion.outliers = 4; // the sensor's glitches: one to two amplitudes off
    motion.outlierSize = 1;
    motion.seed = 20260101;
    return motion;
}

std::string MeasuredSampleText() {
    const TSyntheticSeries series = MakeSyntheticMotion(MeasuredSampleMotion());
    std::string text = "Wobblix sample: a weight on a spring, measured from below\n"
                       "Zeit (s);Position (cm)\n";
    for (std::size_t i = 0; i < series.time.size(); ++i)
        text += WithComma(series.time[i]) + ";" + WithComma(100 * series.value[i]) + "\n";
    return text;
}

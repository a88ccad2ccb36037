#include "lab/core/ResultsCsv.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace {

constexpr std::string_view LineEnd = "\r\n";
constexpr std::size_t Chunk = 64 * 1024;

// The shortest text that reads back as the Single: for the file name, where 0.05 beats 0.0500000007.
std::string ShortestNumber(Single value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

} // namespace

std::string CsvNumber(Extended value) {
    char buffer[48];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 9);
    std::string text(buffer, result.ptr);
    return text == "-0" ? "0" : text;
}

std::string CsvHeader() {
    return "step,time (s),position (length),displacement (length),velocity (length/s),"
           "acceleration (length/s^2),drawn frame";
}

std::string CsvRow(const TRunRecord& record, std::size_t i) {
    const TRunEntry& entry = record[i];
    std::string row = std::to_string(record.StepIndex(i));
    for (const Extended value :
         {static_cast<Extended>(entry.Time), static_cast<Extended>(entry.Pos), record.DisplacementAt(i),
          static_cast<Extended>(entry.Vel), static_cast<Extended>(entry.Accel)}) {
        row += ',';
        row += CsvNumber(value);
    }
    row += entry.Drawn ? ",1" : ",0";
    return row;
}

bool WriteCsv(const TRunRecord& record, const std::function<bool(std::string_view)>& write) {
    std::string text = CsvHeader();
    text += LineEnd;
    for (std::size_t i = 0; i < record.Count(); ++i) {
        text += CsvRow(record, i);
        text += LineEnd;
        if (text.size() >= Chunk) {
            if (!write(text))
                return false;
            text.clear();
        }
    }
    return text.empty() || write(text);
}

std::string SuggestedCsvName(const TSpringParameters& p) {
    return "wobblix-k" + ShortestNumber(p.SpringK) + "-m" + ShortestNumber(p.Mass) + "-d" +
           ShortestNumber(p.Damping) + "-dt" + ShortestNumber(p.Dt) + ".csv";
}

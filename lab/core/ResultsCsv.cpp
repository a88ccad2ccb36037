/*
 * Turns a run's record into CSV text, handed to the caller's writer piece by piece, and builds a
 * file name from a run's parameters. WriteCsv collects the header and one CsvRow per kept entry in
 * a buffer and passes it on each time it reaches Chunk, so a long run is never held as one text.
 * Fractional numbers go through std::to_chars, which takes no notice of the locale.
 */
#include "lab/core/ResultsCsv.h"

#include "spring/core/StartUpParameters.h"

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
    // Only zero itself loses its sign here; a tiny negative value such as -1e-20 keeps it.
    return text == "-0" ? "0" : text;
}

std::string CsvHeader() {
    return "step,listed time (s),step time n*dt (s),position (length),displacement (length),"
           "velocity (length/s),acceleration (length/s^2),drawn frame (listed as a detail row)";
}

std::string CsvRow(const TRunRecord& record, std::size_t i) {
    const TRunEntry& entry = record[i];
    // The step's own index, not the entry's: in a record thinned to every fourth step, entry 3 is
    // step 12.
    std::string row = std::to_string(record.StepIndex(i));
    // The values must stay in the order of the columns in CsvHeader.
    for (const Extended value :
         {static_cast<Extended>(entry.Time), record.StepTimeAt(i), static_cast<Extended>(entry.Pos),
          record.DisplacementAt(i), static_cast<Extended>(entry.Vel), static_cast<Extended>(entry.Accel)}) {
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
        // Tested after a whole row, so each piece ends at a line end and may run slightly past
        // Chunk.
        if (text.size() >= Chunk) {
            if (!write(text))
                return false;
            text.clear();
        }
    }
    // The rest. When the last row has just completed a piece, nothing is left and `write` is not
    // called again.
    return text.empty() || write(text);
}

// The run's parameters in a fixed order: k, m, damping and Δt always, then each of the initial
// velocity, gravity, the displacement and the spring type whose value differs from the start-up.
std::string SuggestedCsvName(const TSpringParameters& p) {
    const TSpringParameters startUp = StartUpParameters();
    std::string name = "wobblix-k" + ShortestNumber(p.SpringK) + "-m" + ShortestNumber(p.Mass) + "-d" +
                       ShortestNumber(p.Damping) + "-dt" + ShortestNumber(p.Dt);
    if (p.V0 != startUp.V0)
        name += "-v" + ShortestNumber(p.V0);
    if (p.Gravity != startUp.Gravity)
        name += "-g" + ShortestNumber(p.Gravity);
    // A constrained run always names its X0, without a comparison with the start-up value.
    if (p.Constrained)
        name += "-x" + ShortestNumber(p.X0);
    if (IsPullOnly(p.SpringType) != IsPullOnly(startUp.SpringType))
        name += IsPullOnly(p.SpringType) ? "-pullonly" : "-pushpull";
    return name + ".csv";
}

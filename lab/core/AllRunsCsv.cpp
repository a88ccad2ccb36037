/*
 * Collects rows of successive runs in one buffer and passes it on once it reaches 65536 bytes, so
 * the whole text is never held at once for a long history.
 */
#include "lab/core/AllRunsCsv.h"

#include "lab/core/ResultsCsv.h"

namespace {
constexpr std::string_view LineEnd = "\r\n";
constexpr std::size_t Chunk = std::size_t{1} << 16;
} // namespace

std::string AllRunsCsvHeader() {
    return "run," + CsvHeader();
}

bool WriteAllRunsCsv(const TRunHistory& history, const std::function<bool(std::string_view)>& write) {
    std::string text = AllRunsCsvHeader();
    text += LineEnd;
    for (std::size_t r = 0; r < history.Size(); ++r) {
        const THistoryRun& run = history.Run(r);
        const std::string number = std::to_string(run.Number) + ',';
        for (std::size_t i = 0; i < run.Record.Count(); ++i) {
            text += number;
            text += CsvRow(run.Record, i);
            text += LineEnd;
            if (text.size() >= Chunk) {
                if (!write(text))
                    return false;
                text.clear();
            }
        }
    }
    // Sends the remainder, which for an empty history is the header line; a buffer just flushed
    // causes no empty write.
    return text.empty() || write(text);
}

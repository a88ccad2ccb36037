// Every run in one long CSV: each run's rows, after its number, are that run's own saved CSV.

#include "lab/core/AllRunsCsv.h"
#include "lab/core/ResultsCsv.h"
#include "tests/lab/Stepper.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using labtest::Replay;
using labtest::StartUp;

// The sink accepts each piece, so a writer that returns false here has failed by itself and not
// because it was refused. The pieces are joined in the order they come, and where the writer cuts
// them does not matter.
std::string Whole(const std::function<bool(const std::function<bool(std::string_view)>&)>& writer) {
    std::string text;
    EXPECT_TRUE(writer([&text](std::string_view piece) {
        text += piece;
        return true;
    }));
    return text;
}

// Cuts at each CRLF and drops it. "a\r\nb\r\n" gives "a" and "b" and leaves from at 6, the text's
// size; anything after the last CRLF would leave from short of the size and fail the check. Empty
// text gives no lines and passes.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (std::size_t end; (end = text.find("\r\n", from)) != std::string::npos; from = end + 2)
        lines.push_back(text.substr(from, end - from));
    EXPECT_EQ(from, text.size()) << "every line ends in CRLF";
    return lines;
}

TEST(AllRunsCsv, EachRunsRowsAreThatRunsOwnCsv) {
    TRunHistory history;
    // Four time increments; the 0.01 run's record is thinned once it is no longer the newest.
    for (Single dt : {1.0f, 0.5f, 0.01f, 0.25f}) {
        TSpringParameters p = StartUp(dt);
        if (dt == 0.01f)
            p.Damping = 0; // never at rest: 400000 steps
        history.Begin(p);
        Replay(p, 400000, [&history](const TRunStep& step) { history.Add(step); });
        history.End();
    }
    ASSERT_GT(history.Run(2).Record.Stride(), 1) << "a thinned run among them";
    // Remove takes a run's number while Run takes its index: this drops the 0.5 run, and the
    // thinned run, at index 2 above, carries number 3 and stays.
    history.Remove(2);

    const std::vector<std::string> lines =
        Lines(Whole([&history](const auto& write) { return WriteAllRunsCsv(history, write); }));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "run," + CsvHeader());
    std::map<int, std::vector<std::string>> runs;
    std::vector<int> order;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::size_t comma = lines[i].find(',');
        ASSERT_NE(comma, std::string::npos);
        const int run = std::stoi(lines[i].substr(0, comma));
        // A number is noted whenever it differs from the row before, so a run split into two
        // blocks would show up twice in order; the map alone would join them unnoticed.
        if (order.empty() || order.back() != run)
            order.push_back(run);
        runs[run].push_back(lines[i].substr(comma + 1));
    }
    EXPECT_EQ(order, (std::vector<int>{1, 3, 4})) << "one block per run, oldest first";
    for (std::size_t r = 0; r < history.Size(); ++r) {
        const THistoryRun& run = history.Run(r);
        SCOPED_TRACE(run.Number);
        std::vector<std::string> own =
            Lines(Whole([&run](const auto& write) { return WriteCsv(run.Record, write); }));
        own.erase(own.begin()); // its header
        // A run without any row in the long CSV gets an empty list from the map here and so fails
        // the comparison.
        EXPECT_EQ(runs[run.Number], own);
    }
}

TEST(AllRunsCsv, ARefusedPieceEndsTheWriting) {
    TRunHistory history;
    const TSpringParameters p = StartUp(0.01f);
    history.Begin(p);
    Replay(p, 100000, [&history](const TRunStep& step) { history.Add(step); });
    history.End();
    int pieces = 0;
    // The first piece is accepted and the second refused. The run has to be long enough to need a
    // second piece, or nothing would be refused and the writer would succeed.
    EXPECT_FALSE(WriteAllRunsCsv(history, [&pieces](std::string_view) { return ++pieces < 2; }));
    EXPECT_EQ(pieces, 2);
}

} // namespace

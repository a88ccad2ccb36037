// Whole results tables, line by line, against snapshots kept in tests/golden/: any change in the
// arithmetic of a run (a rounding, an order of operations, a constant) shows here at once. A
// differing table is written to <name>.actual in the working folder, to compare or to take over.

#include "tests/spring/SpringFixture.h"
#include "tests/support/Gui.h"

#include <fstream>
#include <string>
#include <vector>

#ifndef WOBBLIX_GOLDEN_DIR
#error "WOBBLIX_GOLDEN_DIR: the folder of the snapshot tables, set by the build"
#endif

namespace {

std::vector<std::string> ReadLines(const std::string& path) {
    std::ifstream file(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);)
        lines.push_back(line);
    return lines;
}

void WriteLines(const std::string& path, const std::vector<std::string>& lines) {
    std::ofstream file(path);
    for (const std::string& line : lines)
        file << line << '\n';
}

class SpringGoldenTest : public SpringRunFixture {
protected:
    // The whole table of a run to rest.
    std::vector<std::string> RunToRest(const TSpringParameters& p) {
        Configure(p);
        spring->Run();
        return Lines(results);
    }

    static void ExpectSnapshot(const std::string& name, const std::vector<std::string>& table) {
        const std::vector<std::string> expected = ReadLines(std::string(WOBBLIX_GOLDEN_DIR) + "/" + name);
        if (table == expected)
            return;
        WriteLines(name + ".actual", table);
        ASSERT_FALSE(expected.empty())
            << "no snapshot " << name << " (the table is in " << name << ".actual)";
        std::size_t line = 0;
        while (line < table.size() && line < expected.size() && table[line] == expected[line])
            ++line;
        ADD_FAILURE() << name << ": " << table.size() << " lines against " << expected.size()
                      << ", the first difference in line " << line + 1 << ": \""
                      << (line < table.size() ? table[line] : "") << "\" instead of \""
                      << (line < expected.size() ? expected[line] : "") << "\" (the table is in " << name
                      << ".actual)";
    }
};

TEST_F(SpringGoldenTest, StartUpValuesToRest) {
    const std::vector<std::string> table = RunToRest(StartUpParameters());
    ASSERT_GE(table.size(), 3u);
    EXPECT_EQ(table.back().rfind("*End* ", 0), 0u);
    ExpectSnapshot("startup.txt", table);
}

TEST_F(SpringGoldenTest, DampedRunWithTimeIncrementOneTenth) {
    TSpringParameters p = StartUpParameters();
    p.Dt = 0.1f;
    const std::vector<std::string> table = RunToRest(p);
    // The first rows are known apart from the snapshot: worked out by hand from the start values,
    // the first step still without acceleration. No end row is known that way: everything after
    // these rows is the snapshot.
    const std::vector<std::string> start{
        "Time\tA\tV\tX",
        "    0.00     0.00    30.00     0.00",
        "    0.10    -2.73    30.00     3.00",
        "    0.20    -3.71    29.73     5.97",
        "    0.30    -4.66    29.36     8.91",
    };
    ASSERT_GE(table.size(), start.size());
    EXPECT_EQ(std::vector<std::string>(table.begin(), table.begin() + static_cast<long>(start.size())),
              start);
    EXPECT_EQ(table.back().rfind("*End* ", 0), 0u);
    ExpectSnapshot("damped-0.1.txt", table);
}

} // namespace

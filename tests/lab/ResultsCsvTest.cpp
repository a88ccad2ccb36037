/*
 * Checks the CSV export of a run: number format, columns, line ends, thinned records, independence
 * from the locale and the suggested file name. Runs are stepped into a TRunRecord, and WriteCsv
 * passes the text to a callback piece by piece, going on as long as the callback returns true. The
 * helpers join those pieces, cut them into lines and fields and parse the fields back, so that
 * most checks compare the file with the record it came from. The locale test changes state of the
 * whole process and has to put it back.
 */
#include "lab/core/ResultsCsv.h"
#include "tests/lab/Stepper.h"

#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <cstring>
#include <locale>
#include <string>
#include <vector>

namespace {

// Joins the pieces into one text. The view is copied at once, so nothing depends on how long the
// writer keeps its buffer, and returning true asks for the next piece.
std::string Csv(const TRunRecord& record) {
    std::string text;
    EXPECT_TRUE(WriteCsv(record, [&](std::string_view piece) {
        text += piece;
        return true;
    }));
    return text;
}

// The lines of a CSV text, each of which must end with CRLF.
std::vector<std::string> CsvLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        EXPECT_NE(end, std::string::npos) << "a line without CRLF at " << start;
        // EXPECT reports but does not stop. Without this break, end + 2 would wrap round to 1 and
        // the loop might never finish.
        if (end == std::string::npos)
            break;
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = line.find(',', start);
        // For the last field comma is npos, and the huge length is cut to the rest of the line. A
        // trailing comma therefore gives an empty last field, and an empty line gives one empty
        // field, so a wrong column count shows up in the size.
        fields.push_back(line.substr(start, comma - start));
        if (comma == std::string::npos)
            return fields;
        start = comma + 1;
    }
}

// Reads a field as the toolkit-free, locale-free parsers of other programs read it.
template <class T> T Parse(const std::string& field) {
    // Stays zero when nothing can be parsed, so a failed field still returns a defined value after
    // the report.
    T value{};
    const auto result = std::from_chars(field.data(), field.data() + field.size(), value);
    EXPECT_EQ(result.ec, std::errc()) << field;
    // from_chars succeeds on a leading number and ignores the rest: "0,5" cut short or "1.5x"
    // would pass by the error code alone. The end pointer shows that the whole field was used.
    EXPECT_EQ(result.ptr, field.data() + field.size()) << "not all of '" << field << "' is the number";
    return value;
}

TEST(ResultsCsv, NumbersHaveNineSignificantDigitsAndNoMinusZero) {
    struct Case {
        const char* name;
        Extended value;
        const char* text;
    };
    // Nine significant digits are enough to bring back any Single exactly. They also show what the
    // Single really holds: 0.1f is 0.10000000149..., hence 0.100000001, and 123456789 has
    // 123456792 as its nearest Single.
    const Case cases[] = {
        {"zero", 0.0L, "0"},
        {"minus zero", -0.0L, "0"},
        {"whole number", 30.0L, "30"},
        {"a tenth as a Single", 0.1f, "0.100000001"},
        {"negative Single", -2.73f, "-2.73000002"},
        {"small", 1e-7f, "1.00000001e-07"},
        {"beyond nine digits", 123456789.0f, "123456792"},
        {"large", 1e10f, "1e+10"},
        {"extended displacement", 3.0000002L, "3.0000002"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CsvNumber(c.value), c.text);
    }
}

TEST(ResultsCsv, EveryStepWithItsIndexAndEverySingleReadsBack) {
    TRunRecord record;
    labtest::Record(record, labtest::StartUp(0.1f), 5000);
    // Keeps the loop below from passing on a run that ended after a few rows.
    ASSERT_GT(record.Count(), 1000u);
    const std::vector<std::string> lines = CsvLines(Csv(record));
    ASSERT_EQ(lines.size(), record.Count() + 1);
    EXPECT_EQ(lines[0], "step,listed time (s),step time n*dt (s),position (length),displacement (length),"
                        "velocity (length/s),acceleration (length/s^2),drawn frame (listed as a detail row)");
    // The run starts at its rest position, 15 x 9.81 / 5 = 29.43, so the displacement is 0 while
    // the velocity is already V0 = 30.
    EXPECT_EQ(lines[1], "0,0,0,29.4300003,0,30,0,0") << "the first row, before any step";
    for (std::size_t i = 0; i < record.Count(); ++i) {
        const std::vector<std::string> f = Fields(lines[i + 1]);
        ASSERT_EQ(f.size(), 8u) << lines[i + 1];
        const TRunEntry& e = record[i];
        // The row number equals the step only because this run is short enough not to be thinned.
        EXPECT_EQ(Parse<long long>(f[0]), static_cast<long long>(i));
        EXPECT_EQ(Parse<float>(f[1]), e.Time);
        EXPECT_EQ(Parse<float>(f[3]), e.Pos);
        EXPECT_EQ(Parse<float>(f[5]), e.Vel);
        EXPECT_EQ(Parse<float>(f[6]), e.Accel);
        // The displacement is an Extended, which nine digits do not carry in full, so it is
        // compared within a tolerance, while the Single columns must match exactly.
        EXPECT_NEAR(Parse<double>(f[4]), static_cast<double>(record.DisplacementAt(i)), 1e-6);
        EXPECT_EQ(f[7], e.Drawn ? "1" : "0");
    }
}

TEST(ResultsCsv, TheStepTimeColumnIsStepTimesDtWhereTheListedTimeDrifts) {
    // Undamped at 0.01: the listed time, a Single sum of 0.01f, runs ahead of n x Dt.
    TSpringParameters p = labtest::StartUp(0.01f);
    p.Damping = 0;
    TRunRecord record;
    const long long steps = 75423;
    labtest::Record(record, p, steps);
    // One more than the steps asked for, because the starting row counts as well.
    ASSERT_EQ(record.Steps(), steps + 1);
    const std::vector<std::string> lines = CsvLines(Csv(record));
    ASSERT_EQ(lines.size(), record.Count() + 1);
    for (std::size_t i = 0; i < record.Count(); ++i) {
        const std::vector<std::string> f = Fields(lines[i + 1]);
        ASSERT_EQ(f.size(), 8u) << lines[i + 1];
        // The step is read from the row and not taken from i, so the time is checked against the
        // index the file itself states.
        const long long step = Parse<long long>(f[0]);
        // Step x Dt, the run's Single Dt in extended precision, to the file's nine digits.
        ASSERT_EQ(f[2], CsvNumber(static_cast<Extended>(step) * static_cast<Extended>(p.Dt))) << step;
        ASSERT_EQ(Parse<float>(f[1]), record[i].Time) << step;
    }
    const std::vector<std::string> last = Fields(lines.back());
    // 0.01f is slightly less than 0.01, so 75423 steps end 0.000017 s short of 754.23.
    EXPECT_EQ(last[2], "754.229983");
    EXPECT_EQ(last[1].substr(0, 7), "754.655") << "the list's sum, 0.056 % ahead";
}

TEST(ResultsCsv, AThinnedRecordShowsItsStrideInTheStepColumn) {
    TRunRecord record;
    TSpringParameters p = labtest::StartUp(0.01f);
    p.Damping = 0;                                                               // never at rest
    // More steps than the record can hold make it keep every second one, giving rows 0, 2, 4 and
    // so on. The final step falls between two kept ones and survives only as the tail, which is
    // why it is looked up as the last row.
    const long long steps = static_cast<long long>(TRunRecord::Capacity) + 1001; // the last step off the grid
    labtest::Record(record, p, steps);
    ASSERT_EQ(record.Stride(), 2);
    auto index = [&](std::size_t i) {
        const std::string row = CsvRow(record, i);
        return Parse<long long>(row.substr(0, row.find(',')));
    };
    EXPECT_EQ(index(0), 0);
    EXPECT_EQ(index(1), 2);
    EXPECT_EQ(index(2), 4);
    ASSERT_TRUE(record.HasTail());
    EXPECT_EQ(index(record.Count() - 1), steps) << "and the last step after the grid";
    std::size_t lines = 0;
    WriteCsv(record, [&](std::string_view piece) {
        // Counts line ends piece by piece, without joining the long text. This relies on the
        // writer not splitting a CRLF between two pieces; a split pair would go uncounted.
        for (std::size_t at = 0; (at = piece.find("\r\n", at)) != std::string_view::npos; at += 2)
            ++lines;
        return true;
    });
    EXPECT_EQ(lines, record.Count() + 1);
}

TEST(ResultsCsv, PointAndCommaWhateverTheLocale) {
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr)
        GTEST_SKIP() << "no German locale here";
    // Makes sure that the locale really uses a decimal comma; otherwise the test would pass
    // without proving anything.
    ASSERT_EQ(std::strcmp(std::localeconv()->decimal_point, ","), 0);
    // The C and C++ libraries each have a global locale, and number formatting may consult either,
    // so both are set to German while the text is written.
    std::locale::global(std::locale("de_DE.UTF-8"));
    TRunRecord record;
    labtest::Record(record, labtest::StartUp(0.1f), 50);
    const std::string text = Csv(record);
    // Put back before the checks below, so that an ASSERT leaving the test early there does not
    // pass the German locale on to later tests.
    std::setlocale(LC_ALL, "C");
    std::locale::global(std::locale::classic());
    const std::vector<std::string> lines = CsvLines(text);
    // The header, the starting row and 50 steps. Row 2 is thus the first step, at 0.1 s.
    ASSERT_EQ(lines.size(), 52u);
    for (const std::string& line : lines)
        EXPECT_EQ(Fields(line).size(), 8u) << line;
    EXPECT_EQ(Fields(lines[2])[1], "0.100000001");
    EXPECT_EQ(Fields(lines[2])[2], "0.100000001");
    EXPECT_EQ(text.find('"'), std::string::npos) << "no field needs quoting";
}

TEST(ResultsCsv, ARefusedPieceEndsTheWriting) {
    TRunRecord record;
    labtest::Record(record, labtest::StartUp(0.01f), 20000);
    int pieces = 0;
    // Accepts the first piece and refuses the second. The count would reach 3 if the writer called
    // again after the refusal, and the run is long enough to need more than one piece.
    EXPECT_FALSE(WriteCsv(record, [&](std::string_view) { return ++pieces < 2; }));
    EXPECT_EQ(pieces, 2);
}

TEST(ResultsCsv, TheSuggestedNameCarriesTheParameters) {
    // k, m, damping and dt always; then, in this order, each other parameter that differs from the
    // start-up values.
    struct Case {
        const char* name;
        void (*change)(TSpringParameters&);
        const char* file;
    };
    // X0 appears only with a constrained start, where it is named even at its start-up value of
    // 100, because the start itself differs. A changed X0 without that flag has no effect on the
    // run and leaves the name alone.
    const Case cases[] = {
        {"start-up values", [](TSpringParameters&) {}, "wobblix-k5-m15-d0.05-dt1.csv"},
        {"fine time increment", [](TSpringParameters& p) { p.Dt = 0.01f; },
         "wobblix-k5-m15-d0.05-dt0.01.csv"},
        {"fractions",
         [](TSpringParameters& p) {
             p.SpringK = 2.5f;
             p.Mass = 0.3f;
             p.Damping = 1;
             p.Dt = 0.25f;
         },
         "wobblix-k2.5-m0.3-d1-dt0.25.csv"},
        {"initial velocity", [](TSpringParameters& p) { p.V0 = -5; }, "wobblix-k5-m15-d0.05-dt1-v-5.csv"},
        {"no initial velocity", [](TSpringParameters& p) { p.V0 = 0; }, "wobblix-k5-m15-d0.05-dt1-v0.csv"},
        {"gravity", [](TSpringParameters& p) { p.Gravity = 1.62f; }, "wobblix-k5-m15-d0.05-dt1-g1.62.csv"},
        {"displaced start", [](TSpringParameters& p) { p.Constrained = true; },
         "wobblix-k5-m15-d0.05-dt1-x100.csv"},
        {"displacement unused from rest", [](TSpringParameters& p) { p.X0 = 7; },
         "wobblix-k5-m15-d0.05-dt1.csv"},
        {"pull-only spring", [](TSpringParameters& p) { p.SpringType = PullOnly; },
         "wobblix-k5-m15-d0.05-dt1-pullonly.csv"},
        {"every parameter, in the fixed order",
         [](TSpringParameters& p) {
             // Set in the reverse of the order expected in the name, which shows that the order is
             // the name's own.
             p.SpringType = PullOnly;
             p.Constrained = true;
             p.X0 = -12.5f;
             p.Gravity = 0;
             p.V0 = 3;
             p.Dt = 0.1f;
             p.Damping = 0;
             p.Mass = 2;
             p.SpringK = 40;
         },
         "wobblix-k40-m2-d0-dt0.1-v3-g0-x-12.5-pullonly.csv"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TSpringParameters p = StartUpParameters();
        c.change(p);
        // The rest offset depends on stiffness, mass and gravity, so it is worked out after the
        // change.
        EXPECT_EQ(SuggestedCsvName(WithRestOffset(p)), c.file);
    }
}

} // namespace

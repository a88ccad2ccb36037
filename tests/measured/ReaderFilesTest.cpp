// The reader against a small file for each case it must handle: the layout it finds, the series it
// reads, or the message it refuses the file with.

#include "lab/measured/core/MeasuredErrors.h"
#include "lab/measured/core/MeasuredFile.h"
#include "lab/measured/core/MeasuredLayout.h"
#include "lab/measured/core/MeasuredSeries.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string PathOf(const std::string& name) {
    // The macro must be a string literal, because the messages expected below join it to their
    // text at compile time. An empty name gives the directory itself with a slash at its end.
    return std::string(WOBBLIX_MEASURED_FILES) + "/" + name;
}

// Reads a file as the import would with the units guessed from the columns' names.
TMeasuredSeries ReadFile(const std::string& name, TMeasuredLayout& layout) {
    const std::string text = ReadMeasuredFile(PathOf(name));
    // The layout is handed out before the series is read, so a caller can check it next to the
    // result. Inspecting and reading must see the same text, as the layout describes just that
    // text.
    layout = InspectMeasured(text);
    TMeasuredChoice choice;
    // The names at 0 and 1 are taken without a check, so a text with fewer than two columns has to
    // be refused by the inspection above.
    choice.timeUnit = TimeUnitOfName(layout.columnNames[0]);
    choice.lengthUnit = LengthUnitOfName(layout.columnNames[1]);
    return ReadMeasuredSeries(text, layout, choice);
}

// One expected result: the layout found, then the series in seconds and metres after the units
// were applied. An empty skipped text means that no row was left out.
struct Readable {
    const char* file;
    char separator;
    char decimalMark;
    std::vector<std::string> names;
    std::size_t rows;
    double lastTime, lastValue; // the files hold t = 0.05 i and x = (-1)^i i / 100, i = 0..24
    const char* skipped;
};

TEST(MeasuredFiles, EachReadableFileGivesItsSeries) {
    // The files hold the same motion, so the last row is i = 24 with t = 1.2 and x = 0.24. With
    // the unit "Weg (cm)" the same 0.24 becomes 0.0024 m, while the file in ms and mm must come
    // out at 1.2 s and 0.24 m again. Three unreadable rows leave 22 of 25; the two rows that go
    // back in time are extra and leave all 25. A comma inside a title must not be taken for the
    // separator.
    const std::vector<Readable> cases = {
        {"comma.csv", ',', '.', {"time", "position"}, 25, 1.2, 0.24, ""},
        {"semicolon-point.csv", ';', '.', {"time", "position"}, 25, 1.2, 0.24, ""},
        {"semicolon-comma.csv", ';', ',', {"Zeit (s)", "Weg (cm)"}, 25, 1.2, 0.0024, ""},
        {"tab-point.tsv", '\t', '.', {"t", "x"}, 25, 1.2, 0.24, ""},
        {"tab-comma.tsv", '\t', ',', {"t", "x"}, 25, 1.2, 0.24, ""},
        {"header-lines.csv", ',', '.', {"Phyphox export Time s", "Position m", "Note"}, 25, 1.2, 0.24, ""},
        {"no-header.csv", ',', '.', {"Column 1", "Column 2"}, 25, 1.2, 0.24, ""},
        {"quoted.csv", ';', ',', {"time", "position; up", "note"}, 25, 1.2, 0.24, ""},
        {"quoted-line-end.csv", ',', '.', {"time", "position", "note"}, 25, 1.2, 0.24, ""},
        {"bom-crlf.csv", ',', '.', {"time", "position"}, 25, 1.2, 0.24, ""},
        {"cr-line-ends.csv", ',', '.', {"time", "position"}, 25, 1.2, 0.24, ""},
        {"title-with-comma.csv", ';', ',', {"Messung 3, Feder B, 2026-12-01 t", "x"}, 25, 1.2, 0.24, ""},
        {"blank-lines.csv", ',', '.', {"time", "position"}, 25, 1.2, 0.24, ""},
        {"milliseconds.csv", ',', '.', {"t (ms)", "x (mm)"}, 25, 1.2, 0.24, ""},
        {"skipped.csv", ',', '.', {"time", "position"}, 22, 1.2, 0.24, "3 rows skipped: line 5, 8, 11"},
        {"backward.csv",
         ',',
         '.',
         {"time", "position"},
         25,
         1.2,
         0.24,
         "2 rows skipped where the time goes back: line 13, 14"},
    };
    for (const Readable& c : cases) {
        SCOPED_TRACE(c.file);
        TMeasuredLayout layout;
        const TMeasuredSeries series = ReadFile(c.file, layout);
        EXPECT_EQ(layout.separator, c.separator);
        EXPECT_EQ(layout.decimalMark, c.decimalMark);
        EXPECT_EQ(layout.columnNames, c.names);
        // The size is asserted, not just expected, because the lines below index the first two
        // rows.
        ASSERT_EQ(series.time.size(), c.rows);
        EXPECT_EQ(series.time[0], 0.0);
        EXPECT_EQ(series.value[0], 0.0);
        EXPECT_DOUBLE_EQ(series.time[1], 0.05);
        // Row 1 is -1/24 of the last row, since x = (-1)^i i / 100. That gives -0.01 for most
        // files and -0.0001 for the one in centimetres, so one formula serves any unit.
        EXPECT_DOUBLE_EQ(series.value[1], c.lastValue / 24 * -1);
        EXPECT_DOUBLE_EQ(series.time.back(), c.lastTime);
        EXPECT_DOUBLE_EQ(series.value.back(), c.lastValue);
        EXPECT_EQ(SkippedRowsText(series), c.skipped);
    }
}

TEST(MeasuredFiles, EachUnusableFileGivesItsMessage) {
    struct Refused {
        const char* file;
        const char* message;
    };
    // Numbers with a thousands separator stop the reading with the line and the text, where plain
    // words in a row only have it skipped: read with the wrong mark, such a number would be wrong
    // by a large factor. Both ways of writing it are covered. The last two cases end in the
    // system's own error text; a directory can be opened for reading on Linux and fails only when
    // it is read.
    const Refused cases[] = {
        {"too-few.csv",
         "Only 19 rows of numbers can be used: at least 20 are needed. 1 row skipped: line 21."},
        {"thousands.csv",
         "Line 7: \"1.234,5\" has a thousands separator or the other decimal mark; write numbers "
         "without thousands separators and with one decimal mark."},
        {"thousands-point.csv",
         "Line 7: \"1,234.5\" has a thousands separator or the other decimal mark; write "
         "numbers without thousands separators and with one decimal mark."},
        {"one-column.txt", "No columns found: the values must be separated by commas, semicolons or tabs."},
        {"empty.csv", "No columns found: the values must be separated by commas, semicolons or tabs."},
        {"no-numbers.csv", "No rows of numbers found: the file needs a column of times and one of values."},
        {"unclosed-quote.csv", "Line 3: a quoted field is not closed."},
        {"utf16.csv", "The file is UTF-16 or UTF-32 text: save it as UTF-8 or plain text."},
        {"missing.csv", "Cannot read \"" WOBBLIX_MEASURED_FILES "/missing.csv\": No such file or directory."},
        {"", "Cannot read \"" WOBBLIX_MEASURED_FILES "/\": Is a directory."},
    };
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.file);
        TMeasuredLayout layout;
        try {
            // The message may come from reading the file, from the inspection or from the series,
            // so the try block spans all three.
            ReadFile(c.file, layout);
            ADD_FAILURE() << "read without complaint";
        } catch (const EMeasuredData& error) {
            EXPECT_EQ(error.Message(), c.message);
        }
    }
}

} // namespace

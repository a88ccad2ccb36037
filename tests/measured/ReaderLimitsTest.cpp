// The reader's bounds and choices: the size and row limits, cancelling, the chosen columns, units
// and direction, and the numbers it takes and leaves.

#include "lab/measured/core/DecimalNumber.h"
#include "lab/measured/core/MeasuredErrors.h"
#include "lab/measured/core/MeasuredFile.h"
#include "lab/measured/core/MeasuredLayout.h"
#include "lab/measured/core/MeasuredLimits.h"
#include "lab/measured/core/MeasuredSeries.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// The same message is expected for a file and for text already in memory.
const std::string TooLarge =
    "The file is larger than 64 MiB: measured data is read from files of at most 64 MiB.";

// Twenty-five rows of t, x, v in seconds and centimetres.
std::string SmallTable() {
    // The last row is 24, 48, -72. Twenty-five rows stay above the minimum of 20, so no test here
    // is refused for having too few.
    std::string text = "t,x,v\n";
    for (int i = 0; i < 25; ++i)
        text += std::to_string(i) + "," + std::to_string(2 * i) + "," + std::to_string(-3 * i) + "\n";
    return text;
}

// Only EMeasuredData becomes a text. Any other exception passes through and fails the test, and an
// action that throws nothing gives a text that matches no expected message.
std::string MessageOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const EMeasuredData& error) {
        return error.Message();
    }
    return "(no error)";
}

TEST(MeasuredLimits, AFileOverTheSizeLimitIsRefusedBeforeItIsRead) {
    const std::string path =
        std::filesystem::temp_directory_path() / ("wobblix-large-" + std::to_string(getpid()));
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(ftruncate(fileno(file), static_cast<off_t>(MaxMeasuredBytes) + 1), 0); // sparse: no disk used
    std::fclose(file);
    EXPECT_EQ(MessageOf([&] { ReadMeasuredFile(path); }), TooLarge);
    // Cut back by one byte, the file is exactly at the limit, which must still be read in full.
    std::filesystem::resize_file(path, MaxMeasuredBytes);
    EXPECT_EQ(ReadMeasuredFile(path).size(), MaxMeasuredBytes);
    std::filesystem::remove(path);
}

TEST(MeasuredLimits, TextOverTheSizeLimitIsRefused) {
    std::string text = SmallTable();
    // The layout has to be taken while the text is small, since the inspection refuses the
    // enlarged text.
    const TMeasuredLayout layout = InspectMeasured(text);
    text.resize(MaxMeasuredBytes + 1, '\n');
    EXPECT_EQ(MessageOf([&] { InspectMeasured(text); }), TooLarge);
    // The series reader checks the size itself and does not count on the inspection having seen
    // this text.
    EXPECT_EQ(MessageOf([&] { ReadMeasuredSeries(text, layout, {}); }), TooLarge);
}

TEST(MeasuredLimits, MoreThanTenMillionRowsAreRefused) {
    std::string text = SmallTable();
    const TMeasuredLayout layout = InspectMeasured(text);
    const std::size_t rows = 25;
    // Each added row takes two bytes, and the + 1 is room for the row that goes over the limit.
    // The text stays near 20 MB, well under the size limit, so that only the row limit can refuse
    // it.
    text.reserve(text.size() + 2 * (MaxMeasuredRows - rows + 1));
    for (std::size_t i = rows; i < MaxMeasuredRows; ++i)
        text += "x\n"; // a row that is skipped still counts
    const TMeasuredSeries atTheLimit = ReadMeasuredSeries(text, layout, {});
    // Every row past the first 25 is unreadable, so the count is 9999975, while the list of their
    // line numbers stops at KeptSkippedLines. Reading succeeds here, so the header line does not
    // count as a row.
    EXPECT_EQ(atTheLimit.unreadable.count, MaxMeasuredRows - rows);
    EXPECT_EQ(atTheLimit.unreadable.lines.size(), KeptSkippedLines);
    text += "x\n";
    EXPECT_EQ(
        MessageOf([&] { ReadMeasuredSeries(text, layout, {}); }),
        "The file has more than 10000000 rows: measured data is read from files of at most 10000000 rows.");
}

TEST(MeasuredLimits, ACancelledReadingStopsAndSaysSo) {
    std::string text = SmallTable();
    // The extra rows make the reading long enough for several progress reports, so that it can be
    // cancelled midway.
    for (int i = 0; i < 200000; ++i)
        text += "x\n";
    const TMeasuredLayout layout = InspectMeasured(text);
    std::atomic<bool> cancel = false;
    std::vector<double> shares;
    TReadControl control;
    control.cancel = &cancel;
    control.progress = [&](double share) {
        shares.push_back(share);
        // Cancelling from inside the second report fixes the moment without a second thread.
        if (shares.size() == 2)
            cancel = true;
    };
    EXPECT_THROW(ReadMeasuredSeries(text, layout, {}, control), EMeasuredCancelled);
    // Exactly two reports mean that the flag is looked at again before a third is sent.
    ASSERT_EQ(shares.size(), 2u);
    EXPECT_GT(shares[0], 0.0);
    EXPECT_LT(shares[0], shares[1]);
    EXPECT_LT(shares[1], 1.0);

    // The control still points to this flag, so without the reset the second reading would stop as
    // well.
    cancel = false;
    shares.clear();
    control.progress = [&](double share) { shares.push_back(share); };
    EXPECT_EQ(ReadMeasuredSeries(text, layout, {}, control).time.size(), 25u);
    // A reading that finishes has to report a full share last, compared exactly, so that a
    // progress display ends at its end.
    EXPECT_EQ(shares.back(), 1.0);
}

TEST(MeasuredChoice, ColumnsUnitsAndDirectionAsChosen) {
    const std::string text = SmallTable();
    const TMeasuredLayout layout = InspectMeasured(text);
    TMeasuredChoice choice;
    choice.timeColumn = 0;
    choice.valueColumn = 2;
    choice.timeUnit = TTimeUnit::Milliseconds;
    choice.quantity = TMeasuredQuantity::Velocity;
    choice.lengthUnit = TLengthUnit::Centimetres;
    choice.downPositive = true;
    const TMeasuredSeries series = ReadMeasuredSeries(text, layout, choice);
    EXPECT_EQ(series.quantity, TMeasuredQuantity::Velocity);
    EXPECT_EQ(series.valueName, "v");
    // The last time is 24 and is read as milliseconds, hence 0.024 s.
    EXPECT_DOUBLE_EQ(series.time.back(), 0.024);
    EXPECT_DOUBLE_EQ(series.value.back(), 0.72); // -72 cm/s, down positive: 0.72 m/s up

    // Columns are chosen from 0 but named from 1 in the message, so index 3 is reported as column
    // 4.
    choice.valueColumn = 3;
    EXPECT_EQ(MessageOf([&] { ReadMeasuredSeries(text, layout, choice); }),
              "The file has 3 columns: there is no column 4.");
    choice.valueColumn = 0;
    EXPECT_EQ(MessageOf([&] { ReadMeasuredSeries(text, layout, choice); }),
              "The time and the value must be two different columns.");
}

TEST(MeasuredChoice, TimesAreTakenFromTheFirstUsableRow) {
    std::string text = "t;x;y\n999,5;n/a;3\n"; // a row of numbers, but not in the value's column
    for (int i = 0; i < 20; ++i)
        text += std::to_string(1000 + i) + ",5;" + std::to_string(i) + ";3\n";
    // Times count from 1000.5, the first row with both numbers, so they run from 0 to 19. Had the
    // skipped row's 999.5 been the origin, they would begin at 1. The twenty good rows are just
    // the minimum.
    const TMeasuredSeries series = ReadMeasuredSeries(text, InspectMeasured(text), {});
    EXPECT_EQ(series.time.front(), 0.0);
    EXPECT_EQ(series.time.back(), 19.0);
    EXPECT_EQ(SkippedRowsText(series), "1 row skipped: line 2");
}

TEST(MeasuredChoice, UnitsFromTheColumnsNames) {
    struct Case {
        const char* name;
        TTimeUnit time;
        TLengthUnit length;
    };
    // Each name is put to both functions, so a name that holds only a length unit must give
    // seconds, and one with only a time unit metres. The two escaped bytes are the micro sign in
    // UTF-8; the s after them is no hex digit and so does not join the escape.
    const Case cases[] = {
        {"t (ms)", TTimeUnit::Milliseconds, TLengthUnit::Metres},
        {"time [us]", TTimeUnit::Microseconds, TLengthUnit::Metres},
        {"Zeit/\xC2\xB5s", TTimeUnit::Microseconds, TLengthUnit::Metres},
        {"Position (cm)", TTimeUnit::Seconds, TLengthUnit::Centimetres},
        {"x mm", TTimeUnit::Seconds, TLengthUnit::Millimetres},
        {"Time (s)", TTimeUnit::Seconds, TLengthUnit::Metres},
        {"Column 1", TTimeUnit::Seconds, TLengthUnit::Metres},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TimeUnitOfName(c.name), c.time);
        EXPECT_EQ(LengthUnitOfName(c.name), c.length);
    }
}

TEST(MeasuredNumbers, WhatIsANumberWithEachMark) {
    struct Case {
        const char* text;
        char mark;
        TNumberText kind;
        double value;
    };
    // OtherMark is for text that would be a number with the other mark or with thousands
    // separators, which the reader refuses with a message; NotANumber covers the rest. Forms that
    // strtod would take, such as inf, nan and 0x10, do not count as numbers, and 1e999 is refused
    // because it overflows a double.
    const Case cases[] = {
        {"1.5", '.', TNumberText::Number, 1.5},        {" -2,25 ", ',', TNumberText::Number, -2.25},
        {"+3e2", '.', TNumberText::Number, 300},       {"4,5E-1", ',', TNumberText::Number, 0.45},
        {"7.", '.', TNumberText::Number, 7},           {",5", ',', TNumberText::Number, 0.5},
        {"1,234.5", '.', TNumberText::OtherMark, 0},   {"1.234,5", ',', TNumberText::OtherMark, 0},
        {"1.234.567", '.', TNumberText::OtherMark, 0}, {"2,5", '.', TNumberText::OtherMark, 0},
        {"", '.', TNumberText::NotANumber, 0},         {"inf", '.', TNumberText::NotANumber, 0},
        {"nan", '.', TNumberText::NotANumber, 0},      {"0x10", '.', TNumberText::NotANumber, 0},
        {"1e", '.', TNumberText::NotANumber, 0},       {"1e999", '.', TNumberText::NotANumber, 0},
        {"- 1", '.', TNumberText::NotANumber, 0},      {"12 cm", '.', TNumberText::NotANumber, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        double value = 0;
        EXPECT_EQ(ReadDecimal(c.text, c.mark, value), c.kind);
        // The value is compared only for a number; for the other kinds the test leaves open what
        // the call does to it.
        if (c.kind == TNumberText::Number) {
            EXPECT_EQ(value, c.value);
        }
    }
}

} // namespace

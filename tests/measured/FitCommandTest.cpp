// `wobblix fit` as a function: its lines and JSON on the sample file, the same numbers as the fit
// itself, its exit status and message for every unusable file of the reader's table, its usage.

#include "lab/measured/core/FitCommand.h"
#include "lab/measured/core/DampedFit.h"
#include "lab/measured/core/MeasuredErrors.h"
#include "lab/measured/core/MeasuredFile.h"
#include "lab/measured/core/MeasuredLayout.h"
#include "lab/measured/core/MeasuredSample.h"
#include "lab/measured/core/MeasuredSeries.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <unistd.h>

namespace {

// Runs the fit command in process, with string streams in place of the terminal, and judges it by
// status, output and error text. RunFit makes the call and Lines turns the plain output into a
// map, which is compared with the same file read, inspected and fitted directly, with the JSON
// output, and with the motion behind synthetic data. Failing runs must leave the output empty. One
// test switches the process-wide locale and has to put it back for the tests after it.
struct Outcome {
    int status;
    std::string out, err;
};

// The arguments come without a program name. The streams are made anew in each call and so take
// the global C++ locale of that moment, which the locale test relies on.
Outcome RunFit(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int status = FitCommand(args, out, err);
    return {status, out.str(), err.str()};
}

// name -> (value, error text) from the "name value error" lines.
std::map<std::string, std::pair<double, std::string>> Lines(const std::string& text) {
    std::map<std::string, std::pair<double, std::string>> lines;
    std::istringstream in(text);
    std::string name, value, error;
    // Splits on white space into threes and ends at the first incomplete one. The error stays text
    // because it can be "-"; a repeated name would keep its last value.
    while (in >> name >> value >> error)
        lines[name] = {std::strtod(value.c_str(), nullptr), error};
    return lines;
}

TEST(FitCommand, TheSampleFilesNumbersAreTheFitsOwn) {
    const Outcome run = RunFit({WOBBLIX_MEASURED_SAMPLE});
    // An ASSERT, as the lookups with at further down would throw on missing lines instead of
    // showing the error text.
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // The same reading and fit as the import window's, straight.
    const std::string text = ReadMeasuredFile(WOBBLIX_MEASURED_SAMPLE);
    const TMeasuredLayout layout = InspectMeasured(text);
    TMeasuredChoice choice;
    // The command is given only the path, so it must arrive at centimetres by itself: amplitude,
    // offset and rms would otherwise be off by the unit's factor, while omega0 and zeta would not
    // notice.
    choice.lengthUnit = TLengthUnit::Centimetres; // "Position (cm)"
    const TMeasuredSeries series = ReadMeasuredSeries(text, layout, choice);
    const TFitResult fit = FitDampedOscillation(series.time, series.value);
    ASSERT_TRUE(fit.succeeded);

    const auto lines = Lines(run.out);
    const std::pair<const char*, TFitValue> values[] = {{"omega0", fit.omega0},
                                                        {"period", fit.period},
                                                        {"zeta", fit.zeta},
                                                        {"amplitude", fit.amplitude},
                                                        {"offset", fit.offset}};
    for (const auto& [name, value] : values) {
        SCOPED_TRACE(name);
        ASSERT_EQ(lines.count(name), 1u);
        // Rounding to nine digits shifts 6.29951357 by at most 5e-9, well within the 6.3e-8
        // allowed here. The tolerance needs the absolute value, as it must not be negative.
        EXPECT_NEAR(lines.at(name).first, value.value, 1e-8 * std::fabs(value.value)); // nine digits
        EXPECT_NEAR(std::strtod(lines.at(name).second.c_str(), nullptr), value.error, 1e-8 * value.error);
    }
    EXPECT_NEAR(lines.at("rms").first, fit.rms, 1e-8 * fit.rms);
    EXPECT_NEAR(lines.at("r2").first, fit.r2, 1e-8);
    // The dash keeps three words on the line; without it Lines would take the next line's name for
    // the error.
    EXPECT_EQ(lines.at("rms").second, "-");
    EXPECT_EQ(lines.at("r2").second, "-");

    // And the motion the sample was made from lies within four standard errors.
    const TSyntheticMotion motion = MeasuredSampleMotion();
    // The bound is the fit's own reported error, so an error reported far too small fails here as
    // well as a wrong value.
    EXPECT_LE(std::fabs(fit.omega0.value - motion.omega0), 4 * fit.omega0.error);
    EXPECT_LE(std::fabs(fit.zeta.value - motion.zeta), 4 * fit.zeta.error);
    EXPECT_LE(std::fabs(fit.amplitude.value - motion.amplitude), 4 * fit.amplitude.error);
    EXPECT_LE(std::fabs(fit.offset.value - motion.offset), 4 * fit.offset.error);
}

TEST(FitCommand, LinesInOrderWithNineDigitsAndAPointInAnyLocale) {
    const Outcome plain = RunFit({WOBBLIX_MEASURED_SAMPLE});
    std::istringstream in(plain.out);
    std::string line;
    std::vector<std::string> names;
    while (std::getline(in, line)) {
        names.push_back(line.substr(0, line.find(' ')));
        EXPECT_EQ(line.find(','), std::string::npos) << line;
    }
    // The order has to be checked on the raw text, since the map from Lines sorts by name.
    EXPECT_EQ(names,
              (std::vector<std::string>{"omega0", "period", "zeta", "amplitude", "offset", "rms", "r2"}));
    // The closing space pins the digit count: a tenth digit would stand in its place.
    EXPECT_NE(plain.out.find("omega0 6.29951357 "), std::string::npos) << plain.out;

    // Null means that the German locale is not installed; the comparison is then left out, as
    // constructing the std::locale would throw.
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr) {
        std::locale::global(std::locale("de_DE.UTF-8"));
        // EXPECT and not ASSERT, so that a difference still lets the test go on and restore the
        // locale. Left in German, strtod in later tests would stop at the decimal point.
        EXPECT_EQ(RunFit({WOBBLIX_MEASURED_SAMPLE}).out, plain.out);
        std::locale::global(std::locale::classic());
        std::setlocale(LC_ALL, "C");
    }
}

TEST(FitCommand, JsonHoldsTheSameNumbers) {
    const Outcome json = RunFit({WOBBLIX_MEASURED_SAMPLE, "--json"});
    ASSERT_EQ(json.status, 0);
    const auto lines = Lines(RunFit({WOBBLIX_MEASURED_SAMPLE}).out);
    // The 22 characters run up to the first digit, which shows that the value is a bare number and
    // not a quoted string.
    EXPECT_EQ(json.out.substr(0, 22), "{\"omega0\": {\"value\": 6");
    EXPECT_NE(json.out.find("\"rms\": {\"value\": "), std::string::npos);
    EXPECT_NE(json.out.find(", \"error\": null}, \"r2\": {\"value\": "), std::string::npos);
    // The last 18 characters: r2 has null where the plain lines have a dash, then both braces and
    // the newline close the output.
    EXPECT_EQ(json.out.substr(json.out.size() - 18), ", \"error\": null}}\n");
    for (const char* name : {"omega0", "period", "zeta", "amplitude", "offset"}) {
        SCOPED_TRACE(name);
        const std::string key = std::string("\"") + name + "\": {\"value\": ";
        const std::size_t at = json.out.find(key);
        ASSERT_NE(at, std::string::npos);
        // Exact equality holds because both outputs must carry the same digits and both go through
        // strtod, which stops at the comma after the number.
        EXPECT_EQ(std::strtod(json.out.c_str() + at + key.size(), nullptr), lines.at(name).first);
    }
}

TEST(FitCommand, ColumnsAndQuantityFromTheOptions) {
    // Velocities in the third column, times in the second.
    TSyntheticMotion motion = MeasuredSampleMotion();
    motion.quantity = TMeasuredQuantity::Velocity;
    motion.outliers = 0;
    const TSyntheticSeries series = MakeSyntheticMotion(motion);
    const std::string path =
        std::filesystem::temp_directory_path() / ("wobblix-velocity-" + std::to_string(getpid()) + ".tsv");
    {
        // The stream lives only in this block, so the file is flushed and closed before the
        // command reads it.
        std::ofstream file(path);
        // The row number comes first so that neither column is where a plain time and value file
        // would have it; the options count from 1, making t 2 and v 3.
        file << "row\tt\tv\n";
        for (std::size_t i = 0; i < series.time.size(); ++i)
            file << i << '\t' << series.time[i] << '\t' << series.value[i] << '\n';
    }
    const Outcome run = RunFit({"--quantity", "velocity", path, "--time-column", "2", "--value-column", "3"});
    // Removed ahead of the ASSERT, which would leave the file behind when the run fails.
    std::filesystem::remove(path);
    ASSERT_EQ(run.status, 0) << run.err;
    const auto lines = Lines(run.out);
    EXPECT_LE(std::fabs(lines.at("omega0").first - motion.omega0),
              4 * std::strtod(lines.at("omega0").second.c_str(), nullptr));
    // A fit to velocities gives the velocity's amplitude, which is the displacement's times
    // omega0.
    EXPECT_NEAR(lines.at("amplitude").first, motion.amplitude * motion.omega0, 0.01);
}

TEST(FitCommand, EachUnusableFileExitsTwoWithTheReadersMessage) {
    const char* const files[] = {"too-few.csv",        "thousands.csv", "thousands-point.csv",
                                 "one-column.txt",     "empty.csv",     "no-numbers.csv",
                                 "unclosed-quote.csv", "utf16.csv",     "missing.csv"};
    for (const char* name : files) {
        SCOPED_TRACE(name);
        const std::string path = std::string(WOBBLIX_MEASURED_FILES) + "/" + name;
        std::string message;
        try {
            const std::string text = ReadMeasuredFile(path);
            // Takes the default choice, as a run with no options should, and goes through the same
            // reader calls to obtain the message to expect.
            ReadMeasuredSeries(text, InspectMeasured(text), {});
        } catch (const EMeasuredData& error) {
            message = error.Message();
        }
        // Still empty if nothing was thrown, so a file that has become readable stops the test
        // here.
        ASSERT_FALSE(message.empty());
        const Outcome run = RunFit({path});
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, message + "\n");
    }
    // Here the file itself is readable and only the requested column is beyond its two.
    const Outcome column = RunFit({WOBBLIX_MEASURED_SAMPLE, "--value-column", "3"});
    EXPECT_EQ(column.status, 2);
    EXPECT_EQ(column.err, "The file has 2 columns: there is no column 3.\n");
}

TEST(FitCommand, WordsItDoesNotKnowGiveTheUsage) {
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"--json"},
        {WOBBLIX_MEASURED_SAMPLE, "--time-column"},
        {WOBBLIX_MEASURED_SAMPLE, "--time-column", "0"},
        {WOBBLIX_MEASURED_SAMPLE, "--value-column", "two"},
        {WOBBLIX_MEASURED_SAMPLE, "--value-column", "-1"},
        {WOBBLIX_MEASURED_SAMPLE, "--quantity", "jerk"},
        {WOBBLIX_MEASURED_SAMPLE, "--verbose"},
        {WOBBLIX_MEASURED_SAMPLE, WOBBLIX_MEASURED_SAMPLE},
    };
    for (const std::vector<std::string>& args : cases) {
        SCOPED_TRACE(testing::PrintToString(args));
        const Outcome run = RunFit(args);
        // The same status as for an unusable file; only the error text tells the two apart.
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, std::string(FitUsage) + "\n");
    }
}

TEST(MeasuredSample, TheCommittedFileIsWhatTheToolWrites) {
    const std::string committed = ReadMeasuredFile(WOBBLIX_MEASURED_SAMPLE);
    // Compared as a bool, so a mismatch prints this one sentence and not both whole texts.
    EXPECT_TRUE(committed == MeasuredSampleText()) << "data/measured/spring-sample.csv differs from what "
                                                      "`cmake --build <dir> --target measured_sample` writes";
    // A decimal comma, semicolons, a header of two lines and a few outliers, as the README says.
    const TMeasuredLayout layout = InspectMeasured(committed);
    EXPECT_EQ(layout.separator, ';');
    EXPECT_EQ(layout.decimalMark, ',');
    EXPECT_EQ(layout.headerRecords, 2u);
    // The names of the two header lines are joined per column with a space: the first line's text
    // lands before "Zeit (s)" and adds nothing to the second column.
    EXPECT_EQ(layout.columnNames,
              (std::vector<std::string>{"Wobblix sample: a weight on a spring, measured from below Zeit (s)",
                                        "Position (cm)"}));
}

} // namespace

// The command line's run and sweep as functions: what they print, what they write, what they
// refuse, and their exit statuses.

#include "lab/core/ResultsCsv.h"
#include "lab/core/RunRecord.h"
#include "lab/sweep/core/RunCommand.h"
#include "lab/sweep/core/SweepCommand.h"
#include "lab/sweep/core/SweepTable.h"
#include "spring/core/DrawingScale.h"
#include "spring/core/ResultsTable.h"
#include "spring/core/RunWithoutPanel.h"
#include "spring/core/WindowPanel.h"
#include "vcl/core/Text.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// What one call of a command leaves behind, so that a test can check the exit status and both
// streams together. RunWords and SweepWords fill it in the order of its fields. The -1 it starts
// with is a status that no test expects, so an outcome that was never filled in cannot pass for a
// success.
struct TOutcome {
    int status = -1;
    std::string out, err;
};

// Takes the words after the command's own name; an empty list is a valid call and runs the
// start-up values. With no reader given, a setup file among the words is refused. The command runs
// in this process, so a crash in it ends the whole test program.
TOutcome RunWords(const std::vector<std::string>& args, const TSetupFileReader& readSetup = nullptr) {
    std::ostringstream out, err;
    const int status = RunCommand(args, out, err, readSetup);
    return {status, out.str(), err.str()};
}

TOutcome SweepWords(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int status = SweepCommand(args, out, err);
    return {status, out.str(), err.str()};
}

// Binary mode hands over each byte as it stands, line ends included, which the comparisons with
// expected text rely on. A file that cannot be opened reads as an empty string, so a missing file
// shows up as a failed comparison and not as an error of its own.
std::string FileText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// A new folder of this test's own.
std::filesystem::path ScratchFolder(const std::string& name) {
    // The process id keeps two test programs that run at the same time out of each other's folder;
    // the name does the same for the tests within one program.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("wobblix-command-" + name + "-" + std::to_string(::getpid()));
    // Process ids are used again, so a folder may be left from an earlier run. Removing one that
    // does not exist is no error.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

// Fixes the decimal mark to a point, so that the expected texts hold in any locale. The setting
// outlives a single test, so it is put back to the null character afterwards, also when a test has
// set its own mark.
class CommandTest : public testing::Test {
protected:
    void SetUp() override { SetDecimalSeparatorOverride('.'); }
    void TearDown() override { SetDecimalSeparatorOverride('\0'); }
};

// The whole output is compared with the stored text, so a change of a column's width, of the
// heading or of the end row needs a new golden file as well.
TEST_F(CommandTest, RunWithTheStartUpValuesPrintsTheWindowsResultsList) {
    const TOutcome run = RunWords({});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, FileText(WOBBLIX_GOLDEN_DIR "/startup.txt"));
}

TEST_F(CommandTest, RunWritesTheLocalesDecimalMarkAndReadsItAsTheFieldsDo) {
    // Replaces the point that SetUp has just set; TearDown clears the comma again.
    SetDecimalSeparatorOverride(',');
    const TOutcome run = RunWords({"--set", "damping=0,5", "--set", "detail=off"});
    EXPECT_EQ(run.status, 0) << run.err;
    // The 53 characters are the heading's 11, the 36 of the row for step 0 with its line end, and
    // the 6 that open the end row. With the detail off there are no rows between. The end row's
    // numbers are not checked here.
    EXPECT_EQ(run.out.substr(0, 53), "Time\tA\tV\tX\n    0,00     0,00    30,00     0,00\n*End* ");
    // With the comma in force a point is refused outright and not read as some other number.
    EXPECT_EQ(RunWords({"--set", "damping=0.5"}).err, "'0.5' is not a valid floating point value\n");
}

// Makes the expected CSV from the model and the record directly, then asks the command for the
// same run in words. Both ways out, standard output and a file, must give the same bytes.
TEST_F(CommandTest, RunsCsvIsTheSavedRecordOfTheSameRun) {
    TSpringParameters p = StartUpParameters();
    p.SpringType = PullOnly;
    p.Dt = 0.37f;
    TRunRecord record;
    record.Begin(p);
    RunWithoutPanel(p, TPanelEdge{DrawingScale(p, SpringPanelHeight), SpringPanelHeight},
                    [&](const TRunStep& step) {
                        record.Add(step);
                        // The step is recorded before the answer is given, so steps 0 to 500 are
                        // kept, 501 in all; false at step 500 ends the run there.
                        return step.Index < 500;
                    });
    record.End();
    std::string expected;
    WriteCsv(record, [&](std::string_view piece) {
        expected += piece;
        return true;
    });

    // The words say 0.374 where the model above has 0.37: the command has to round the time
    // increment to hundredths as the field does. 185.3 s is then 500.8 steps, so the limit falls
    // after step 500, at 185 s.
    const std::vector<std::string> args = {"--set",    "spring=pull-only", "--set",
                                           "dt=0.374", "--limit-time",     "185.3"};
    std::vector<std::string> toStdout = args;
    // A single hyphen sends the CSV to standard output. The notice about the limit goes to the
    // error stream, so it does not end up among the rows.
    toStdout.insert(toStdout.end(), {"--csv", "-"});
    const TOutcome run = RunWords(toStdout);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "Stopped by the limit after 500 steps\n");
    EXPECT_EQ(run.out, expected);

    const std::string path = testing::TempDir() + "wobblix-run.csv";
    std::vector<std::string> toFile = args;
    toFile.insert(toFile.end(), {"--csv", path});
    EXPECT_EQ(RunWords(toFile).status, 0);
    EXPECT_EQ(FileText(path), expected);
    std::remove(path.c_str());
}

// Each case must be refused before anything is printed, with status 2; status 1 is kept for a run
// or a write that fails after good input.
TEST_F(CommandTest, BadWordsAndValuesExitWith2AndOneMessage) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        // Null stands for the usage text, given when the form of the words is wrong, such as an
        // option with nothing after it. A wrong key or value gets a sentence of its own.
        const char* err;
    } const cases[] = {
        {"no mass", {"--set", "mass=0"}, "Mass and Spring constant should be positive.\n"},
        {"damping above 1", {"--set", "damping=1.5"}, "Damping factor range is from 0 to 1\n"},
        {"negative gravity", {"--set", "gravity=-1"}, "Graviy must not be negative.\n"},
        {"time increment",
         {"--set", "dt=1.5"},
         "Time increment per calc loop must be between 0.01 and 1.0\n"},
        {"no number", {"--set", "k=five"}, "'five' is not a valid floating point value\n"},
        {"unknown key", {"--set", "color=red"}, "Unknown key: color\n"},
        {"no equals sign", {"--set", "k"}, nullptr},
        {"a bad choice", {"--set", "spring=stiff"}, "spring must be pull-only or push-pull\n"},
        {"a bad scale", {"--set", "scale=3"}, "scale must be 1, 2, 4 or 8\n"},
        {"two limits", {"--limit-time", "5", "--limit-periods", "5"}, nullptr},
        {"a limit of 0",
         {"--limit-periods", "0"},
         "The limit in periods must be above 0 and at most 1000000\n"},
        {"too long a limit",
         {"--limit-time", "1e8"},
         "The limit in seconds must be above 0 and at most 10000000\n"},
        {"an option without its value", {"--csv"}, nullptr},
        {"an unknown option", {"--fast"}, nullptr},
        {"a setup file", {"spring.wobblix"}, "Setup files cannot be read yet: spring.wobblix\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TOutcome run = RunWords(c.args);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        // The whole error text is compared, so a second message after the right one fails the test
        // too.
        EXPECT_EQ(run.err, c.err ? std::string(c.err) : std::string(RunUsage) + "\n");
    }
}

TEST_F(CommandTest, ARunsFaultExitsWith1AndTheHelpWith0) {
    // 3e38 still fits in a Single, whose largest value is about 3.4e38, so the input is accepted
    // and the overflow comes during the run: status 1, not 2.
    const TOutcome fault = RunWords({"--set", "v0=3e38"});
    EXPECT_EQ(fault.status, 1);
    EXPECT_FALSE(fault.err.empty());
    // The heading is out before the fault comes, and what has been printed stays.
    EXPECT_EQ(fault.out.substr(0, 9), "Time\tA\tV\t");

    // Either command's help covers both commands. In the second call --help stands where --vary
    // expects its key, and must still be taken as the call for help.
    for (const TOutcome& help : {RunWords({"--help"}), SweepWords({"--vary", "--help"})}) {
        EXPECT_EQ(help.status, 0);
        EXPECT_NE(help.out.find("--limit-periods"), std::string::npos);
        EXPECT_NE(help.out.find("steps_period"), std::string::npos);
    }
}

// The reader gives k = 2 and mass = 3, then --set makes the mass 2. The expected run therefore has
// 2 for both, and a start-up value in either place would show in the end row.
TEST_F(CommandTest, ASetupFilesValuesComeFirstAndTheSetsChangeThem) {
    const TSetupFileReader reader = [](const std::string& path) {
        EXPECT_EQ(path, "soft.wobblix");
        TRunSetup setup;
        setup.Parameters.SpringK = 2;
        setup.Parameters.Mass = 3;
        return setup;
    };
    const TOutcome run = RunWords({"soft.wobblix", "--set", "mass=2", "--set", "detail=off"}, reader);
    TSpringParameters p = StartUpParameters();
    p.SpringK = 2;
    p.Mass = 2;
    // The rest offset depends on the values just set, so it is worked out after the last change.
    // The X column is the position less this offset, and a stale one would shift the expected end
    // row.
    p = WithRestOffset(p);
    const TRunResult plain =
        RunWithoutPanel(p, TPanelEdge{DrawingScale(p, SpringPanelHeight), SpringPanelHeight},
                        [](const TRunStep&) { return true; });
    const TRunStep& last = plain.Last;
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "Time\tA\tV\tX\n    0.00     0.00    30.00     0.00\n" +
                  EndRow(last.Time, last.Accel, last.Vel, static_cast<Extended>(last.Pos) - p.RestOffset) +
                  "\n");
}

TEST_F(CommandTest, SweepWritesItsTableAsCsvOrWithTabs) {
    const std::vector<std::string> args = {"--vary", "k",           "--from",          "1",
                                           "--to",   "4",           "--runs",          "4",
                                           "--set",  "damping=0.2", "--limit-periods", "3"};
    // The same sweep as the words above, built by hand. The expected table comes from the sweep's
    // own functions, so this checks how words become a plan and not the physics.
    TSweepPlan plan;
    plan.Base.Parameters.Damping = 0.2f;
    plan.Key = TSetupKey::K;
    plan.From = 1;
    plan.To = 4;
    plan.Runs = 4;
    plan.Limit = {TRunLimit::TKind::Periods, 3};
    const std::string expected = SweepCsv(plan, RunSweep(plan, SweepValues(plan).Values));

    std::vector<std::string> toStdout = args;
    toStdout.insert(toStdout.end(), {"--csv", "-"});
    const TOutcome csv = SweepWords(toStdout);
    EXPECT_EQ(csv.status, 0) << csv.err;
    EXPECT_EQ(csv.out, expected);

    const TOutcome tabs = SweepWords(args);
    EXPECT_EQ(tabs.status, 0);
    EXPECT_EQ(tabs.out.substr(0, 22), "k\tmeasured_period\tmeas");
    // Five line ends: the heading and the four runs.
    EXPECT_EQ(std::count(tabs.out.begin(), tabs.out.end(), '\n'), 5);

    const std::filesystem::path folder = ScratchFolder("sweep");
    // The folder in between is never made, so opening the file fails. The words themselves are
    // good, hence status 1 and the system's reason.
    const std::string nowhere = (folder / "missing" / "sweep.csv").string();
    std::vector<std::string> toNowhere = args;
    toNowhere.insert(toNowhere.end(), {"--csv", nowhere});
    const TOutcome unwritten = SweepWords(toNowhere);
    EXPECT_EQ(unwritten.status, 1);
    EXPECT_EQ(unwritten.err, "Cannot write " + nowhere + ": No such file or directory\n");
    std::filesystem::remove_all(folder);
}

// A CSV to a disk that fills (a file-size limit, in a child so that nothing else meets it) ends
// with exit status 1 and the reason, and leaves the file that was there byte for byte and no new
// file beside it; a CSV that fits replaces it.
TEST_F(CommandTest, ACsvThatDoesNotFitLeavesTheOldFile) {
    const std::vector<std::string> sweep = {"--vary", "k", "--from", "1", "--to", "5", "--runs", "5"};
    struct Case {
        const char* name;
        std::function<TOutcome(const std::vector<std::string>&)> command;
        std::vector<std::string> args;
    };
    // RunWords needs the lambda because a default argument is not part of a function's type: held
    // directly, it would still ask for its second argument.
    const Case cases[] = {
        {"run", [](const std::vector<std::string>& args) { return RunWords(args); }, {}},
        {"sweep", SweepWords, sweep},
    };
    const std::string old = "the file that was here\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path folder = ScratchFolder(c.name);
        const std::string path = (folder / "out.csv").string();
        // The unnamed stream closes at the end of this statement, so the old text is on the disk
        // before the command starts.
        std::ofstream(path, std::ios::binary) << old;
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--csv", path});

        // The limit and the ignored signal stay in the child, and the parent can go on writing
        // files of any size.
        const pid_t child = ::fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            std::signal(SIGXFSZ, SIG_IGN); // a write past the limit fails with EFBIG instead
            // 64 bytes hold the old file's 23 but neither command's CSV; the sweep's heading alone
            // is longer.
            const rlimit limit{64, 64};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            const TOutcome full = c.command(args);
            // A failed expectation in the child would be lost with its copy of the test program,
            // so the exit status carries the verdict: 0 as expected, 3 otherwise. _Exit skips the
            // exit handlers and leaves output buffers copied from the parent unwritten, so nothing
            // is printed twice.
            std::_Exit(full.status == 1 && full.err == "Cannot write " + path + ": File too large\n" ? 0 : 3);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // Checked first, because the exit status below means something only for a child that ended
        // by itself and not by a signal.
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "exit status 1 and the reason";
        EXPECT_EQ(FileText(path), old);
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        EXPECT_EQ(names, std::vector<std::string>{"out.csv"}) << "no temporary file left";

        // The same words again, now in the parent and without the limit: this write succeeds and
        // replaces the old file.
        const TOutcome fits = c.command(args);
        EXPECT_EQ(fits.status, 0) << fits.err;
        EXPECT_NE(FileText(path), old);
        EXPECT_EQ(FileText(path).substr(0, 4), c.args.empty() ? "step" : "k,me");
        std::filesystem::remove_all(folder);
    }
}

TEST_F(CommandTest, SweepRefusesBadInputWithOneMessage) {
    const std::vector<std::string> base = {"--vary", "mass"};
    struct Case {
        const char* name;
        std::vector<std::string> args;
        // Null here asks only for some message, whatever its wording, unlike in the table of the
        // run's refusals.
        const char* err;
    } const cases[] = {
        {"from above to", {"--from", "5", "--to", "1", "--runs", "5"}, "From must not be greater than To\n"},
        {"no runs",
         {"--from", "1", "--to", "5", "--runs", "0"},
         "The number of runs must be from 2 to 10000\n"},
        {"10001 runs",
         {"--from", "1", "--to", "5", "--runs", "10001"},
         "The number of runs must be from 2 to 10000\n"},
        {"a log sweep through 0",
         {"--from", "0", "--to", "5", "--log", "--runs", "5"},
         "A logarithmic sweep needs values above 0\n"},
        {"a mass of 0",
         {"--from", "0", "--to", "5", "--runs", "5"},
         "Mass and Spring constant should be positive.\n"},
        {"no number",
         {"--from", "one", "--to", "5", "--runs", "5"},
         "'one' is not a valid floating point value\n"},
        {"beyond a Single", {"--from", "1", "--to", "1e39", "--runs", "5"}, nullptr},
        {"no range", {}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args = base;
        args.insert(args.end(), c.args.begin(), c.args.end());
        const TOutcome sweep = SweepWords(args);
        EXPECT_EQ(sweep.status, 2);
        EXPECT_EQ(sweep.out, "");
        if (c.err)
            EXPECT_EQ(sweep.err, c.err);
        else
            EXPECT_FALSE(sweep.err.empty());
    }
    // Three runs from 0 to 2 are 0, 1 and 2. Only the last is out of range, yet the whole sweep is
    // refused before its first run.
    const TOutcome damping = SweepWords({"--vary", "damping", "--from", "0", "--to", "2", "--runs", "3"});
    EXPECT_EQ(damping.err, "Damping factor range is from 0 to 1\n");
    const TOutcome dt = SweepWords({"--vary", "dt", "--from", "0.001", "--to", "1", "--runs", "3"});
    EXPECT_EQ(dt.err, "Time increment per calc loop must be between 0.01 and 1.0\n");
}

} // namespace

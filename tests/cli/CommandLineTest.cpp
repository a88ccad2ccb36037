/*
 * Checks the command line in two stages: ParseCommandLine sorts the arguments into a mode, and
 * RunCommandLine carries out a parsed line, writing to the two streams it is given and returning
 * the exit status. The tests that run a line compare status, output and error text, and a refused
 * line must leave the output stream empty. Those for `run` and `fit` also depend on files: a
 * temporary setup that the test writes, a golden table and a measured sample found through macros.
 */
#include "cli/CommandLine.h"
#include "tests/setup/SetupTexts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <unistd.h>

namespace {

using TMode = TCommandLine::TMode;

TEST(CommandLineTest, TheGrammarTellsTheWindowAFileHelpAndEverythingElseApart) {
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        TMode mode;
        const char* fileOrError;
    };
    // The last column is the error for a Usage row and the setup file for the others. A bare word
    // must be a command: draw is refused, while ./run and notes.txt, which hold a dot, open the
    // window.
    const Case cases[] = {
        {"nothing", {}, TMode::Window, ""},
        {"a setup file", {"case.wobblix"}, TMode::Window, "case.wobblix"},
        {"a path", {"/home/t/lesson 1/case.wobblix"}, TMode::Window, "/home/t/lesson 1/case.wobblix"},
        {"a file named like a command", {"./run"}, TMode::Window, "./run"},
        {"any other name with a dot", {"notes.txt"}, TMode::Window, "notes.txt"},
        {"--help", {"--help"}, TMode::Help, ""},
        {"-h", {"-h"}, TMode::Help, ""},
        {"--help with more", {"--help", "x"}, TMode::Usage, "--help takes nothing after it"},
        {"an unknown option", {"--version"}, TMode::Usage, "unknown option '--version'"},
        {"a lone dash", {"-"}, TMode::Usage, "unknown option '-'"},
        {"a command", {"run", "--csv", "-"}, TMode::Command, ""},
        {"a word that is no command",
         {"draw"},
         TMode::Usage,
         "'draw' is no command (a setup file of that name is given as ./draw)"},
        {"an empty word", {""}, TMode::Usage, "'' is no command (a setup file of that name is given as ./)"},
        {"two files",
         {"a.wobblix", "b.wobblix"},
         TMode::Usage,
         "the window opens one setup file; 'b.wobblix' is one too many"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TCommandLine line = ParseCommandLine(c.arguments);
        EXPECT_EQ(line.Mode, c.mode);
        // Help and Command rows expect an empty text here, so they also check that no setup file
        // was set.
        EXPECT_EQ(c.mode == TMode::Usage ? line.Error : line.SetupFile, c.fileOrError);
    }
}

TEST(CommandLineTest, ArgvIsReadWithoutTheProgramsName) {
    const char* argv[] = {"/usr/bin/wobblix", "lesson.wobblix", nullptr};
    const TCommandLine line = ParseCommandLine(2, argv);
    EXPECT_EQ(line.Mode, TMode::Window);
    EXPECT_EQ(line.SetupFile, "lesson.wobblix");
    // A count of 1 covers just the program's name, so the file after it in the same array must not
    // be read.
    EXPECT_EQ(ParseCommandLine(1, argv).SetupFile, "");
}

TEST(CommandLineTest, HelpGoesToStandardOutputAndAWrongLineToStandardErrorWithStatus2) {
    std::ostringstream out, err;
    EXPECT_EQ(RunCommandLine(ParseCommandLine({"--help"}), out, err), 0);
    EXPECT_EQ(out.str(), UsageText());
    EXPECT_NE(out.str().find("wobblix FILE.wobblix"), std::string::npos);
    EXPECT_EQ(err.str(), "");

    // Only `out` needs emptying: `err` was just found empty, so the comparison below sees the new
    // message alone.
    out.str("");
    EXPECT_EQ(RunCommandLine(ParseCommandLine({"--bogus"}), out, err), UsageStatus);
    EXPECT_EQ(UsageStatus, 2);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str(), "wobblix: unknown option '--bogus'\n" + UsageLine() + "\n");
    // A search by rfind from position 0 can match only at the start, so the line must begin with
    // this text.
    EXPECT_EQ(UsageLine().rfind("Usage: wobblix [FILE.wobblix]", 0), 0u);
}

TEST(CommandLineTest, EveryCommandOfTheTableIsReachedByItsName) {
    for (const TSubcommand& command : Subcommands()) {
        SCOPED_TRACE(command.Name);
        const TCommandLine line = ParseCommandLine({command.Name, "--x", "y"});
        EXPECT_EQ(line.Mode, TMode::Command);
        // Compared by address: the parsed line must point at the table's own entry, so
        // Subcommands() has to give the same objects at each call.
        EXPECT_EQ(line.Command, &command);
        EXPECT_EQ(line.Arguments, (std::vector<std::string>{"--x", "y"}));
        EXPECT_NE(UsageText().find(command.Synopsis), std::string::npos);
    }
}

} // namespace

namespace {

// A setup file named to `run` is read and checked as the window opens one.
TEST(CommandLineTest, RunReadsASetupFileAsTheWindowOpensOne) {
    // The process id in the name keeps test processes running at the same time off each other's
    // file.
    const std::string path =
        (std::filesystem::temp_directory_path() / ("wobblix-cli-" + std::to_string(::getpid()) + ".wobblix"))
            .string();
    // The unnamed stream is destroyed at the end of the statement, which writes out and closes the
    // file before the command reads it.
    std::ofstream(path) << StartUpSetup();
    std::ostringstream out, err;
    EXPECT_EQ(RunCommandLine(ParseCommandLine({"run", path}), out, err), 0);
    std::ifstream golden(std::string(WOBBLIX_GOLDEN_DIR) + "/startup.txt");
    EXPECT_EQ(out.str(),
              std::string(std::istreambuf_iterator<char>(golden), std::istreambuf_iterator<char>()));

    // Opening the path again empties it, so this setup replaces the first. Its damping of 1.5 lies
    // outside 0 to 1.
    std::ofstream(path) << WithLine("damping", "damping = 1.5");
    std::ostringstream none, why;
    EXPECT_EQ(RunCommandLine(ParseCommandLine({"run", path}), none, why), 2);
    EXPECT_EQ(none.str(), "");
    EXPECT_NE(why.str().find("the setup could not be opened from " + path +
                             ":\ndamping (line 3): Damping factor range is from 0 to 1"),
              std::string::npos)
        << why.str();
    std::filesystem::remove(path);
}

} // namespace

namespace {

// `fit` reaches the fit of measured data: the sample's numbers, and a file it cannot use refused
// with status 2 and the reader's message.
TEST(CommandLineTest, FitReadsAndFitsAFileOfMeasuredData) {
    std::ostringstream out, err;
    EXPECT_EQ(RunCommandLine(ParseCommandLine({"fit", WOBBLIX_MEASURED_SAMPLE}), out, err), 0) << err.str();
    // A set drops order and repeats: the check fixes which names begin the lines, not their
    // sequence or how often each comes.
    std::set<std::string> names; // the first word of every line
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);)
        names.insert(line.substr(0, line.find(' ')));
    EXPECT_EQ(names, (std::set<std::string>{"omega0", "period", "zeta", "amplitude", "offset", "rms", "r2"}))
        << out.str();

    std::ostringstream none, why;
    EXPECT_EQ(RunCommandLine(ParseCommandLine({"fit", "/nonexistent/wobblix.csv"}), none, why), 2);
    EXPECT_EQ(none.str(), "");
    EXPECT_NE(why.str(), "");
}

} // namespace

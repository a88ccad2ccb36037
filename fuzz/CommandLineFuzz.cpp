// Any bytes as the program's whole argument list (the words split at newlines), read by the
// command line's grammar and carried out wherever that is harmless: the grammar and each
// command's parser never crash, hang or throw; the usage, --help, a run, a sweep and a fit end
// with 0, 1 or 2, a failure with its message. The words @setup, @data and @csv name a setup
// file, a file of measured data and a CSV to write in a folder of the target's own; any other
// file the words name is only read when it does not exist, and never written. Runs and sweeps are
// carried out only when their step limits keep them short.

#include "cli/CommandLine.h"
#include "cli/SetupForCommand.h"
#include "lab/sweep/core/CommandArguments.h"
#include "lab/sweep/core/CommandErrors.h"
#include "lab/sweep/core/RunLimit.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr long long MaxRunSteps = 20'000;   // a run carried out, at its limit
constexpr long long MaxSweepSteps = 60'000; // every run of a sweep together
constexpr std::size_t MaxSweepRuns = 64;

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

// The folder of the files the words may name, made once.
struct TOwnFiles {
    std::string Setup, Data, Csv;

    TOwnFiles() {
        char folder[] = "/tmp/fuzz_cli.XXXXXX";
        if (!mkdtemp(folder))
            Fail("no folder for the target's files");
        Setup = std::string(folder) + "/setup.wobblix";
        Data = std::string(folder) + "/swing.csv";
        Csv = std::string(folder) + "/table.csv";
        std::ofstream(Setup) << "format = 1\nv0 = 30\ndamping = 0.1\nk = 5\nmass = 15\ngravity = 9.81\n"
                                "dt = 0.5\nx0 = 100\nstart = \"displaced\"\nspring = \"pull\"\n"
                                "scale = 8\ndetail = true\n";
        std::ofstream data(Data);
        data << "t,x\n";
        for (int i = 0; i < 60; ++i) // a swing of two radians a second, slowly damped
            data << i * 0.1 << ',' << std::exp(-0.005 * i) * std::cos(0.2 * i) << '\n';
    }
    ~TOwnFiles() {
        std::error_code error;
        std::filesystem::remove_all(std::filesystem::path(Setup).parent_path(), error);
    }
};

const TOwnFiles& OwnFiles() {
    static const TOwnFiles files;
    return files;
}

std::vector<std::string> Words(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> words;
    if (size == 0)
        return words;
    words.emplace_back();
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == '\n')
            words.emplace_back();
        else
            words.back() += static_cast<char>(data[i]);
    }
    for (std::string& word : words) {
        if (word == "@setup")
            word = OwnFiles().Setup;
        else if (word == "@data")
            word = OwnFiles().Data;
        else if (word == "@csv")
            word = OwnFiles().Csv;
    }
    return words;
}

bool NamesNothing(const std::string& path) {
    std::error_code error; // set for the missing file too
    return std::filesystem::symlink_status(path, error).type() == std::filesystem::file_type::not_found;
}

// A file a command may read: one of the target's own, or one that is not there.
bool Readable(const std::string& path) {
    return path == OwnFiles().Setup || path == OwnFiles().Data || NamesNothing(path);
}

struct TNotCarriedOut {};

TRunSetup ReadOnlyOwnSetup(const std::string& path) {
    if (!Readable(path))
        throw TNotCarriedOut{};
    return ReadSetupForCommand(path);
}

bool WritesOnlyOwnCsv(const TCommandCommon& common) {
    return !common.Csv || *common.Csv == "-" || *common.Csv == OwnFiles().Csv;
}

// The limit's steps of a run, 0 for a run that is refused before its first step.
long long StepsOf(const TRunLimit& limit, const TSpringParameters& p) {
    try {
        if (!(p.SpringK > 0 && p.Mass > 0))
            return 0;
        return LimitSteps(limit, WithRestOffset(p));
    } catch (const Exception&) {
        return 0;
    }
}

// Whether the command's parser refuses the words (nullopt: the command is not to be carried out).
std::optional<bool> RefusedRunOrSweep(const std::string& name, const std::vector<std::string>& args) {
    try {
        if (name == "run") {
            const TRunArguments parsed = ParseRunArguments(args, ReadOnlyOwnSetup);
            if (!parsed.Common.Help &&
                (!WritesOnlyOwnCsv(parsed.Common) ||
                 StepsOf(parsed.Common.Limit, parsed.Common.Setup.Parameters) > MaxRunSteps))
                return std::nullopt;
            return false;
        }
        const TSweepArguments parsed = ParseSweepArguments(args, ReadOnlyOwnSetup);
        if (parsed.Common.Help)
            return false;
        if (!WritesOnlyOwnCsv(parsed.Common))
            return std::nullopt;
        const std::vector<Single> values = SweepValues(parsed.Plan).Values;
        if (values.empty())
            Fail("a sweep without values");
        if (values.size() > MaxSweepRuns)
            return std::nullopt;
        long long steps = 0;
        for (const Single value : values)
            steps += StepsOf(parsed.Plan.Limit, SweepRunParameters(parsed.Plan, value));
        if (steps > MaxSweepSteps)
            return std::nullopt;
        return false;
    } catch (const TNotCarriedOut&) {
        return std::nullopt;
    } catch (const EBadInput& error) {
        if (error.Message().empty())
            Fail("a refusal without a message");
        return true;
    }
}

// A fit reads only files that may be read: every word that is not one of its options.
bool FitReadsOnlyOwnFiles(const std::vector<std::string>& args) {
    for (const std::string& word : args)
        if (!word.starts_with("--") && !Readable(word))
            return false;
    return true;
}

// The grammar's answer, against the words it was given.
void CheckGrammar(const std::vector<std::string>& words, const TCommandLine& line) {
    switch (line.Mode) {
    case TCommandLine::TMode::Window:
        if (words.size() > 1 || (words.size() == 1 && line.SetupFile != words[0]))
            Fail("the window for more than one setup file, or for another");
        if (!line.SetupFile.empty() && line.SetupFile.front() == '-')
            Fail("an option taken as a setup file");
        break;
    case TCommandLine::TMode::Help:
        if (words.size() != 1)
            Fail("--help with more words");
        break;
    case TCommandLine::TMode::Command:
        if (!line.Command || words.empty() || words[0] != line.Command->Name ||
            line.Arguments.size() + 1 != words.size())
            Fail("a command other than the first word, or other arguments");
        break;
    case TCommandLine::TMode::Usage:
        if (words.empty() || line.Error.empty())
            Fail("a wrong command line without a reason");
        break;
    }
}

void CommandLine(const std::vector<std::string>& words) {
    const TCommandLine line = ParseCommandLine(words);
    CheckGrammar(words, line);
    if (line.Mode == TCommandLine::TMode::Window)
        return; // the window is another target's
    std::optional<bool> refused = false;
    if (line.Mode == TCommandLine::TMode::Command) {
        const std::string name = line.Command->Name;
        if (name == "fit")
            refused = FitReadsOnlyOwnFiles(line.Arguments) ? std::optional<bool>(false) : std::nullopt;
        else
            refused = RefusedRunOrSweep(name, line.Arguments);
    }
    if (!refused)
        return;
    std::ostringstream out, err;
    const int status = RunCommandLine(line, out, err);
    if (status < 0 || status > 2)
        Fail("an exit status beyond 0, 1 and 2");
    if (status != 0 && err.str().empty())
        Fail("a failure without a message");
    if (line.Mode == TCommandLine::TMode::Usage && status != UsageStatus)
        Fail("a wrong command line that did not end with the usage's status");
    if (line.Mode == TCommandLine::TMode::Help && (status != 0 || out.str().empty()))
        Fail("--help without the usage");
    if (*refused && status != UsageStatus)
        Fail("words the parser refuses, carried out");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 1024)
        return 0;
    CommandLine(Words(data, size));
    return 0;
}

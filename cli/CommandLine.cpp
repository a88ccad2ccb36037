/*
 * Turns the program's words into a TCommandLine and then carries out what it asks. The parser
 * decides by the first word and prints nothing: a mistake comes back in Usage mode with its
 * reason, which RunCommandLine writes to the error stream. One static table feeds the parser, both
 * usage texts and the dispatch, so a new row reaches them all.
 */
#include "cli/CommandLine.h"

#include "cli/SetupForCommand.h"
#include "lab/measured/core/FitCommand.h"
#include "lab/sweep/core/RunCommand.h"
#include "lab/sweep/core/SweepCommand.h"

#include <array>
#include <ostream>

namespace {

// Binds the setup reader so that the command fits the table's three-argument function pointer;
// FitCommand has that shape already.
int Run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    return RunCommand(arguments, out, err, ReadSetupForCommand);
}

int Sweep(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    return SweepCommand(arguments, out, err, ReadSetupForCommand);
}

// The table: each command a row (its count in the type); the grammar knows no others.
constexpr std::array<TSubcommand, 3> commands{{
    {"run", "run [SETUP] [--set key=value ...] [--limit-periods N|--limit-time T] [--csv FILE|-]", Run},
    {"sweep",
     "sweep [SETUP] --vary key --from A --to B --runs N [--log] [--limit-periods N|--limit-time T] [--csv "
     "FILE|-]",
     Sweep},
    {"fit",
     "fit FILE [--time-column N] [--value-column N] [--quantity position|velocity|acceleration] [--json]",
     FitCommand},
}};

// True for run, false for ./run and a.wobblix. An empty word counts as a command's name too, so it
// is refused instead of being opened as a file.
bool LooksLikeCommand(const std::string& word) {
    return word.find('/') == std::string::npos && word.find('.') == std::string::npos;
}

TCommandLine Wrong(std::string error) {
    TCommandLine line;
    line.Mode = TCommandLine::TMode::Usage;
    line.Error = std::move(error);
    return line;
}

} // namespace

std::span<const TSubcommand> Subcommands() {
    return commands;
}

TCommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    TCommandLine line;
    if (arguments.empty())
        return line;
    const std::string& first = arguments.front();
    if (first == "--help" || first == "-h") {
        if (arguments.size() != 1)
            return Wrong("--help takes nothing after it");
        line.Mode = TCommandLine::TMode::Help;
        return line;
    }
    for (const TSubcommand& command : Subcommands()) {
        if (first == command.Name) {
            line.Mode = TCommandLine::TMode::Command;
            // The reference leads into the static table, so the pointer outlives this call; a
            // copied loop variable would leave it dangling.
            line.Command = &command;
            line.Arguments.assign(arguments.begin() + 1, arguments.end());
            return line;
        }
    }
    // Tested before the command's name, since -x.y has a dot and would otherwise be opened as a
    // setup file. The check for an empty word keeps front() valid.
    if (!first.empty() && first.front() == '-')
        return Wrong("unknown option '" + first + "'");
    if (LooksLikeCommand(first))
        return Wrong("'" + first + "' is no command (a setup file of that name is given as ./" + first + ")");
    if (arguments.size() > 1)
        return Wrong("the window opens one setup file; '" + arguments[1] + "' is one too many");
    line.SetupFile = first;
    return line;
}

TCommandLine ParseCommandLine(int argc, const char* const* argv) {
    std::vector<std::string> arguments;
    // Starts at 1 to leave out the program's name; an argc of 0 or 1 gives an empty list, which
    // means the window.
    for (int i = 1; i < argc; ++i)
        arguments.emplace_back(argv[i]);
    return ParseCommandLine(arguments);
}

std::string UsageLine() {
    std::string line = "Usage: wobblix [FILE.wobblix]";
    for (const TSubcommand& command : Subcommands())
        line += std::string(" | wobblix ") + command.Name + " ...";
    return line + " | wobblix --help";
}

std::string UsageText() {
    std::string text = "Usage: wobblix [FILE.wobblix]\n";
    for (const TSubcommand& command : Subcommands())
        text += std::string("       wobblix ") + command.Synopsis + "\n";
    text += "       wobblix --help\n"
            "\n"
            "Wobblix animates a damped spring-mass system.\n"
            "\n"
            "  wobblix               starts the window with its start-up values\n"
            "  wobblix FILE.wobblix  starts the window and opens the setup FILE once it is shown\n"
            "                        (a file named like a command is given as ./run)\n"
            "  --help                prints this text\n";
    return text;
}

int RunCommandLine(const TCommandLine& line, std::ostream& out, std::ostream& err) {
    switch (line.Mode) {
    case TCommandLine::TMode::Help:
        out << UsageText();
        return 0;
    case TCommandLine::TMode::Command:
        // Needs the Command that the parser sets in this mode; it is null in the others.
        return line.Command->Run(line.Arguments, out, err);
    case TCommandLine::TMode::Usage:
        err << "wobblix: " << line.Error << "\n" << UsageLine() << "\n";
        return UsageStatus;
    case TCommandLine::TMode::Window:
        // Nothing is done for the window, and the 0 returned does not tell it from a success, so a
        // caller has to look at Mode itself.
        break;
    }
    return 0;
}

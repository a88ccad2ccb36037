#pragma once
// The command line's one grammar:
//   wobblix                 the window, exactly as without arguments
//   wobblix FILE            the window, opening the setup FILE once it is shown
//   wobblix COMMAND ...     a command of the table below, without a window or a display
//   wobblix --help          the usage on standard output
// Anything else prints the usage line on standard error and ends with status 2. A word without
// '/' or '.' is a command's name, so a setup file named like a command is given as ./run.

#include <iosfwd>
#include <span>
#include <string>
#include <vector>

// A command that works without a window: its name, its synopsis for the usage and what runs it
// (the arguments after its name; returns the exit status).
struct TSubcommand {
    const char* Name;
    const char* Synopsis;
    int (*Run)(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);
};

// The commands the program has, in the order the usage lists them.
std::span<const TSubcommand> Subcommands();

struct TCommandLine {
    enum class TMode { Window, Help, Command, Usage };
    TMode Mode = TMode::Window;
    std::string SetupFile; // Window: the setup to open, or empty
    const TSubcommand* Command = nullptr;
    std::vector<std::string> Arguments; // Command: what follows its name
    std::string Error;                  // Usage: what was wrong
};

TCommandLine ParseCommandLine(const std::vector<std::string>& arguments); // argv without the program
TCommandLine ParseCommandLine(int argc, const char* const* argv);

// The whole usage (--help) and the one line that a wrong command line prints.
std::string UsageText();
std::string UsageLine();

// Carries out what the command line asks for, unless it is the window: the exit status.
inline constexpr int UsageStatus = 2;
int RunCommandLine(const TCommandLine& line, std::ostream& out, std::ostream& err);

#pragma once
// A setup: everything the user sets in the main window, as a small TOML file that a teacher can
// also write by hand. The seven numbers keep the text the file gives them (with '.' as the decimal
// mark), so that a field receives what the user wrote, in the locale's separator.

#include "vcl/core/Numbers.h"

#include <map>
#include <string>
#include <vector>

// The format this program writes and the newest it reads.
inline constexpr Integer SetupFormatVersion = 1;
// A setup is a screenful of text; anything larger is refused unread.
inline constexpr long long MaxSetupBytes = 1024 * 1024;
// The file name's ending, for the file dialogs and the desktop.
inline constexpr const char* SetupSuffix = ".wobblix";

// The keys of the file, in the order the program writes them.
inline constexpr const char* FormatKey = "format";
inline constexpr const char* V0Key = "v0";
inline constexpr const char* DampingKey = "damping";
inline constexpr const char* SpringKKey = "k";
inline constexpr const char* MassKey = "mass";
inline constexpr const char* GravityKey = "gravity";
inline constexpr const char* DtKey = "dt";
inline constexpr const char* X0Key = "x0";
inline constexpr const char* StartKey = "start";
inline constexpr const char* SpringKey = "spring";
inline constexpr const char* ScaleKey = "scale";
inline constexpr const char* DetailKey = "detail";

// The time scales a setup names (1, 2, 4 or 8 times real time), by the window's item index.
inline constexpr Integer SetupScales[] = {1, 2, 4, 8};

struct TSetup {
    // The numbers as the file writes them, '.' as the decimal mark.
    std::string V0, Damping, SpringK, Mass, Gravity, Dt, X0;
    bool Displaced = false;           // the weight starts displaced by x0 (otherwise at rest)
    Integer SpringType = 1;           // 0 pull only, 1 push/pull: the window's item index
    Integer ScaleItem = 3;            // the time scale's item index: 0 real time ... 3 eight times
    bool Detail = true;               // the detail rows of the results list
    std::map<std::string, int> Lines; // the line each key stands on
};

// One thing wrong with a setup: the key it concerns (empty for the file as a whole), the line
// where the reader knows it (0 otherwise) and what is wrong.
struct TSetupProblem {
    std::string Key;
    int Line = 0;
    std::string Text;
};

// "k (line 3): ..." or the text alone.
std::string Describe(const TSetupProblem& problem);

// What reading a setup gave: the setup when there are no problems; warnings do not stop it.
struct TSetupReading {
    TSetup Setup;
    std::vector<TSetupProblem> Problems;
    std::vector<TSetupProblem> Warnings;
    bool Ok() const { return Problems.empty(); }
};

#pragma once
// Reading a setup file from disk: it must be a regular file of at most MaxSetupBytes (a larger one
// is refused unread), not empty, and UTF-8 text; then its text is parsed and every value checked.

#include "lab/setup/core/Setup.h"
#include "lab/setup/core/SetupCheck.h"

#include <string>
#include <string_view>

// The file's bytes, or a problem saying why there are none.
struct TSetupBytes {
    std::string Bytes;
    std::vector<TSetupProblem> Problems;
};
TSetupBytes ReadSetupBytes(const std::string& path);

// True when `text` is well-formed UTF-8; otherwise `line` is where the first bad byte stands.
bool IsUtf8(std::string_view text, int& line);

// A setup's text read and checked whole: the values are there only when nothing is wrong.
struct TCheckedSetup {
    TSetupReading Reading;
    TSetupValues Values;
    bool Ok() const { return Reading.Ok(); }
};
TCheckedSetup CheckSetupText(std::string_view text, Integer panelHeight);
TCheckedSetup OpenSetupFile(const std::string& path, Integer panelHeight);

#pragma once
// Where a command's CSV goes: a file, replaced atomically, or the standard output for "-".

#include "lab/save/core/FileCalls.h"

#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

// Hands `write` a sink for the text's pieces; false, with the file and the reason on `err`, when
// the file cannot be written, and then any file there is left as it was.
bool WriteCommandCsv(const std::string& target, std::ostream& out, std::ostream& err,
                     const std::function<bool(const std::function<bool(std::string_view)>&)>& write,
                     TFileCalls& calls = SystemFileCalls());

#pragma once
// Where a command's CSV goes: a file, written whole, or the standard output for "-".

#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

// Hands `write` a sink for the text's pieces; false, with the reason on `err`, when the file
// cannot be written.
bool WriteCommandCsv(const std::string& target, std::ostream& out, std::ostream& err,
                     const std::function<bool(const std::function<bool(std::string_view)>&)>& write);

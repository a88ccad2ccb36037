#pragma once
// Setup texts for the tests: the start-up values as a file, and the same with one line changed.

#include <string>

// The window's start-up values as a setup file would hold them.
inline std::string StartUpSetup() {
    return "format = 1\n"
           "v0 = 30.0\n"
           "damping = 0.05\n"
           "k = 5.0\n"
           "mass = 15.0\n"
           "gravity = 9.81\n"
           "dt = 1.0\n"
           "x0 = 100\n"
           "start = \"rest\"\n"
           "spring = \"pushpull\"\n"
           "scale = 8\n"
           "detail = true\n";
}

// The start-up setup with the line that begins with `key =` replaced by `line` (removed when
// `line` is empty).
inline std::string WithLine(const std::string& key, const std::string& line) {
    std::string text = StartUpSetup();
    const std::string head = key + " = ";
    const std::size_t at = text.find(head) == 0 ? 0 : text.find("\n" + head) + 1;
    const std::size_t end = text.find('\n', at) + 1;
    text.replace(at, end - at, line.empty() ? "" : line + "\n");
    return text;
}

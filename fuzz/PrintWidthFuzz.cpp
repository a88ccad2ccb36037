// Any text as the width of a picture exported for print: it is taken exactly when it is a plain
// decimal number (a point or a comma as its mark) from 1 to 50 centimetres, and then its value is
// the C library's reading; anything else raises the program's message. A taken width never makes
// a picture wider than 50 cm at 300 dpi.

#include "lab/ExportSize.h"
#include "vcl/core/Numbers.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <string>

namespace {

[[noreturn]] void Fail(const char* what, const std::string& text) {
    std::fprintf(stderr, "%s: '%s'\n", what, text.c_str());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string pointed = text;
    for (char& c : pointed)
        if (c == ',')
            c = '.';
    static const std::regex number("-?([0-9]+(\\.[0-9]*)?|\\.[0-9]+)([eE][+-]?[0-9]+)?|-?(inf|infinity|nan)",
                                   std::regex::icase);
    const bool plain = std::regex_match(pointed, number);
    const double read = plain ? std::strtod(pointed.c_str(), nullptr) : 0;
    const bool expected = plain && read >= MinPrintWidth && read <= MaxPrintWidth;
    try {
        const double width = PrintWidthOf(text);
        if (!expected)
            Fail("taken", text);
        if (width != read)
            Fail("read otherwise", text);
        const TExportSize size = ExportSize(QSize(320, 220), 1, TExportScale::PrintWidth, width);
        if (size.Pixels.width() > 5906 || size.Pixels.width() < 118 || size.DotsPerInch != PrintDotsPerInch)
            Fail("pixels out of range", text);
    } catch (const Exception& error) {
        if (expected)
            Fail("refused", text);
        if (std::string(error.what()) != "The width must be a number of centimetres from 1 to 50")
            Fail("another message", text);
    }
    return 0;
}

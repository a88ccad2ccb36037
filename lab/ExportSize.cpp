/*
 * Turns the user's choice of picture size into a scale factor and the pixels it gives.
 * AskExportSize computes the two fixed sizes beforehand to show them in the question, and asks for
 * a width only when the third button is chosen; PrintWidthOf checks that text before ExportSize
 * uses it.
 */
#include "lab/ExportSize.h"

#include "vcl/Dialogs.h"
#include "vcl/Services.h"
#include "vcl/core/Numbers.h"

#include <charconv>
#include <cmath>
#include <vector>

namespace {

constexpr double CentimetresPerInch = 2.54;
constexpr const char* DefaultPrintWidth = "16"; // a page's text width, about

std::string SizeText(QSize pixels) {
    return std::to_string(pixels.width()) + " × " + std::to_string(pixels.height()) + " pixels";
}

} // namespace

// `widthCm` matters for PrintWidth alone, which also divides by the logical width, so that must
// not be zero.
TExportSize ExportSize(QSize logical, double ratio, TExportScale scale, double widthCm) {
    TExportSize size;
    switch (scale) {
    case TExportScale::Screen:
        size.Scale = ratio;
        break;
    case TExportScale::Twice:
        size.Scale = 2 * ratio;
        break;
    case TExportScale::PrintWidth: {
        // Rounded to whole pixels first, so that the scale leads back to this width: 16 cm at 300
        // dpi is 1889.76, so 1890, and a plot 600 × 400 gets scale 3.15 and 1890 × 1260 pixels.
        const long width = std::lround(widthCm / CentimetresPerInch * PrintDotsPerInch);
        size.Scale = static_cast<double>(width) / logical.width();
        size.DotsPerInch = PrintDotsPerInch;
        break;
    }
    }
    // As the plot's own rendering rounds.
    size.Pixels = QSize(qRound(logical.width() * size.Scale), qRound(logical.height() * size.Scale));
    return size;
}

double PrintWidthOf(const std::string& typed) {
    std::string text = typed;
    // std::from_chars takes a point whatever the locale, so "12,5" is read as 12.5.
    for (char& c : text)
        if (c == ',')
            c = '.';
    double width = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, width);
    // The whole text must be the number: "16 cm" stops early and " 16" doesn't start as one. The
    // range is tested as a negated "inside", which also refuses a NaN, for which every comparison
    // is false.
    if (text.empty() || error != std::errc() || stop != end ||
        !(width >= MinPrintWidth && width <= MaxPrintWidth))
        throw Exception("The width must be a number of centimetres from 1 to 50");
    return width;
}

std::optional<TExportSize> AskExportSize(QSize logical, double ratio) {
    const TExportSize screen = ExportSize(logical, ratio, TExportScale::Screen);
    const TExportSize twice = ExportSize(logical, ratio, TExportScale::Twice);
    const std::vector<std::string> buttons = {"As on the screen", "Twice the size", "300 dpi at a width…",
                                              "Cancel"};
    // The answer is an index into `buttons`, so their order and the tests below belong together.
    const int chosen = ChooseButton("Export Graph",
                                    "The picture's size:\nas on the screen, " + SizeText(screen.Pixels) +
                                        ";\ntwice the size, " + SizeText(twice.Pixels) +
                                        ";\nor 300 dots per inch across a width you choose.",
                                    buttons);
    if (chosen == 0)
        return screen;
    if (chosen == 1)
        return twice;
    // Cancel is 3; it and any other answer choose nothing.
    if (chosen != 2)
        return std::nullopt;
    std::string typed;
    if (!AskText(TTextRequest{"Export Graph", "Width in centimetres (1 to 50):", DefaultPrintWidth}, typed))
        return std::nullopt;
    // PrintWidthOf throws on a bad width, so an empty result means cancelled and not mistyped.
    return ExportSize(logical, ratio, TExportScale::PrintWidth, PrintWidthOf(typed));
}

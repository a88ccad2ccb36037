#pragma once
// The sizes a graph is exported at: as on the screen, twice that, or for a printed page at 300
// dots per inch across a chosen width. Each is the window's own layout, scaled, so that the
// picture looks like the window at any size.

#include <QSize>

#include <optional>
#include <string>

enum class TExportScale { Screen, Twice, PrintWidth };

struct TExportSize {
    QSize Pixels;        // the image's size
    double Scale = 1;    // image pixels per logical pixel of the plot
    int DotsPerInch = 0; // written into the image; 0: none, as a screen picture has
};

// The widths a printed picture may have, in centimetres.
inline constexpr double MinPrintWidth = 1;
inline constexpr double MaxPrintWidth = 50;
inline constexpr int PrintDotsPerInch = 300;

// `logical` is the plot's size in logical pixels, `ratio` the screen's device pixel ratio;
// `widthCm` counts for PrintWidth only.
TExportSize ExportSize(QSize logical, double ratio, TExportScale scale, double widthCm = 0);

// The width typed ("16", "12.5", "12,5") in centimetres; throws the program's message when it is
// no number from MinPrintWidth to MaxPrintWidth.
double PrintWidthOf(const std::string& typed);

// Asks which size a PNG is exported at: a box with the three choices and their pixel sizes, then
// the width for print. Nothing for Cancel.
std::optional<TExportSize> AskExportSize(QSize logical, double ratio);

// The layout's fonts on this platform. "MS Sans Serif" is not available; Liberation Sans is the
// free sans that is installed with the program.

#include "Controls.h"
#include "Private.h"

#include <cstdlib>

std::string FontFamily(const TFont& font) {
    if (font.Name == "MS Sans Serif" || font.Name.empty())
        return "Liberation Sans";
    return font.Name;
}

// A negative height is the character height in pixels, which is the pixel size of the font here;
// a positive one is the cell height, which includes the internal leading.
Integer FontPixelSize(const TFont& font) {
    if (font.Height < 0)
        return -font.Height;
    if (font.Height == 0)
        return 11;
    return font.Height * 7 / 8;
}

QFont ToQFont(const TFont& font) {
    QFont result(QString::fromStdString(FontFamily(font)));
    result.setPixelSize(FontPixelSize(font));
    result.setBold(font.Bold);
    result.setUnderline(font.Underline);
    result.setStyleHint(QFont::SansSerif);
    return result;
}

// The layout's fonts. "MS Sans Serif" is not installed here; Liberation Sans is the free sans
// that is installed with the program.

#include "Private.h"
#include "vcl/Controls.h"

std::string FontFamily(const TFont& font) {
    if (font.Name == "MS Sans Serif" || font.Name.empty())
        return "Liberation Sans";
    return font.Name;
}

// A negative height is the character height in pixels, which is the pixel size of the font here;
// a positive one is the cell height, which includes the internal leading. Liberation Sans runs
// about a tenth wider than "MS Sans Serif" at one size, so that one is shown at ten elevenths of
// its height: the layout's captions then fit their boxes ("Spring Constant" in 75 pixels at -11).
Integer FontPixelSize(const TFont& font) {
    Integer size = 11;
    if (font.Height < 0)
        size = -font.Height;
    else if (font.Height > 0)
        size = font.Height * 7 / 8;
    if (font.Name == "MS Sans Serif" || font.Name.empty())
        size = (size * 10 + 5) / 11;
    return size;
}

QFont ToQFont(const TFont& font) {
    QFont result(QString::fromStdString(FontFamily(font)));
    result.setPixelSize(FontPixelSize(font));
    result.setBold(font.Bold);
    result.setUnderline(font.Underline);
    result.setStyleHint(QFont::SansSerif);
    return result;
}

#include "vcl/core/Graphics.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Bitmap words are 0xFFRRGGBB; a TColor is 0x00BBGGRR.
std::uint32_t ToPixel(TColor color) {
    return 0xFF000000u | (color & 0xFFu) << 16 | (color & 0xFF00u) | (color >> 16 & 0xFFu);
}

TColor FromPixel(std::uint32_t pixel) {
    return (pixel >> 16 & 0xFFu) | (pixel & 0xFF00u) | (pixel & 0xFFu) << 16;
}

using Wide = __int128;

// Rounds a / b up, for b > 0.
Wide CeilDiv(Wide a, Wide b) {
    return a >= 0 ? (a + b - 1) / b : -(-a / b);
}

// The steps i (0 <= i < n) at which a coordinate start + sign * i lies within 0 .. size - 1.
void ClipSteps(std::int64_t start, int sign, std::int64_t size, std::int64_t& first, std::int64_t& last) {
    if (sign > 0) {
        first = std::max(first, -start);
        last = std::min(last, size - 1 - start);
    } else {
        first = std::max(first, start - (size - 1));
        last = std::min(last, start);
    }
}

// One axis of a line: where it starts, which way it goes, and the bitmap along it.
struct Axis {
    std::int64_t start;
    int sign;
    std::int64_t size;     // the bitmap's extent along this axis
    std::ptrdiff_t stride; // distance between neighbouring pixels in memory
};

// Narrows the steps first .. last of a line (see TCanvas::LineTo) to those whose pixel lies in the
// bitmap; false when none does. n is the major distance, a the minor one.
bool ClipLine(const Axis& major, const Axis& minor, std::int64_t n, std::int64_t a, std::int64_t& first,
              std::int64_t& last) {
    ClipSteps(major.start, major.sign, major.size, first, last);
    std::int64_t firstK = 0;
    std::int64_t lastK = a;
    ClipSteps(minor.start, minor.sign, minor.size, firstK, lastK);
    if (a == 0) {
        return firstK == 0 && lastK >= 0 && first <= last; // the line's one row or column
    }
    // k(i) >= K exactly when 2 i a >= 2 n K - n, and k(i) <= K exactly when 2 i a < 2 n K + n.
    const Wide twoN = Wide{2} * n;
    const Wide twoA = Wide{2} * a;
    first = static_cast<std::int64_t>(std::max<Wide>(first, CeilDiv(twoN * firstK - n, twoA)));
    last = static_cast<std::int64_t>(std::min<Wide>(last, CeilDiv(twoN * lastK + n, twoA) - 1));
    return first <= last;
}

// The same steps as TCanvas::LineTo for a line that lies inside the bitmap, as every line of a coil
// does: no clipping, so plain integers and a short set-up. Returns the rectangle it painted.
TRect PaintInside(std::uint32_t* pixels, Integer width, TPoint from, TPoint to, std::uint32_t color) {
    const std::int64_t dx = std::int64_t{to.X} - from.X;
    const std::int64_t dy = std::int64_t{to.Y} - from.Y;
    const bool xMajor = std::abs(dx) >= std::abs(dy);
    const std::int64_t n = xMajor ? std::abs(dx) : std::abs(dy);
    const std::int64_t a = xMajor ? std::abs(dy) : std::abs(dx);
    const int signX = dx < 0 ? -1 : 1;
    const int signY = dy < 0 ? -1 : 1;
    const std::ptrdiff_t stepX = signX;
    const std::ptrdiff_t stepY = static_cast<std::ptrdiff_t>(signY) * width;
    const std::ptrdiff_t majorStep = xMajor ? stepX : stepY;
    const std::ptrdiff_t minorStep = xMajor ? stepY : stepX;
    std::uint32_t* pixel = pixels + static_cast<std::ptrdiff_t>(from.Y) * width + from.X;
    std::int64_t k = 0;
    std::int64_t rest = n;
    for (std::int64_t i = 0;; ++i) {
        *pixel = color;
        if (i == n - 1) {
            break;
        }
        pixel += majorStep;
        rest += 2 * a;
        if (rest >= 2 * n) {
            rest -= 2 * n;
            ++k;
            pixel += minorStep;
        }
    }
    const auto lastX = static_cast<Integer>(from.X + signX * (xMajor ? n - 1 : k));
    const auto lastY = static_cast<Integer>(from.Y + signY * (xMajor ? k : n - 1));
    return {std::min(from.X, lastX), std::min(from.Y, lastY), std::max(from.X, lastX) + 1,
            std::max(from.Y, lastY) + 1};
}

} // namespace

TBitmap::TBitmap(Integer width, Integer height, TColor fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), ToPixel(fill)),
      canvas_(*this) {}

TColor TBitmap::Pixel(Integer x, Integer y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return clBlack;
    }
    return FromPixel(pixels_[static_cast<std::size_t>(y) * width_ + x]);
}

void TBitmap::SetPixel(Integer x, Integer y, TColor color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return;
    }
    pixels_[static_cast<std::size_t>(y) * width_ + x] = ToPixel(color);
    Changed({x, y, x + 1, y + 1});
}

void TBitmap::Changed(const TRect& rect) {
    if (OnChange) {
        OnChange(rect);
    }
}

void TCanvas::MoveTo(Integer x, Integer y) {
    penPos_ = {x, y};
}

// The line from the pen position over n = max(|dx|, |dy|) steps paints, at step i = 0 .. n - 1, the pixel
// i steps along the major axis and k(i) = floor((2 i a + n) / (2 n)) along the minor one, with a the
// minor distance: the nearest pixel to the ideal line, halves rounded towards the end point. Since
// k(i) has this closed form, clipping only narrows the range of i, and a clipped line paints
// exactly the pixels of the unclipped one that lie inside the bitmap.
void TCanvas::LineTo(Integer x, Integer y) {
    const TPoint from = penPos_;
    penPos_ = {x, y};
    const bool inside = std::min(from.X, x) >= 0 && std::max(from.X, x) < bitmap_.width_ &&
                        std::min(from.Y, y) >= 0 && std::max(from.Y, y) < bitmap_.height_;
    if (!inside) {
        ClippedLineTo(from, penPos_);
    } else if (from.X != x || from.Y != y) {
        bitmap_.Changed(
            PaintInside(bitmap_.pixels_.data(), bitmap_.width_, from, {x, y}, ToPixel(penColor_)));
    }
}

void TCanvas::ClippedLineTo(TPoint from, TPoint to) {
    const Integer x = to.X;
    const Integer y = to.Y;
    const std::int64_t dx = std::int64_t{x} - from.X;
    const std::int64_t dy = std::int64_t{y} - from.Y;
    const std::int64_t n = std::max(std::abs(dx), std::abs(dy));
    if (n == 0) {
        return;
    }
    const std::int64_t width = bitmap_.width_;
    const std::int64_t height = bitmap_.height_;
    const bool xMajor = std::abs(dx) >= std::abs(dy);
    const Axis ax{from.X, dx < 0 ? -1 : 1, width, 1};
    const Axis ay{from.Y, dy < 0 ? -1 : 1, height, static_cast<std::ptrdiff_t>(width)};
    const Axis& major = xMajor ? ax : ay;
    const Axis& minor = xMajor ? ay : ax;
    const std::int64_t a = xMajor ? std::abs(dy) : std::abs(dx);

    // Steps are painted from `first` to `last`; along the way 2 i a + n is kept as k (2 n) + rest,
    // 0 <= rest < 2 n, so k is the minor offset of step i.
    const std::int64_t twoN = 2 * n;
    const std::int64_t twoA = 2 * a;
    std::int64_t first = 0;
    std::int64_t last = n - 1;
    if (!ClipLine(major, minor, n, a, first, last)) {
        return;
    }
    const Wide start = Wide{twoA} * first + n;
    std::int64_t k = static_cast<std::int64_t>(start / twoN);
    std::int64_t rest = static_cast<std::int64_t>(start % twoN);

    const std::int64_t majorFirst = major.start + major.sign * first;
    const std::int64_t minorFirst = minor.start + minor.sign * k;
    const std::ptrdiff_t majorStep = major.sign * major.stride;
    const std::ptrdiff_t minorStep = minor.sign * minor.stride;
    std::uint32_t* pixel = bitmap_.pixels_.data() + majorFirst * major.stride + minorFirst * minor.stride;
    const std::uint32_t color = ToPixel(penColor_);
    for (std::int64_t i = first;; ++i) {
        *pixel = color;
        if (i == last) {
            break;
        }
        pixel += majorStep;
        rest += twoA;
        if (rest >= twoN) {
            rest -= twoN;
            ++k;
            pixel += minorStep;
        }
    }

    const std::int64_t majorLast = major.start + major.sign * last;
    const std::int64_t minorLast = minor.start + minor.sign * k;
    const std::int64_t xFirst = xMajor ? majorFirst : minorFirst;
    const std::int64_t xLast = xMajor ? majorLast : minorLast;
    const std::int64_t yFirst = xMajor ? minorFirst : majorFirst;
    const std::int64_t yLast = xMajor ? minorLast : majorLast;
    bitmap_.Changed({static_cast<Integer>(std::min(xFirst, xLast)),
                     static_cast<Integer>(std::min(yFirst, yLast)),
                     static_cast<Integer>(std::max(xFirst, xLast) + 1),
                     static_cast<Integer>(std::max(yFirst, yLast) + 1)});
}

void TCanvas::FillRect(const TRect& rect) {
    const Integer left = std::max(rect.Left, 0);
    const Integer top = std::max(rect.Top, 0);
    const Integer right = std::min(rect.Right, bitmap_.width_);
    const Integer bottom = std::min(rect.Bottom, bitmap_.height_);
    if (left >= right || top >= bottom) {
        return;
    }
    const std::uint32_t color = ToPixel(brushColor_);
    for (Integer row = top; row < bottom; ++row) {
        std::fill_n(bitmap_.pixels_.begin() + static_cast<std::ptrdiff_t>(row) * bitmap_.width_ + left,
                    right - left, color);
    }
    bitmap_.Changed({left, top, right, bottom});
}

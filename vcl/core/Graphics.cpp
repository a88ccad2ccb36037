#include "vcl/core/Graphics.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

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

// A line's steps (see TCanvas::LineTo): n along the major axis, a along the minor one.
struct LineSteps {
    std::int64_t dx;
    std::int64_t dy;
    bool xMajor;
    std::int64_t n;
    std::int64_t a;
};

LineSteps StepsOf(TPoint from, TPoint to) {
    const std::int64_t dx = std::int64_t{to.X} - from.X;
    const std::int64_t dy = std::int64_t{to.Y} - from.Y;
    const bool xMajor = std::abs(dx) >= std::abs(dy);
    return {dx, dy, xMajor, xMajor ? std::abs(dx) : std::abs(dy), xMajor ? std::abs(dy) : std::abs(dx)};
}

// The last pixel that LineTo paints, one step short of the end point along the major axis. Along
// the minor one the last step k(n - 1) = floor(a - a / n + 1/2) is a, or a - 1 where 2 a > n.
TPoint LastPixel(TPoint to, const LineSteps& line) {
    const bool minorBack = 2 * line.a > line.n;
    const Integer backX = (line.xMajor || minorBack) ? (line.dx < 0 ? -1 : 1) : 0;
    const Integer backY = (!line.xMajor || minorBack) ? (line.dy < 0 ? -1 : 1) : 0;
    return {to.X - backX, to.Y - backY};
}

// The same steps as TCanvas::LineTo for a line that lies inside the bitmap, as every line of a coil
// does: no clipping, so plain integers and a short set-up, ending at the line's last pixel.
void PaintInside(std::uint32_t* pixels, Integer width, TPoint from, TPoint last, const LineSteps& line,
                 std::uint32_t color) {
    const std::ptrdiff_t stepX = line.dx < 0 ? -1 : 1;
    const std::ptrdiff_t stepY = line.dy < 0 ? -std::ptrdiff_t{width} : width;
    const std::ptrdiff_t majorStep = line.xMajor ? stepX : stepY;
    const std::ptrdiff_t minorStep = line.xMajor ? stepY : stepX;
    std::uint32_t* pixel = pixels + static_cast<std::ptrdiff_t>(from.Y) * width + from.X;
    std::uint32_t* const end = pixels + static_cast<std::ptrdiff_t>(last.Y) * width + last.X;
    const std::int64_t twoA = 2 * line.a;
    const std::int64_t twoN = 2 * line.n;
    std::int64_t rest = line.n;
    for (;;) {
        *pixel = color;
        if (pixel == end) {
            break;
        }
        pixel += majorStep;
        rest += twoA;
        if (rest >= twoN) {
            rest -= twoN;
            pixel += minorStep;
        }
    }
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
    Changed(x, y, x + 1, y + 1);
}

// Every drawing operation ends here, so the common case (changes pending, nobody watching each
// operation) stays inline.
inline void TBitmap::Changed(Integer left, Integer top, Integer right, Integer bottom) {
    if (HasChanges() && !OnChange) [[likely]] {
        changes_.Left = std::min(changes_.Left, left);
        changes_.Top = std::min(changes_.Top, top);
        changes_.Right = std::max(changes_.Right, right);
        changes_.Bottom = std::max(changes_.Bottom, bottom);
    } else {
        ReportChange({left, top, right, bottom});
    }
}

void TBitmap::ReportChange(const TRect& rect) {
    if (HasChanges()) {
        changes_ = {std::min(changes_.Left, rect.Left), std::min(changes_.Top, rect.Top),
                    std::max(changes_.Right, rect.Right), std::max(changes_.Bottom, rect.Bottom)};
    } else {
        changes_ = rect;
        if (OnChangesPending) {
            OnChangesPending();
        }
    }
    if (OnChange) {
        OnChange(rect);
    }
}

TRect TBitmap::TakeChanges() {
    return std::exchange(changes_, TRect{});
}

void TCanvas::SetPenColor(TColor color) {
    penColor_ = color;
    penWord_ = ToPixel(color);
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
    // Unsigned, a negative coordinate lies beyond the bitmap as well.
    const auto width = static_cast<std::uint32_t>(bitmap_.width_);
    const auto height = static_cast<std::uint32_t>(bitmap_.height_);
    const bool inside = static_cast<std::uint32_t>(from.X) < width && static_cast<std::uint32_t>(x) < width &&
                        static_cast<std::uint32_t>(from.Y) < height && static_cast<std::uint32_t>(y) < height;
    if (!inside) [[unlikely]] {
        ClippedLineTo(from, penPos_);
    } else if (from.X != x || from.Y != y) {
        const LineSteps line = StepsOf(from, penPos_);
        const TPoint last = LastPixel(penPos_, line);
        PaintInside(bitmap_.pixels_.data(), bitmap_.width_, from, last, line, penWord_);
        bitmap_.Changed(std::min(from.X, last.X), std::min(from.Y, last.Y), std::max(from.X, last.X) + 1,
                        std::max(from.Y, last.Y) + 1);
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
    const std::uint32_t color = penWord_;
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
    bitmap_.Changed(
        static_cast<Integer>(std::min(xFirst, xLast)), static_cast<Integer>(std::min(yFirst, yLast)),
        static_cast<Integer>(std::max(xFirst, xLast) + 1), static_cast<Integer>(std::max(yFirst, yLast) + 1));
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
    bitmap_.Changed(left, top, right, bottom);
}

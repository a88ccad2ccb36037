/*
 * Keeps one bit per pixel of a window, row by row in 64-bit words, and lets only the first point
 * at each pixel through. Begin sizes and clears the bits, and Take then tests and sets one of
 * them. After a refused Begin the window is empty, so Take returns false for every point.
 */
#include "lab/core/PixelThinning.h"

#include <algorithm>
#include <cmath>

bool TPixelThinning::Begin(const TPixelWindow& window) {
    window_ = window;
    seen_.clear();
    // Dividing keeps the size test itself from overflowing; Height is known to be positive by
    // then.
    if (window.Width <= 0 || window.Height <= 0 || window.Width > MaxPixels / window.Height) {
        window_ = TPixelWindow{};
        return false;
    }
    // Rounded up to whole words: 65 pixels take two.
    seen_.assign(static_cast<std::size_t>((window.Width * window.Height + 63) / 64), 0);
    return true;
}

bool TPixelThinning::Take(double column, double row) {
    if (!std::isfinite(column) || !std::isfinite(row))
        return false;
    const double x = column - static_cast<double>(window_.Left);
    const double y = row - static_cast<double>(window_.Top);
    // Tested before the conversion to integers, which would cut -0.5 to 0 and let it in.
    if (!(x >= 0 && x < static_cast<double>(window_.Width) && y >= 0 &&
          y < static_cast<double>(window_.Height)))
        return false;
    const auto cell =
        static_cast<std::uint64_t>(static_cast<long long>(y) * window_.Width + static_cast<long long>(x));
    std::uint64_t& word = seen_[cell / 64];
    const std::uint64_t bit = std::uint64_t{1} << (cell % 64);
    if ((word & bit) != 0)
        return false;
    word |= bit;
    return true;
}

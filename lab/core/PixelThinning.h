#pragma once
// Thinning a plot's markers to the device pixels they are drawn at. Markers of one look, opaque,
// drawn unsmoothed with their centres on whole pixels, paint the same pixels however often one is
// drawn at the same pixel; so one marker per occupied pixel paints the picture of every marker,
// and a series of any length draws at most as many markers as the plot has pixels.

#include <cstddef>
#include <cstdint>
#include <vector>

// A rectangle of device pixels: columns [Left, Left + Width), rows [Top, Top + Height).
struct TPixelWindow {
    long long Left = 0;
    long long Top = 0;
    long long Width = 0;
    long long Height = 0;
};

// The pixels taken so far in one drawing.
class TPixelThinning {
public:
    // Larger windows are not thinned (every marker is drawn): the memory stays bounded.
    static constexpr long long MaxPixels = 1LL << 28;

    // Starts a drawing over `window`, forgetting the last one; false when the window is empty or
    // too large to keep.
    bool Begin(const TPixelWindow& window);
    // True for the first point at pixel (column, row) inside the window, whole numbers; false for
    // any later one, for a pixel outside and for numbers that are not finite.
    bool Take(double column, double row);

private:
    TPixelWindow window_;
    std::vector<std::uint64_t> seen_;
};

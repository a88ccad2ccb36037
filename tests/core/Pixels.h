#pragma once
// Helpers for reading a bitmap back as a set of painted pixels.

#include "vcl/core/Graphics.h"

#include <set>
#include <utility>
#include <vector>

using PixelSet = std::set<std::pair<Integer, Integer>>;

// Every pixel of the bitmap that does not have the background color.
inline PixelSet PaintedPixels(const TBitmap& bitmap, TColor background) {
    PixelSet painted;
    for (Integer y = 0; y < bitmap.Height(); ++y) {
        for (Integer x = 0; x < bitmap.Width(); ++x) {
            if (bitmap.Pixel(x, y) != background) {
                painted.insert({x, y});
            }
        }
    }
    return painted;
}

// The smallest rectangle holding all the pixels; the set must not be empty.
inline TRect Bounds(const PixelSet& pixels) {
    TRect bounds{pixels.begin()->first, pixels.begin()->second, pixels.begin()->first + 1,
                 pixels.begin()->second + 1};
    for (const auto& [x, y] : pixels) {
        bounds.Left = std::min(bounds.Left, x);
        bounds.Top = std::min(bounds.Top, y);
        bounds.Right = std::max(bounds.Right, x + 1);
        bounds.Bottom = std::max(bounds.Bottom, y + 1);
    }
    return bounds;
}

// Records the rectangles a bitmap reports as changed.
struct ChangeLog {
    std::vector<TRect> rects;
    void Attach(TBitmap& bitmap) {
        bitmap.OnChange = [this](const TRect& rect) { rects.push_back(rect); };
    }
};

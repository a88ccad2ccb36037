#pragma once
// The coil's horizontal offsets from the image's middle, Trunc(Sin(i × step) × amplitude) for the
// coil points i = 0, 1, ..., kept for the last shapes drawn. A frame's shape depends only on the
// sine's step (set by the spring's length in whole zigzag periods) and the amplitude, so a swing
// draws the same few dozen shapes over and over, and their sines were a frame's dearest part.

#include "vcl/core/Numbers.h"

#include <array>
#include <cstddef>
#include <vector>

// Trunc(Sin(i × step) × amplitude), the sine in extended precision.
Integer CoilOffset(Integer i, Single step, Integer amplitude);

class TCoilOffsets {
public:
    // Enough shapes for a swing over the image's height at the standard figure.
    static constexpr std::size_t Shapes = 64;

    // The offsets of coil points 0 .. count - 1 (count >= 0) of the shape; valid until the next call.
    const Integer* For(Single step, Integer amplitude, Integer count);

private:
    struct Shape {
        Single step = 0;
        Integer amplitude = 0;
        bool used = false;
        std::vector<Integer> offsets; // of points 0 .. size - 1
    };
    std::array<Shape, Shapes> shapes_;
    std::size_t next_ = 0; // the shape replaced when none fits: the oldest one
};

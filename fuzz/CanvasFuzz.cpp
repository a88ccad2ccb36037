// The canvas against a model of its rules: random move-to, line-to and fill-rect with points
// anywhere in the 32-bit range, on bitmaps from 0 x 0 up. The model paints a line column by column
// (or row by row) from its closed form, with no clipping code of its own, so it checks the
// clipping of the real one. Every operation must paint exactly the model's pixels, report a change
// rectangle that holds them, and never touch memory outside the bitmap; the changes gathered between
// two takes are the bounds of those reported.

#include "vcl/core/Graphics.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

namespace {

using Wide = __int128;

struct Model {
    Integer width, height;
    std::vector<TColor> pixels;
    TColor& At(std::int64_t x, std::int64_t y) { return pixels[static_cast<std::size_t>(y * width + x)]; }
    bool Inside(std::int64_t x, std::int64_t y) const { return x >= 0 && y >= 0 && x < width && y < height; }
};

Wide FloorDiv(Wide a, Wide b) { // b > 0
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// The line over n = max(|dx|, |dy|) steps paints at step i < n the pixel i steps along the major
// axis (x when |dx| >= |dy|) and floor((2 i a + n) / (2 n)) steps along the minor one.
void ModelLine(Model& model, TPoint from, TPoint to, TColor color, std::optional<TRect>& painted) {
    const std::int64_t dx = std::int64_t{to.X} - from.X, dy = std::int64_t{to.Y} - from.Y;
    const std::int64_t n = std::max(std::llabs(dx), std::llabs(dy));
    if (n == 0)
        return;
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const std::int64_t majorStart = xMajor ? from.X : from.Y, minorStart = xMajor ? from.Y : from.X;
    const int majorSign = (xMajor ? dx : dy) < 0 ? -1 : 1, minorSign = (xMajor ? dy : dx) < 0 ? -1 : 1;
    const std::int64_t a = xMajor ? std::llabs(dy) : std::llabs(dx);
    const std::int64_t majorSize = xMajor ? model.width : model.height;
    for (std::int64_t c = 0; c < majorSize; ++c) {
        const std::int64_t i = (c - majorStart) * majorSign;
        if (i < 0 || i >= n)
            continue;
        const auto k = static_cast<std::int64_t>(FloorDiv(Wide{2} * i * a + n, Wide{2} * n));
        const std::int64_t m = minorStart + minorSign * k;
        const std::int64_t x = xMajor ? c : m, y = xMajor ? m : c;
        if (!model.Inside(x, y))
            continue;
        model.At(x, y) = color;
        const TRect pixel{static_cast<Integer>(x), static_cast<Integer>(y), static_cast<Integer>(x + 1),
                          static_cast<Integer>(y + 1)};
        if (!painted)
            painted = pixel;
        painted = TRect{std::min(painted->Left, pixel.Left), std::min(painted->Top, pixel.Top),
                        std::max(painted->Right, pixel.Right), std::max(painted->Bottom, pixel.Bottom)};
    }
}

void ModelFill(Model& model, const TRect& rect, TColor color, std::optional<TRect>& painted) {
    for (Integer y = 0; y < model.height; ++y)
        for (Integer x = 0; x < model.width; ++x)
            if (x >= rect.Left && x < rect.Right && y >= rect.Top && y < rect.Bottom) {
                model.At(x, y) = color;
                const TRect pixel{x, y, x + 1, y + 1};
                if (!painted)
                    painted = pixel;
                painted = TRect{std::min(painted->Left, x), std::min(painted->Top, y),
                                std::max(painted->Right, x + 1), std::max(painted->Bottom, y + 1)};
            }
}

// Near the bitmap, at its edges, or anywhere in the 32-bit range.
Integer Coordinate(FuzzedDataProvider& input, Integer size) {
    switch (input.ConsumeIntegralInRange(0, 3)) {
    case 0:
        return input.ConsumeIntegralInRange<Integer>(-3, size + 3);
    case 1:
        return input.ConsumeIntegralInRange<Integer>(-300, size + 300);
    case 2:
        return input.PickValueInArray<Integer>(
            {INT_MIN, INT_MIN + 1, -1 << 30, (1 << 30) - 1, INT_MAX - 1, INT_MAX});
    default:
        return input.ConsumeIntegral<Integer>();
    }
}

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const Integer width = input.ConsumeIntegralInRange<Integer>(-2, 70);
    const Integer height = input.ConsumeIntegralInRange<Integer>(-2, 70);
    TBitmap bitmap(width, height, clWhite);
    Model model{std::max(width, 0), std::max(height, 0), {}};
    model.pixels.assign(static_cast<std::size_t>(model.width) * model.height, clWhite);
    if (bitmap.Width() != model.width || bitmap.Height() != model.height)
        Fail("the bitmap's size");

    std::vector<TRect> reported;
    bitmap.OnChange = [&reported](const TRect& rect) { reported.push_back(rect); };
    int pendings = 0; // first changes since the changes were last taken
    bitmap.OnChangesPending = [&pendings] { ++pendings; };
    int expectedPendings = 0;
    std::optional<TRect> gathered; // the union of the changes reported since the last take
    TCanvas& canvas = bitmap.Canvas();
    TPoint pen;

    for (int operation = 0; operation < 64 && input.remaining_bytes() > 0; ++operation) {
        reported.clear();
        std::optional<TRect> painted;
        const TColor color = input.ConsumeIntegralInRange<TColor>(0, 0xFFFFFF);
        switch (input.ConsumeIntegralInRange(0, 2)) {
        case 0:
            pen = {Coordinate(input, model.width), Coordinate(input, model.height)};
            canvas.MoveTo(pen.X, pen.Y);
            break;
        case 1: {
            const TPoint to{Coordinate(input, model.width), Coordinate(input, model.height)};
            canvas.SetPenColor(color);
            canvas.LineTo(to.X, to.Y);
            ModelLine(model, pen, to, color, painted);
            pen = to;
            break;
        }
        default: {
            const TRect rect{Coordinate(input, model.width), Coordinate(input, model.height),
                             Coordinate(input, model.width), Coordinate(input, model.height)};
            canvas.SetBrushColor(color);
            canvas.FillRect(rect);
            ModelFill(model, rect, color, painted);
            break;
        }
        }

        for (const TRect& r : reported) {
            if (!gathered) {
                ++expectedPendings;
                gathered = r;
            }
            gathered = TRect{std::min(gathered->Left, r.Left), std::min(gathered->Top, r.Top),
                             std::max(gathered->Right, r.Right), std::max(gathered->Bottom, r.Bottom)};
        }
        if (pendings != expectedPendings)
            Fail("the first change after a take was not told once");
        if (bitmap.HasChanges() != gathered.has_value())
            Fail("changes pending where none were reported, or none where some were");
        if (input.ConsumeBool()) {
            if (!(bitmap.TakeChanges() == gathered.value_or(TRect{})))
                Fail("the gathered changes are not the bounds of the reported ones");
            if (bitmap.HasChanges())
                Fail("changes still pending after they were taken");
            gathered.reset();
        }

        if (!(canvas.PenPos() == pen))
            Fail("the pen is not where the last move or line left it");
        for (Integer y = 0; y < model.height; ++y)
            for (Integer x = 0; x < model.width; ++x)
                if (bitmap.Pixel(x, y) != model.At(x, y))
                    Fail("a pixel differs from the model");
        if (!painted) {
            if (!reported.empty())
                Fail("a change was reported where nothing was painted");
            continue;
        }
        if (reported.size() != 1)
            Fail("a drawing operation reports one change");
        const TRect& r = reported.front();
        if (r.Left < 0 || r.Top < 0 || r.Right > model.width || r.Bottom > model.height ||
            r.Left >= r.Right || r.Top >= r.Bottom)
            Fail("the change lies outside the bitmap or is empty");
        if (painted->Left < r.Left || painted->Top < r.Top || painted->Right > r.Right ||
            painted->Bottom > r.Bottom)
            Fail("the change does not hold every painted pixel");
    }
    return 0;
}

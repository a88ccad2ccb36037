// The coil figure with random panel sizes, scales, coil settings and positions, driven as the
// program drives it: every draw follows the erase of the figure before it (a run's frames, the
// redraw at rest), resizes rebuild the surface. After each draw the point list has the layout the
// erase relies on (the coil points down to the first one below the image, then the final point at
// the height of the last coil point) and the weight is where it hangs; a guarded draw changes
// nothing; every operation leaves the pixels that the plain steps of the figure paint on a bitmap
// of their own; and the final erase leaves no pixel of any figure behind.

#include "FuzzToolkit.h"
#include "spring/Spring.h"
#include "tests/support/PlainFigure.h"
#include "vcl/ExtCtrls.h"
#include "vcl/core/Numbers.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <vector>

namespace {

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

// A finite Single: near the usual ranges, or any bit pattern that is a number.
Single Number(FuzzedDataProvider& input) {
    if (input.ConsumeBool())
        return input.ConsumeFloatingPointInRange<float>(-400.0f, 400.0f);
    const float value = std::bit_cast<float>(input.ConsumeIntegral<std::uint32_t>());
    return std::isfinite(value) ? value : 1.0f;
}

// The length of the spring in pixels as the figure computes it, saturated where it leaves int64.
std::int64_t Length(const TSpring& spring, Single position) {
    const Extended scaled = static_cast<Extended>(position) * spring.Scale;
    const Extended cut = std::trunc(scaled);
    const std::int64_t pixels = cut >= 4e18L    ? std::int64_t{4'000'000'000'000'000'000}
                                : cut <= -4e18L ? -std::int64_t{4'000'000'000'000'000'000}
                                                : static_cast<std::int64_t>(cut);
    return spring.Height() / 2 + pixels;
}

// The same figures drawn and erased by the plain steps on a bitmap of the image's size. A coil
// is followed only to a few rows below the bitmap: it goes down row by row, so the rest of it
// paints nothing there.
class PlainModel {
public:
    explicit PlainModel(const TSpring& spring) { Reset(spring); }

    // The cleared surface of a resize.
    void Reset(const TSpring& spring) {
        const TBitmap& image = spring.Image->Bitmap();
        bitmap_ = std::make_unique<TBitmap>(image.Width(), image.Height(), spring.Color());
        points_.clear();
    }
    void Draw(const TSpring& spring, Single position) {
        points_ = PlainDraw(bitmap_->Canvas(), spring, static_cast<Integer>(Length(spring, position)),
                            spring.Image->Width(), std::int64_t{bitmap_->Height()} + 8);
    }
    void Erase(const TSpring& spring) {
        if (!points_.empty())
            PlainErase(bitmap_->Canvas(), spring, points_);
    }
    void Compare(const TSpring& spring) const {
        const TBitmap& image = spring.Image->Bitmap();
        if (image.Width() != bitmap_->Width() || image.Height() != bitmap_->Height())
            Fail("the surface changed its size without a resize");
        for (Integer y = 0; y < image.Height(); ++y)
            for (Integer x = 0; x < image.Width(); ++x)
                if (image.Pixel(x, y) != bitmap_->Pixel(x, y))
                    Fail("the surface differs from the pixels of the plain steps");
    }

private:
    std::unique_ptr<TBitmap> bitmap_;
    std::vector<TPoint> points_;
};

// True when the draw passed its guards; then the point list has the layout the erase needs.
bool CheckDraw(TSpring& spring, Single position, const std::vector<TPoint>& before) {
    const std::int64_t length = Length(spring, position);
    const bool drawn = spring.CoilCount != 0 && spring.PointSpacing > 0 && length > 0 &&
                       length <= std::numeric_limits<Integer>::max() && length / spring.CoilCount > 0 &&
                       length / spring.PointSpacing >= 2;
    if (!drawn) {
        if (spring.CoilPoints != before)
            Fail("a guarded draw changed the point list");
        return false;
    }
    const auto& points = spring.CoilPoints;
    const std::int64_t n = length / spring.PointSpacing;
    TBitmap& bitmap = spring.Image->Bitmap();
    const std::int64_t firstBelow = (bitmap.Height() + spring.PointSpacing - 1) / spring.PointSpacing;
    if (static_cast<std::int64_t>(points.size()) != std::min(n - 2, firstBelow) + 2)
        Fail("the point list does not end at the first coil point below the image");
    const Integer cx = spring.Width() / 2, amplitude = spring.Width() / 4;
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
        if (points[i].Y != static_cast<Integer>(i) * spring.PointSpacing || points[i].X < cx - amplitude ||
            points[i].X > cx + amplitude)
            Fail("a coil point is off its zigzag");
    if (points.front().X != cx)
        Fail("the coil does not start at the middle of the top edge");
    const TPoint last = points.back();
    const Integer imageWidth = spring.Image->Width();
    if (last.X != imageWidth / 2 || last.Y != (n - 2) * spring.PointSpacing)
        Fail("the final point is not at the last coil point's height in the image's middle");

    for (std::int64_t y = std::int64_t{last.Y} + 2;
         y < std::int64_t{last.Y} + imageWidth - 2 && y < bitmap.Height(); ++y)
        for (Integer x = 2; x < imageWidth - 2 && x < bitmap.Width(); ++x)
            if (y >= 0 && bitmap.Pixel(x, static_cast<Integer>(y)) != clBlue)
                Fail("the weight is not a blue square under the connector");
    return true;
}

void EraseThenDraw(TSpring& spring, PlainModel& model, Single position) {
    spring.EraseSpring();
    model.Erase(spring);
    const std::vector<TPoint> before = spring.CoilPoints;
    spring.DrawSpring(position);
    if (CheckDraw(spring, position, before))
        model.Draw(spring, position);
}

void CheckBlank(TSpring& spring) {
    TBitmap& bitmap = spring.Image->Bitmap();
    for (Integer y = 0; y < bitmap.Height(); ++y)
        for (Integer x = 0; x < bitmap.Width(); ++x)
            if (bitmap.Pixel(x, y) != spring.Color())
                Fail("the erase left a pixel of a figure behind");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    StartToolkit();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    auto host = std::make_unique<TPanel>(nullptr);
    host->SetColor(input.ConsumeIntegralInRange<TColor>(0, 0xFFFFFF));
    host->SetBounds(0, 0, input.ConsumeIntegralInRange(0, 300), input.ConsumeIntegralInRange(0, 1100));
    const Integer left = input.ConsumeIntegralInRange(0, 100), top = input.ConsumeIntegralInRange(0, 40);
    auto* spring = new TSpring(host.get(), TRect{left, top, left + input.ConsumeIntegralInRange(0, 120), 0});
    spring->Resized(spring);
    spring->Scale = Number(input);
    spring->CoilCount = input.ConsumeIntegralInRange(-2, 12);
    spring->PointSpacing = input.ConsumeIntegralInRange(-1, 6);
    spring->CoilColor = input.ConsumeIntegralInRange<TColor>(0, 0xFFFFFF);
    PlainModel model(*spring);

    for (int operation = 0; operation < 24 && input.remaining_bytes() > 0; ++operation) {
        switch (input.ConsumeIntegralInRange(0, 4)) {
        case 0: // a frame of a run
            EraseThenDraw(*spring, model, Number(input));
            break;
        case 1: { // the panel changes size: a new, cleared surface with the figure at position 0
            spring->SetBounds(spring->Left(), spring->Top(), input.ConsumeIntegralInRange(0, 120),
                              input.ConsumeIntegralInRange(0, 1100));
            const std::vector<TPoint> before = spring->CoilPoints;
            spring->Resized(spring);
            model.Reset(*spring);
            if (spring->CoilCount > 0 && CheckDraw(*spring, 0, before))
                model.Draw(*spring, 0);
            break;
        }
        case 2: // a new configuration: other scale and coil settings, the old figure erased
            spring->Scale = Number(input);
            spring->CoilCount = input.ConsumeIntegralInRange(-2, 12);
            spring->PointSpacing = input.ConsumeIntegralInRange(-1, 6);
            EraseThenDraw(*spring, model, Number(input));
            break;
        case 3: // the redraw at rest after an edit; faults end it after the erase
            spring->Constrained = input.ConsumeBool();
            spring->Gravity = Number(input);
            spring->Mass = Number(input);
            spring->SpringK = input.ConsumeBool() ? 0.0f : Number(input);
            if (!spring->Constrained)
                model.Erase(*spring); // the erase comes before the fault
            try {
                const std::vector<TPoint> before = spring->CoilPoints;
                spring->ShowRest();
                if (!spring->Constrained && CheckDraw(*spring, spring->Pos, before))
                    model.Draw(*spring, spring->Pos);
            } catch (const EMathError&) {
            }
            break;
        default: // a frame whose position is the top edge's
            EraseThenDraw(*spring, model, static_cast<Single>(-(spring->Height() / 2)));
            break;
        }
        model.Compare(*spring);
    }
    spring->EraseSpring();
    if (spring->Width() >= 6) // narrower panels' connector lies outside the erase rectangle
        CheckBlank(*spring);
    return 0;
}

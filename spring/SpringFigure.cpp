// The coil figure: a zigzag coil hanging from the top of the image, a line back to the middle
// with a 2-pixel connector, and the blue square weight. Each frame erases exactly the previous
// figure by retracing it in the background color.

#include "spring/Spring.h"

#include "spring/core/TopEdge.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// Every length of the 32-bit range is drawn; beyond it there is no figure.
constexpr std::int64_t MaxSpringLength = std::numeric_limits<Integer>::max();

// A rectangle's lower edge below a row far down the image, kept inside the 32-bit range: the rows
// beyond it are off the image anyway.
Integer RowsBelow(Integer row, Integer rows) {
    return static_cast<Integer>(std::clamp<std::int64_t>(
        std::int64_t{row} + rows, std::numeric_limits<Integer>::min(), std::numeric_limits<Integer>::max()));
}

} // namespace

std::int64_t TSpring::SpringLength(Single position) const {
    return ::SpringLength(position, Scale, Height());
}

void TSpring::DrawSpring(Single position) {
    if (CoilCount == 0)
        return;
    const std::int64_t length = SpringLength(position);
    if (PointSpacing <= 0 || length <= 0 || length > MaxSpringLength)
        return; // no spring to draw: too short for a single pixel per period, or far below

    const Integer springLength = static_cast<Integer>(length);
    const Integer period = springLength / CoilCount; // pixels per zigzag period
    const Integer amplitude = Width() / 4;
    if (period <= 0)
        return;
    const Integer count = springLength / PointSpacing;
    if (count < 2)
        return; // the final point needs a coil point above it

    // The coil goes down row by row, so past the first point below the image every line lies
    // below it and paints nothing: the list stops there, followed by the final point, which keeps
    // its height (the erase needs it for the weight). A long spring costs what the image shows.
    TCanvas& canvas = Image->Canvas();
    const Integer lastCoil = count - 2;
    const std::int64_t firstBelow =
        (std::max<std::int64_t>(Image->Bitmap().Height(), 0) + PointSpacing - 1) / PointSpacing;
    const Integer drawn = static_cast<Integer>(std::min<std::int64_t>(lastCoil, firstBelow));
    CoilPoints.resize(static_cast<std::size_t>(drawn) + 2);
    // The angle by which the sine advances from one coil point to the next.
    const Single step = ToSingle((2.0L * PointSpacing * Pi) / period);
    const Integer cx = Width() / 2;
    canvas.MoveTo(cx, 0);
    canvas.SetPenColor(CoilColor);
    const Integer* offsets = coilOffsets_.For(step, amplitude, drawn + 1);
    for (Integer i = 0; i <= drawn; ++i) {
        const TPoint point{offsets[i] + cx, i * PointSpacing};
        CoilPoints[static_cast<std::size_t>(i)] = point;
        canvas.LineTo(point.X, point.Y);
    }

    // Back to the middle of the image, then the connector down to the weight.
    const Integer imageWidth = Image->Width();
    const TPoint last{imageWidth / 2, lastCoil * PointSpacing};
    CoilPoints.back() = last;
    canvas.LineTo(last.X, last.Y);
    canvas.LineTo(last.X, last.Y + 2);
    canvas.SetBrushColor(clBlue);
    canvas.FillRect({2, last.Y + 2, imageWidth - 2, RowsBelow(last.Y, imageWidth - 2)});
}

void TSpring::EraseSpring() {
    if (CoilPoints.empty())
        return;
    TCanvas& canvas = Image->Canvas();
    canvas.SetPenColor(Color());
    canvas.MoveTo(CoilPoints.front().X, CoilPoints.front().Y);
    for (std::size_t i = 1; i < CoilPoints.size(); ++i)
        canvas.LineTo(CoilPoints[i].X, CoilPoints[i].Y);
    const Integer attachment = CoilPoints.back().Y;
    canvas.LineTo(Width() / 2, attachment);
    // Two rows higher than the weight, to take the connector too, and a little wider and taller.
    canvas.SetBrushColor(Color());
    canvas.FillRect({2, attachment, Width() - 2, RowsBelow(attachment, Width() - 2)});
}

void TSpring::ShowRest() {
    if (Constrained)
        return;
    EraseSpring();
    Pos = RestOffsetOf(Gravity, Mass, SpringK);
    DrawSpring(Pos);
}

void TSpring::Resized(TObject*) {
    delete Image;
    Image = new TImage(this);
    Image->SetParent(this);
    Image->SetBounds(1, 1, Width() - 2, Height() - 2);
    TCanvas& canvas = Image->Canvas();
    canvas.SetBrushColor(Color());
    canvas.FillRect({0, 0, Image->Width(), Image->Height()});
    if (CoilCount > 0)
        DrawSpring(0);
}

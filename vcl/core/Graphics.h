#pragma once
// Colors, points, rectangles and an off-screen bitmap with its canvas. Pure C++ without the
// widget toolkit, so the drawing can be tested pixel by pixel.

#include "vcl/core/Numbers.h"

#include <cstdint>
#include <functional>
#include <vector>

// A color value as 0x00BBGGRR.
using TColor = std::uint32_t;

inline constexpr TColor RGB(unsigned r, unsigned g, unsigned b) {
    return r | (g << 8) | (b << 16);
}

inline constexpr TColor clBlack = RGB(0, 0, 0);
inline constexpr TColor clWhite = RGB(255, 255, 255);
inline constexpr TColor clBlue = RGB(0, 0, 255);
inline constexpr TColor clRed = RGB(255, 0, 0);
inline constexpr TColor clYellow = RGB(255, 255, 0);
// The system colors, resolved to fixed values: the window's look does not follow the desktop theme.
inline constexpr TColor clBtnFace = RGB(240, 240, 240);
inline constexpr TColor clWindowText = clBlack;
inline constexpr TColor clWindow = clWhite;

struct TPoint {
    Integer X = 0;
    Integer Y = 0;
    friend bool operator==(const TPoint&, const TPoint&) = default;
};

struct TRect {
    Integer Left = 0;
    Integer Top = 0;
    Integer Right = 0;
    Integer Bottom = 0;
    friend bool operator==(const TRect&, const TRect&) = default;
};

class TBitmap;

// Draws on a bitmap with a pen (lines) and a brush (filled rectangles), one pixel wide, solid,
// copy mode. Everything is clipped to the bitmap.
class TCanvas {
public:
    explicit TCanvas(TBitmap& bitmap) : bitmap_(bitmap) {}

    TColor PenColor() const { return penColor_; }
    void SetPenColor(TColor color);
    TColor BrushColor() const { return brushColor_; }
    void SetBrushColor(TColor color) { brushColor_ = color; }
    TPoint PenPos() const { return penPos_; }

    void MoveTo(Integer x, Integer y);
    // Draws from the pen position to (x, y) without painting (x, y) itself; the pen moves there.
    // A line between two points always paints the same pixels, so retracing erases it.
    void LineTo(Integer x, Integer y);
    // Paints Left <= x < Right, Top <= y < Bottom in the brush color.
    void FillRect(const TRect& rect);

private:
    // LineTo for a line that leaves the bitmap: only its steps inside are painted.
    [[gnu::noinline]] void ClippedLineTo(TPoint from, TPoint to);

    TBitmap& bitmap_;
    TColor penColor_ = clBlack;
    std::uint32_t penWord_ = 0xFF000000u; // the pen color as the bitmap stores it
    TColor brushColor_ = clWhite;
    TPoint penPos_;
};

class TBitmap {
public:
    TBitmap(Integer width, Integer height, TColor fill = clWhite);
    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;

    Integer Width() const { return width_; }
    Integer Height() const { return height_; }
    TColor Pixel(Integer x, Integer y) const;          // clBlack outside
    void SetPixel(Integer x, Integer y, TColor color); // ignored outside
    TCanvas& Canvas() { return canvas_; }

    // Rows of 0xFFRRGGBB words, top row first, for showing the bitmap on screen.
    const std::uint32_t* Bits() const { return pixels_.data(); }

    // Called with the rectangle that a drawing operation changed (already clipped, never empty).
    std::function<void(const TRect&)> OnChange;

    // The changes since they were last taken, gathered into their bounding rectangle: a frame
    // draws hundreds of short lines, and whoever shows the bitmap needs only where they lie.
    bool HasChanges() const { return changes_.Left < changes_.Right; }
    // The bounding rectangle of the changes ({} when none), which are then no longer pending.
    TRect TakeChanges();
    // Called at the first change while none are pending, so that whoever shows the bitmap can
    // arrange to take them; the changes after it are only gathered, until they are taken.
    std::function<void()> OnChangesPending;

private:
    friend class TCanvas;
    void Changed(Integer left, Integer top, Integer right, Integer bottom);
    // The first change of a gathering, or one that OnChange hears of.
    [[gnu::noinline]] void ReportChange(const TRect& rect);

    Integer width_;
    Integer height_;
    std::vector<std::uint32_t> pixels_;
    TCanvas canvas_;
    TRect changes_;
};

/*
 * Keeps no state between calls: it darkens text until it contrasts enough, simulates color
 * blindness and measures how far apart two colors look. The last two start alike: Linear turns a
 * color's encoded channels into amounts of light, and Times applies a 3×3 matrix to them.
 * AsSeenWith then encodes the result as a color again, while Lab goes on to CIELAB, where
 * ColorDistance takes the straight-line distance.
 */
#include "lab/Contrast.h"

#include "lab/PlotStyle.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

// Ends even where the background is too dark for `ratio`: 200 steps bring the value down to about
// 1/52 of its start (1.02^200 ≈ 52), and the color reached by then is returned.
QColor ReadableOn(const QColor& text, const QColor& background, double ratio) {
    QColor color = text;
    // Each step takes 2 % off the value; black reaches any ratio up to 21 on white.
    for (int i = 0; i < 200 && ContrastRatio(color, background) < ratio; ++i) {
        const QColor darker = color.darker(102);
        // Once rounding leaves a step without effect, further steps would only repeat it.
        if (darker == color) {
            color = QColor(Qt::black);
            break;
        }
        color = darker;
    }
    return color;
}

namespace {

using TMatrix = std::array<std::array<double, 3>, 3>;
using TVector = std::array<double, 3>;

TVector Times(const TMatrix& m, const TVector& v) {
    TVector out{};
    for (std::size_t r = 0; r < 3; ++r)
        out[r] = m[r][0] * v[0] + m[r][1] * v[1] + m[r][2] * v[2];
    return out;
}

double ToLinear(double encoded) {
    return encoded <= 0.04045 ? encoded / 12.92 : std::pow((encoded + 0.055) / 1.055, 2.4);
}
double ToEncoded(double linear) {
    // The matrices can leave the range: pure green seen with protanopia gets red 1.05 and blue
    // −0.05.
    linear = std::clamp(linear, 0.0, 1.0);
    return linear <= 0.0031308 ? 12.92 * linear : 1.055 * std::pow(linear, 1 / 2.4) - 0.055;
}
TVector Linear(const QColor& color) {
    return {ToLinear(color.redF()), ToLinear(color.greenF()), ToLinear(color.blueF())};
}

// The model's matrices at severity 1.
const TMatrix& SimulationOf(TColorVision vision) {
    // Each row of these matrices sums to 1, give or take rounding, so grays stay gray.
    static const TMatrix protanopia{
        {{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}};
    static const TMatrix deuteranopia{
        {{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}};
    static const TMatrix tritanopia{
        {{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}};
    switch (vision) {
    case TColorVision::Protanopia:
        return protanopia;
    case TColorVision::Deuteranopia:
        return deuteranopia;
    case TColorVision::Tritanopia:
        break;
    }
    return tritanopia;
}

TVector Lab(const QColor& color) {
    static const TMatrix toXyz{{{0.4124564, 0.3575761, 0.1804375},
                                {0.2126729, 0.7151522, 0.0721750},
                                {0.0193339, 0.1191920, 0.9503041}}};
    // The sums of the rows of toXyz, so white gets t = 1 three times and comes out as L 100, a 0,
    // b 0.
    const TVector white{0.95047, 1.0, 1.08883};
    const TVector xyz = Times(toXyz, Linear(color));
    TVector f{};
    for (std::size_t i = 0; i < 3; ++i) {
        const double t = xyz[i] / white[i];
        // The straight piece near black meets the cube root at t = 216/24389, where both give
        // 6/29.
        f[i] = t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116;
    }
    return {116 * f[1] - 16, 500 * (f[0] - f[1]), 200 * (f[1] - f[2])};
}

} // namespace

QColor AsSeenWith(TColorVision vision, const QColor& color) {
    const TVector seen = Times(SimulationOf(vision), Linear(color));
    return QColor::fromRgbF(static_cast<float>(ToEncoded(seen[0])), static_cast<float>(ToEncoded(seen[1])),
                            static_cast<float>(ToEncoded(seen[2])));
}

double ColorDistance(const QColor& a, const QColor& b) {
    const TVector la = Lab(a);
    const TVector lb = Lab(b);
    return std::hypot(la[0] - lb[0], la[1] - lb[1], la[2] - lb[2]);
}

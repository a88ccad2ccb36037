// What the graph window draws of a measured series: the run's axis (from rest, down positive), the
// first row at the chosen start, every stride-th row and the last, the fitted curve over the
// data's span and the residuals at the drawn rows; and the fitted curve seen from another start,
// where the run's t = 0 falls on the data drawn at a start time of its own.

#include "lab/measured/core/OverlayPoints.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Steps of 0.25 s are exact in binary, so the tests can compare start + time for equality. No rows
// give an empty series.
TMeasuredSeries Series(std::size_t rows) {
    TMeasuredSeries series;
    for (std::size_t i = 0; i < rows; ++i) {
        series.time.push_back(0.25 * static_cast<double>(i));
        series.value.push_back(1.0 + 0.5 * std::cos(static_cast<double>(i)));
    }
    return series;
}

TFitResult Fit(bool succeeded) {
    TFitResult fit;
    fit.succeeded = succeeded;
    // The offset is unlike the mean of the series, about 0.948 for five rows, so a test can tell
    // which of the two was taken as rest.
    fit.curve.offset = 1.25;
    fit.curve.a = 0.5;
    fit.curve.gamma = 0.1;
    fit.curve.omegaD = 4;
    return fit;
}

TEST(OverlayPoints, TheDataIsCountedFromRestDownPositiveFromTheStart) {
    const TMeasuredSeries series = Series(5);
    double sum = 0;
    for (double v : series.value)
        sum += v;
    // The sum runs in row order and is divided once; the exact comparisons below depend on the
    // overlay's mean agreeing to the last bit.
    const double mean = sum / 5;
    const TFitResult fit = Fit(true);
    struct Case {
        const char* name;
        const TFitResult* fit;
        double start;
        double rest;
    };
    const Case cases[] = {
        {"no fit: rest is the mean", nullptr, 0, mean},
        {"a failed fit is no fit", nullptr, 2.5, mean},
        {"a fit: rest is its offset", &fit, -1, 1.25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TOverlay overlay = MakeOverlay(series, c.fit, c.start, 1);
        ASSERT_EQ(overlay.data.time.size(), 5u);
        for (std::size_t i = 0; i < 5; ++i) {
            EXPECT_EQ(overlay.data.time[i], c.start + series.time[i]);
            // Values count from rest and change sign: the first row is 1.5, so with the fit's
            // offset of 1.25 it is drawn at -0.25, and with the mean at about -0.552.
            EXPECT_EQ(overlay.data.value[i], -(series.value[i] - c.rest));
        }
    }
    // This fit has a filled curve and differs from the good one only in its flag. The flag alone
    // must make rest fall back to the mean and leave out both curve and residuals.
    const TFitResult failed = Fit(false);
    const TOverlay overlay = MakeOverlay(series, &failed, 0, 1);
    EXPECT_TRUE(overlay.fit.time.empty());
    EXPECT_TRUE(overlay.residuals.time.empty());
    EXPECT_EQ(overlay.data.value[0], -(series.value[0] - mean));
}

TEST(OverlayPoints, EveryStrideThRowIsDrawnAndTheLast) {
    struct Case {
        std::size_t rows, stride;
        std::vector<std::size_t> drawn;
    };
    // Eight rows with stride 4 give 0 and 4, and then 7 as the last. Seven rows with stride 2 end
    // on 6 by themselves, and it must not come twice. No rows must draw nothing, though the index
    // of a last row, rows - 1, would wrap round in an unsigned type.
    const Case cases[] = {
        {7, 1, {0, 1, 2, 3, 4, 5, 6}}, {7, 2, {0, 2, 4, 6}}, {8, 4, {0, 4, 7}}, {3, 8, {0, 2}}, {0, 2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rows << " rows, stride " << c.stride);
        const TMeasuredSeries series = Series(c.rows);
        const TOverlay overlay = MakeOverlay(series, nullptr, 0, c.stride);
        ASSERT_EQ(overlay.data.time.size(), c.drawn.size());
        for (std::size_t i = 0; i < c.drawn.size(); ++i)
            EXPECT_EQ(overlay.data.time[i], series.time[c.drawn[i]]);
    }
}

TEST(OverlayPoints, TheFitSpansTheDataAndTheResidualsAreTheDataLessTheCurve) {
    const TMeasuredSeries series = Series(9);
    const TFitResult fit = Fit(true);
    const double start = 0.5;
    const TOverlay overlay = MakeOverlay(series, &fit, start, 2);
    // The curve has a fixed number of points, whatever the stride, so it stays smooth when few
    // rows are drawn.
    ASSERT_EQ(overlay.fit.time.size(), FitCurvePoints);
    EXPECT_EQ(overlay.fit.time.front(), start);
    // The end is compared exactly, 0.5 + 2.0 = 2.5, so a last point reached by adding up rounded
    // steps could miss it.
    EXPECT_EQ(overlay.fit.time.back(), start + series.time.back());
    for (std::size_t i : {std::size_t{0}, FitCurvePoints / 3, FitCurvePoints - 1}) {
        // The fitted curve counts its time from the first row of the data, so the start has to
        // come off before it is evaluated.
        const double t = overlay.fit.time[i] - start;
        EXPECT_NEAR(overlay.fit.value[i], -(fit.curve.ValueAt(t) - fit.curve.offset), 1e-15);
    }
    ASSERT_EQ(overlay.residuals.time, overlay.data.time);
    for (std::size_t i = 0; i < overlay.data.time.size(); ++i) {
        const double t = overlay.data.time[i] - start;
        const double curve = -(fit.curve.ValueAt(t) - fit.curve.offset);
        // Rest cancels in the difference: a residual is the measured value less the curve's value,
        // with the sign turned.
        EXPECT_NEAR(overlay.residuals.value[i], overlay.data.value[i] - curve, 1e-12);
    }
}

TEST(OscillatorShift, TheShiftedCurveIsTheSameMotionFromItsNewStart) {
    const TFitResult fit = Fit(true);
    for (double t0 : {-2.0, -0.3, 0.0, 1.7, 12.5}) {
        SCOPED_TRACE(t0);
        // A shift by t0 scales the oscillating part by e^(-gamma t0) and turns its phase by omegaD
        // t0. For 1.7 s that is a factor of 0.844 and 6.8 radians; a negative t0 makes the swing
        // larger, by 1.22 for -2 s.
        const TOscillatorParameters shifted = ShiftedBy(fit.curve, t0);
        for (double t : {0.0, 0.1, 1.0, 3.3})
            EXPECT_NEAR(shifted.ValueAt(t), fit.curve.ValueAt(t0 + t), 1e-12);
    }
}

} // namespace

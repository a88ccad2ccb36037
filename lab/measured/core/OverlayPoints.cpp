/*
 * Turns a measured series and, if there is a successful one, its fit into points to draw. One
 * choice of rows serves both the data and the residuals, so these share their times, while the
 * fitted curve is sampled on an even grid of its own.
 */
#include "lab/measured/core/OverlayPoints.h"

#include <algorithm>
#include <numeric>

namespace {

double Mean(const std::vector<double>& values) {
    return values.empty() ? 0 : std::accumulate(values.begin(), values.end(), 0.0) / values.size();
}

// The rows drawn: every stride-th, and the last so that the data's end shows.
std::vector<std::size_t> DrawnRows(std::size_t count, std::size_t stride) {
    std::vector<std::size_t> rows;
    // A stride of 0 would keep the loop below from ever ending.
    stride = std::max<std::size_t>(stride, 1);
    for (std::size_t i = 0; i < count; i += stride)
        rows.push_back(i);
    // Ten rows at stride 4 give 0, 4, 8 and then 9; with nine rows, 8 is already the last and is
    // not repeated.
    if (count > 0 && rows.back() != count - 1)
        rows.push_back(count - 1);
    return rows;
}

} // namespace

TOverlay MakeOverlay(const TMeasuredSeries& series, const TFitResult* fit, double start, std::size_t stride) {
    const bool fitted = fit != nullptr && fit->succeeded;
    const double rest = fitted ? fit->curve.offset : Mean(series.value);
    TOverlay overlay;
    const std::vector<std::size_t> rows =
        DrawnRows(std::min(series.time.size(), series.value.size()), stride);
    overlay.data.time.reserve(rows.size());
    overlay.data.value.reserve(rows.size());
    for (std::size_t row : rows) {
        overlay.data.time.push_back(start + series.time[row]);
        overlay.data.value.push_back(-(series.value[row] - rest)); // up positive in the file
    }
    if (!fitted || rows.empty())
        return overlay;
    for (std::size_t row : rows) {
        overlay.residuals.time.push_back(start + series.time[row]);
        // Rest does not appear here, since it would cancel between the measured and the fitted
        // value.
        overlay.residuals.value.push_back(-(series.value[row] - fit->curve.ValueAt(series.time[row])));
    }
    const double span = series.time[rows.back()];
    overlay.fit.time.reserve(FitCurvePoints);
    overlay.fit.value.reserve(FitCurvePoints);
    for (std::size_t i = 0; i < FitCurvePoints; ++i) {
        // Dividing by one less than the number of points puts the last sample on the last drawn
        // row. The curve is evaluated at series time; start only shifts where it is drawn.
        const double t = span * static_cast<double>(i) / (FitCurvePoints - 1);
        overlay.fit.time.push_back(start + t);
        overlay.fit.value.push_back(-(fit->curve.ValueAt(t) - rest));
    }
    return overlay;
}

#include "lab/LabTrace.h"

#include <QPaintDevice>
#include <QTransform>

#include <algorithm>
#include <cmath>

static_assert(sizeof(QCPGraphData) == 2 * sizeof(double), "the points are read in place, two doubles apart");

namespace {

// Pixels this far beyond the device are drawn at this distance: far enough that what is drawn
// inside does not move, near enough for the rasterizer's numbers.
constexpr double FarPixel = 1 << 24;

double Near(double pixel) {
    return std::clamp(pixel, -FarPixel, FarPixel);
}

// The pixel that `pixel` falls in: unsmoothed, whole coordinates name pixels, not their edges.
double Whole(double pixel) {
    return std::floor(pixel);
}

bool Raster(const QPaintDevice* device) {
    return device != nullptr &&
           (device->devType() == QInternal::Image || device->devType() == QInternal::Pixmap);
}

} // namespace

TLabTrace::TLabTrace(QCPAxis* keyAxis, QCPAxis* valueAxis) : QCPGraph(keyAxis, valueAxis) {}

void TLabTrace::AddPoint(double key, double value) {
    if (static_cast<std::size_t>(mDataContainer->size()) != given_)
        direct_ = true;
    mDataContainer->add(QCPGraphData(key, value));
    ++given_;
}

void TLabTrace::RemovePointsAfter(double key) {
    if (static_cast<std::size_t>(mDataContainer->size()) != given_)
        direct_ = true;
    mDataContainer->removeAfter(key);
    given_ = static_cast<std::size_t>(mDataContainer->size());
    index_.Truncate(given_);
}

void TLabTrace::ClearPoints() {
    mDataContainer->clear();
    given_ = 0;
    direct_ = false;
    index_.Clear();
}

TTracePoints TLabTrace::Points() const {
    TTracePoints points;
    points.Count = static_cast<std::size_t>(mDataContainer->size());
    if (points.Count > 0) {
        const QCPGraphData* first = &*mDataContainer->constBegin();
        points.X = &first->key;
        points.Y = &first->value;
        points.Stride = 2;
    }
    return points;
}

const TExtremesIndex* TLabTrace::Index() const {
    if (direct_ || static_cast<std::size_t>(mDataContainer->size()) != given_)
        return nullptr;
    index_.Extend(Points());
    return &index_;
}

QCPRange TLabTrace::getValueRange(bool& foundRange, QCP::SignDomain inSignDomain,
                                  const QCPRange& inKeyRange) const {
    const TExtremesIndex* index = Index();
    if (index == nullptr || inSignDomain != QCP::sdBoth)
        return QCPGraph::getValueRange(foundRange, inSignDomain, inKeyRange);
    const auto begin = mDataContainer->constBegin();
    const bool whole = inKeyRange == QCPRange();
    const auto from = static_cast<std::size_t>(
        (whole ? begin : mDataContainer->findBegin(inKeyRange.lower, false)) - begin);
    const auto to = static_cast<std::size_t>(
        (whole ? mDataContainer->constEnd() : mDataContainer->findEnd(inKeyRange.upper, false)) - begin);
    foundRange = from < to;
    if (!foundRange)
        return QCPRange();
    const TTracePoints points = Points();
    const TExtremes extremes = index->Extremes(points, from, to);
    return QCPRange(points.YAt(extremes.Min), points.YAt(extremes.Max));
}

// Lines through the points on linear axes, time across; anything else is drawn as the library
// draws it.
bool TLabTrace::DrawnByColumns(const QCPPainter& painter) const {
    const QCPAxis* keys = mKeyAxis.data();
    const QCPAxis* values = mValueAxis.data();
    const QTransform device = painter.deviceTransform();
    return keys != nullptr && values != nullptr && mLineStyle == lsLine && mScatterStyle.isNone() &&
           mBrush.style() == Qt::NoBrush && mChannelFillGraph.isNull() && selection().isEmpty() &&
           keys->orientation() == Qt::Horizontal && keys->scaleType() == QCPAxis::stLinear &&
           values->scaleType() == QCPAxis::stLinear && !keys->rangeReversed() && device.m11() > 0 &&
           device.m12() == 0 && device.m21() == 0;
}

void TLabTrace::draw(QCPPainter* painter) {
    drawn_ = 0;
    if (!DrawnByColumns(*painter)) {
        QCPGraph::draw(painter);
        return;
    }
    const QCPAxis* keys = mKeyAxis.data();
    const QCPAxis* values = mValueAxis.data();
    const QCPRange range = keys->range();
    if (!(range.size() > 0) || mDataContainer->isEmpty())
        return;
    painter->save();
    // Unsmoothed, which also takes back the library's half-pixel shift for smoothed lines; then in
    // the device's pixels, where the columns are.
    painter->setAntialiasing(false);
    const QTransform device = painter->deviceTransform();
    const QRect rect = keys->axisRect()->rect();
    const TColumnMapping mapping{range.lower, rect.width() / range.size() * device.m11(),
                                 rect.left() * device.m11() + device.dx()};
    const auto begin = mDataContainer->constBegin();
    const auto from = static_cast<std::size_t>(mDataContainer->findBegin(range.lower) - begin);
    const auto to = static_cast<std::size_t>(mDataContainer->findEnd(range.upper) - begin);
    const TTracePoints points = Points();
    kept_.clear();
    if (!thinned_)
        for (std::size_t i = from; i < to; ++i)
            kept_.push_back(i);
    else if (const TExtremesIndex* index = Index())
        ThinToColumns(points, *index, from, to, mapping, kept_);
    else
        ThinToColumns(points, from, to, mapping, kept_);
    corners_.resize(static_cast<qsizetype>(kept_.size()));
    for (std::size_t k = 0; k < kept_.size(); ++k) {
        const double y = values->coordToPixel(points.YAt(kept_[k])) * device.m22() + device.dy();
        corners_[static_cast<qsizetype>(k)] =
            QPointF(Whole(Near(mapping.Pixel(points.XAt(kept_[k])))), Whole(Near(y)));
    }
    drawn_ = kept_.size();

    painter->setWorldTransform(device.inverted() * painter->worldTransform()); // now in device pixels
    QPen pen = mPen;
    if (Raster(painter->device()) && pen.widthF() <= 1) { // one device pixel at any scale
        pen.setWidth(1);
        pen.setCosmetic(true);
    } else {
        pen.setWidthF(std::max(pen.widthF(), 1.0) * device.m11());
        pen.setCosmetic(false);
    }
    painter->QPainter::setPen(pen); // as it is: the library's painter would make it wider
    painter->setBrush(Qt::NoBrush);
    // A value that is not a number leaves a gap.
    qsizetype start = 0;
    for (qsizetype k = 0; k <= corners_.size(); ++k)
        if (k == corners_.size() || !std::isfinite(corners_[k].y())) {
            if (k - start > 1)
                painter->drawPolyline(corners_.constData() + start, static_cast<int>(k - start));
            start = k + 1;
        }
    painter->restore();
}

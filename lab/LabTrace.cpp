#include "lab/LabTrace.h"

#include <QImage>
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

bool Opaque(const QBrush& brush) {
    return brush.style() == Qt::NoBrush ||
           (brush.style() == Qt::SolidPattern && brush.color().alpha() == 255);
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

// Markers alone, of one opaque look, on linear axes with time across; anything else is drawn as
// the library draws it.
bool TLabTrace::DrawnByPixels(const QCPPainter& painter) const {
    const QCPAxis* keys = mKeyAxis.data();
    const QCPAxis* values = mValueAxis.data();
    const QTransform device = painter.deviceTransform();
    const QCPScatterStyle& marker = mScatterStyle;
    const QPen pen = marker.isPenDefined() ? marker.pen() : mPen;
    const auto shape = marker.shape();
    return keys != nullptr && values != nullptr && mLineStyle == lsNone && !marker.isNone() &&
           shape != QCPScatterStyle::ssPixmap && shape != QCPScatterStyle::ssCustom && mScatterSkip == 0 &&
           pen.style() != Qt::NoPen && pen.color().alpha() == 255 && Opaque(pen.brush()) &&
           Opaque(marker.brush()) && mChannelFillGraph.isNull() && selection().isEmpty() &&
           keys->orientation() == Qt::Horizontal && keys->scaleType() == QCPAxis::stLinear &&
           values->scaleType() == QCPAxis::stLinear && !keys->rangeReversed() && device.m11() > 0 &&
           device.m22() > 0 && device.m12() == 0 && device.m21() == 0;
}

void TLabTrace::DrawMarkers(QCPPainter* painter) {
    const QCPAxis* keys = mKeyAxis.data();
    const QCPAxis* values = mValueAxis.data();
    if (!(keys->range().size() > 0) || mDataContainer->isEmpty())
        return;
    painter->save();
    // Unsmoothed, so that a marker drawn again at its pixel changes nothing; this also takes back
    // the library's half-pixel shift for smoothed drawing, so read the transform after it.
    painter->setAntialiasing(false);
    const QTransform device = painter->deviceTransform();
    // Markers whose centre lies this far outside the plot still reach into it.
    const double reach = mScatterStyle.size() / 2 + std::max(mScatterStyle.pen().widthF(), mPen.widthF()) + 2;
    const QRect rect = clipRect();
    const double left = std::floor((rect.left() - reach) * device.m11() + device.dx());
    const double top = std::floor((rect.top() - reach) * device.m22() + device.dy());
    const double right = std::ceil((rect.right() + 1 + reach) * device.m11() + device.dx());
    const double bottom = std::ceil((rect.bottom() + 1 + reach) * device.m22() + device.dy());
    const TPixelWindow window{static_cast<long long>(Near(left)), static_cast<long long>(Near(top)),
                              static_cast<long long>(Near(right) - Near(left)),
                              static_cast<long long>(Near(bottom) - Near(top))};
    const bool thinned = thinned_ && pixels_.Begin(window);
    const auto from = mDataContainer->findBegin(keys->pixelToCoord(rect.left() - reach), false);
    const auto to = mDataContainer->findEnd(keys->pixelToCoord(rect.right() + 1 + reach), false);
    // Both axes linear: each a line from value to device pixel, read once rather than per point.
    const QCPRange across = keys->range(), up = values->range();
    const double x0 = keys->coordToPixel(across.lower) * device.m11() + device.dx();
    const double xScale =
        (keys->coordToPixel(across.upper) * device.m11() + device.dx() - x0) / across.size();
    const double y0 = values->coordToPixel(up.lower) * device.m22() + device.dy();
    const double yScale = (values->coordToPixel(up.upper) * device.m22() + device.dy() - y0) / up.size();
    marks_.clear();
    for (auto point = from; point != to; ++point) {
        const double column = Whole(Near(x0 + (point->key - across.lower) * xScale));
        const double row = Whole(Near(y0 + (point->value - up.lower) * yScale));
        if (thinned ? pixels_.Take(column, row) : std::isfinite(column) && std::isfinite(row))
            marks_.push_back(QPoint(static_cast<int>(column), static_cast<int>(row)));
    }
    drawn_ = marks_.size();
    mScatterStyle.applyTo(painter, mPen);
    const bool stamped =
        !marks_.empty() && thinned && Raster(painter->device()) && StampMarkers(painter, window);
    if (!stamped) {
        for (const QPoint& mark : marks_) // at the centre of its device pixel, in the painter's coordinates
            mScatterStyle.drawShape(painter, (mark.x() + 0.5 - device.dx()) / device.m11(),
                                    (mark.y() + 0.5 - device.dy()) / device.m22());
    }
    painter->restore();
}

// The marker drawn once, as the painter would draw it at a pixel, and its pixels stamped at each
// mark into one image: for markers of one opaque color, unsmoothed, the same pixels as drawing
// each, far faster. False, with nothing drawn, when the marker is not of one opaque color, or of
// a shape whose pixels were seen to depend on where it is drawn (the crosses' thick lines).
bool TLabTrace::StampMarkers(QCPPainter* painter, const TPixelWindow& window) {
    const auto shape = mScatterStyle.shape();
    if (shape != QCPScatterStyle::ssCircle && shape != QCPScatterStyle::ssDisc)
        return false;
    const QTransform device = painter->deviceTransform();
    const double phaseX = device.dx() - std::floor(device.dx());
    const double phaseY = device.dy() - std::floor(device.dy());
    if (phaseX != 0 || phaseY != 0)
        return false;
    const int half = static_cast<int>(
        std::ceil((mScatterStyle.size() / 2 + std::max(mScatterStyle.pen().widthF(), mPen.widthF()) + 2) *
                  std::max(device.m11(), device.m22())));
    QImage stamp(2 * half + 1, 2 * half + 1, QImage::Format_ARGB32_Premultiplied);
    stamp.fill(Qt::transparent);
    {
        QCPPainter once(&stamp);
        once.setModes(painter->modes());
        once.setAntialiasing(false);
        once.setWorldTransform(QTransform(device.m11(), 0, 0, device.m22(), 0, 0));
        mScatterStyle.applyTo(&once, mPen);
        mScatterStyle.drawShape(&once, (half + 0.5) / device.m11(), (half + 0.5) / device.m22());
    }
    QRgb color = 0;
    std::vector<QPoint> offsets;
    for (int y = 0; y < stamp.height(); ++y)
        for (int x = 0; x < stamp.width(); ++x) {
            const QRgb pixel = stamp.pixel(x, y);
            if (qAlpha(pixel) == 0)
                continue;
            if (qAlpha(pixel) != 255 || (color != 0 && pixel != color))
                return false;
            color = pixel;
            offsets.push_back(QPoint(x - half, y - half));
        }
    QImage image(static_cast<int>(window.Width), static_cast<int>(window.Height),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const int width = image.width(), height = image.height();
    for (const QPoint& mark : marks_) {
        const int x0 = mark.x() - static_cast<int>(window.Left), y0 = mark.y() - static_cast<int>(window.Top);
        for (const QPoint& offset : offsets) {
            const int x = x0 + offset.x(), y = y0 + offset.y();
            if (x >= 0 && x < width && y >= 0 && y < height)
                reinterpret_cast<QRgb*>(image.scanLine(y))[x] = color;
        }
    }
    painter->setWorldTransform(device.inverted() * painter->worldTransform()); // now in device pixels
    painter->drawImage(QPointF(static_cast<double>(window.Left), static_cast<double>(window.Top)), image);
    return true;
}

void TLabTrace::draw(QCPPainter* painter) {
    drawn_ = 0;
    if (DrawnByPixels(*painter)) {
        DrawMarkers(painter);
        return;
    }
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

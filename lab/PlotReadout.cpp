#include "lab/PlotReadout.h"

#include "lab/EnergyTraces.h"
#include "lab/ReadoutText.h"
#include "lab/ScreenOnly.h"
#include "lab/TextLabel.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include <qcustomplot.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

namespace {

// Bands of columns this far left and right of the pointer, in pixels, searched in turn: a trace
// found within a band's reach is nearer than anything outside it, so a dense plot stops early.
constexpr double Reaches[] = {2, 8, 32};
constexpr Qt::KeyboardModifiers CommandModifiers = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

struct THit {
    QCPAbstractPlottable* Trace = nullptr;
    double Key = 0, Value = 0;
    double Step = 0; // a curve's parameter: the step's index for the run's phase curves
    bool Curve = false;
    double Distance = std::numeric_limits<double>::infinity();
};

// The pixel distance from `pixel` to the segment from `a` to `b`, and whether `b` is the nearer end.
std::pair<double, bool> SegmentDistance(const QPointF& pixel, const QPointF& a, const QPointF& b) {
    const QPointF ab = b - a;
    const double length2 = QPointF::dotProduct(ab, ab);
    const double along =
        length2 > 0 ? std::clamp(QPointF::dotProduct(pixel - a, ab) / length2, 0.0, 1.0) : 0.0;
    const QPointF nearest = a + along * ab;
    return {std::hypot(nearest.x() - pixel.x(), nearest.y() - pixel.y()), along > 0.5};
}

// Walks a trace's points in order and keeps the one that ends the nearest drawn piece: the line
// from each point to the next (a trace drawn with fewer points than its data, as the lab thins
// traces for drawing, is still found along its line), or the point alone.
class TNearest {
public:
    TNearest(THit& best, QCPAbstractPlottable* trace, const QPointF& pixel, bool lines)
        : best_(best), trace_(trace), pixel_(pixel), lines_(lines) {}

    void Add(double key, double value, double step) {
        if (!std::isfinite(key) || !std::isfinite(value)) {
            havePrevious_ = false; // a gap in the line
            return;
        }
        const QPointF here(trace_->keyAxis()->coordToPixel(key), trace_->valueAxis()->coordToPixel(value));
        const auto [distance, atHere] = lines_ && havePrevious_ ? SegmentDistance(pixel_, previous_, here)
                                                                : SegmentDistance(pixel_, here, here);
        if (distance < best_.Distance) {
            const bool curve = qobject_cast<QCPCurve*>(trace_) != nullptr;
            best_ = atHere || !havePrevious_ || !lines_
                        ? THit{trace_, key, value, step, curve, distance}
                        : THit{trace_, previousKey_, previousValue_, previousStep_, curve, distance};
        }
        previous_ = here;
        previousKey_ = key;
        previousValue_ = value;
        previousStep_ = step;
        havePrevious_ = true;
    }

private:
    THit& best_;
    QCPAbstractPlottable* trace_;
    QPointF pixel_;
    bool lines_;
    bool havePrevious_ = false;
    QPointF previous_;
    double previousKey_ = 0, previousValue_ = 0, previousStep_ = 0;
};

// A graph's points within `reach` of the pointer's column, and the nearest on either side of it.
void NearestOnGraph(THit& best, QCPGraph* graph, const QPointF& pixel, double reach) {
    const QCPAxis* axis = graph->keyAxis();
    double from = axis->pixelToCoord(pixel.x() - reach);
    double to = axis->pixelToCoord(pixel.x() + reach);
    if (from > to)
        std::swap(from, to);
    const auto data = graph->data();
    const auto end = data->findEnd(to, true);
    TNearest nearest(best, graph, pixel, graph->lineStyle() != QCPGraph::lsNone);
    for (auto it = data->findBegin(from, true); it != end; ++it)
        nearest.Add(it->key, it->value, 0);
}

void NearestOnCurve(THit& best, QCPCurve* curve, const QPointF& pixel) {
    TNearest nearest(best, curve, pixel, curve->lineStyle() != QCPCurve::lsNone);
    for (const QCPCurveData& point : *curve->data())
        nearest.Add(point.key, point.value, point.t);
}

THit NearestPoint(QCustomPlot* plot, const QPointF& pixel) {
    THit best;
    for (int i = 0; i < plot->plottableCount(); ++i)
        if (auto* curve = qobject_cast<QCPCurve*>(plot->plottable(i));
            curve != nullptr && curve->realVisibility())
            NearestOnCurve(best, curve, pixel);
    for (const double reach : Reaches) {
        for (int i = 0; i < plot->plottableCount(); ++i)
            if (auto* graph = qobject_cast<QCPGraph*>(plot->plottable(i));
                graph != nullptr && graph->realVisibility())
                NearestOnGraph(best, graph, pixel, reach);
        if (best.Distance <= reach)
            break;
    }
    return best;
}

// The kept entry whose `key` is nearest `target`; `key` grows with the entry.
template <class Key> std::size_t NearestEntry(const TRunRecord& record, Extended target, Key key) {
    std::size_t lo = 0, hi = record.Count() - 1;
    while (lo < hi) {
        const std::size_t mid = lo + (hi - lo) / 2;
        if (key(mid) < target)
            lo = mid + 1;
        else
            hi = mid;
    }
    if (lo > 0 && std::fabs(key(lo - 1) - target) <= std::fabs(key(lo) - target))
        --lo;
    return lo;
}

std::size_t EntryAtTime(const TRunRecord& record, Extended t) {
    return NearestEntry(record, t, [&](std::size_t i) { return record.StepTimeAt(i); });
}

std::size_t EntryOfStep(const TRunRecord& record, long long step) {
    return NearestEntry(record, static_cast<Extended>(step),
                        [&](std::size_t i) { return static_cast<Extended>(record.StepIndex(i)); });
}

std::array<double, MostSampleValues> SampleAt(const TTraceSource& source, std::size_t entry) {
    std::array<double, MostSampleValues> values{};
    source.Sample(*source.Record, entry, values.data());
    return values;
}

// Where the trace draws the entry: against time, or the first two values against each other.
std::pair<double, double> PlaceOf(const QCPAbstractPlottable* trace, const TTraceSource& source,
                                  std::size_t entry) {
    const std::array<double, MostSampleValues> values = SampleAt(source, entry);
    if (qobject_cast<const QCPCurve*>(trace) != nullptr)
        return {values[0], values[1]};
    return {static_cast<double>(source.Record->StepTimeAt(entry)), values[source.Value]};
}

} // namespace

TPlotReadout::TPlotReadout(TTextLabel* label, QString prompt, TReadoutHooks hooks, QObject* parent)
    : QObject(parent), label_(label), prompt_(std::move(prompt)), hooks_(std::move(hooks)) {
    label_->setText(prompt_);
}

void TPlotReadout::Watch(QCustomPlot* plot) {
    plot->setMouseTracking(true);
    plot->installEventFilter(this);
    connect(plot, &QCustomPlot::mouseMove, this, [this, plot](QMouseEvent* event) {
        if (event->buttons() == Qt::NoButton)
            ReadAt(plot, event->position());
    });
}

void TPlotReadout::Clear() {
    cursor_.reset();
    label_->setText(prompt_);
    for (auto& [plot, marker] : markers_)
        if (marker != nullptr && marker->visible()) {
            marker->setVisible(false);
            marker->layer()->replot();
        }
}

QString TPlotReadout::Title(const QCPAbstractPlottable* trace, const TRunRecord* record) const {
    QString title = trace->name();
    if (record != nullptr && hooks_.RunName && !title.contains(QStringLiteral("run"), Qt::CaseInsensitive)) {
        const QString run = hooks_.RunName(*record);
        if (!run.isEmpty())
            title += (title.isEmpty() ? QString() : QStringLiteral(", ")) + run;
    }
    return title;
}

void TPlotReadout::ReadAt(QCustomPlot* plot, const QPointF& pixel) {
    if (plot->axisRectAt(pixel) == nullptr)
        return; // over the caption, the legend or an axis
    const THit hit = NearestPoint(plot, pixel);
    if (hit.Trace == nullptr)
        return;
    if (const std::optional<TTraceSource> source = TraceSourceOf(hit.Trace);
        source && !source->Record->Empty()) {
        const TRunRecord& record = *source->Record;
        // Against time, the step nearest the pointer's time: the trace may hold fewer points than
        // the record, drawn for its pixels.
        const std::size_t entry =
            hit.Curve
                ? EntryOfStep(record, std::llround(hit.Step))
                : EntryAtTime(record, static_cast<Extended>(hit.Trace->keyAxis()->pixelToCoord(pixel.x())));
        ShowEntry(plot, hit.Trace, *source, entry);
        return;
    }
    const QString name = hit.Trace->name();
    label_->setText(hit.Curve ? PointText(plot->xAxis->label(), hit.Key, plot->yAxis->label(), hit.Value) +
                                    QStringLiteral("   (%1)").arg(name)
                              : PointText(hit.Trace->keyAxis()->label(), hit.Key, name, hit.Value));
    ShowMarker(plot, hit.Key, hit.Value);
}

void TPlotReadout::ShowEntry(QCustomPlot* plot, QCPAbstractPlottable* trace, const TTraceSource& source,
                             std::size_t entry) {
    const TRunRecord& record = *source.Record;
    const QString text =
        source.Sample == EnergySample ? EnergyReadoutText(record, entry) : ReadoutText(record, entry);
    label_->setText(text + QStringLiteral("   (%1)").arg(Title(trace, &record)));
    cursor_ = TCursor{plot, trace, record.StepIndex(entry)};
    const auto [key, value] = PlaceOf(trace, source, entry);
    ShowMarker(plot, key, value);
}

QCPItemTracer* TPlotReadout::Marker(QCustomPlot* plot) {
    QPointer<QCPItemTracer>& marker = markers_[plot];
    if (marker == nullptr) {
        // On a layer of its own, so that moving it redraws only the marker.
        if (plot->layer(QStringLiteral("cursor")) == nullptr) {
            plot->addLayer(QStringLiteral("cursor"), plot->layer(QStringLiteral("main")),
                           QCustomPlot::limAbove);
            plot->layer(QStringLiteral("cursor"))->setMode(QCPLayer::lmBuffered);
        }
        marker = new QCPItemTracer(plot);
        marker->setObjectName(QStringLiteral("cursorMarker"));
        marker->setLayer(QStringLiteral("cursor"));
        marker->setStyle(QCPItemTracer::tsCircle);
        marker->setSize(11);
        marker->setPen(QPen(Qt::black, 2)); // 21:1 on the plot's white, beside every trace's hue
        marker->setBrush(Qt::NoBrush);
        marker->setSelectable(false);
        marker->setVisible(false);
        MarkScreenOnly(*marker); // a picture for a report shows no focus
    }
    return marker;
}

void TPlotReadout::ShowMarker(QCustomPlot* plot, double key, double value) {
    QCPItemTracer* marker = Marker(plot);
    for (auto& [other, shown] : markers_) // one cursor in the whole window
        if (other != plot && shown != nullptr && shown->visible()) {
            shown->setVisible(false);
            shown->layer()->replot();
        }
    marker->position->setCoords(key, value);
    marker->setVisible(true);
    marker->layer()->replot();
}

// The trace the keys move on in `plot`: the cursor's own, else one of the same run, else one of
// the run preferred, else the first shown trace that has a record behind it.
QCPAbstractPlottable* TPlotReadout::CursorTrace(QCustomPlot* plot) const {
    auto usable = [](QCPAbstractPlottable* trace) {
        const std::optional<TTraceSource> source = TraceSourceOf(trace);
        return trace->realVisibility() && source && !source->Record->Empty();
    };
    if (cursor_ && cursor_->Plot == plot && cursor_->Trace != nullptr && usable(cursor_->Trace))
        return cursor_->Trace;
    const TRunRecord* wanted = nullptr;
    if (cursor_ && cursor_->Trace != nullptr)
        if (const std::optional<TTraceSource> source = TraceSourceOf(cursor_->Trace))
            wanted = source->Record;
    if (wanted == nullptr && hooks_.Preferred)
        wanted = hooks_.Preferred();
    QCPAbstractPlottable* first = nullptr;
    for (int i = 0; i < plot->plottableCount(); ++i) {
        QCPAbstractPlottable* trace = plot->plottable(i);
        if (!usable(trace))
            continue;
        if (TraceSourceOf(trace)->Record == wanted)
            return trace;
        if (first == nullptr)
            first = trace;
    }
    return first;
}

bool TPlotReadout::MoveCursor(QCustomPlot* plot, int key) {
    if (key != Qt::Key_Left && key != Qt::Key_Right && key != Qt::Key_Home && key != Qt::Key_End &&
        key != Qt::Key_PageUp && key != Qt::Key_PageDown)
        return false;
    QCPAbstractPlottable* trace = CursorTrace(plot);
    if (trace == nullptr)
        return true; // nothing recorded to move on: the key is still the cursor's
    const TTraceSource source = *TraceSourceOf(trace);
    const TRunRecord& record = *source.Record;
    const std::size_t last = record.Count() - 1;
    const bool placed = cursor_.has_value();
    const std::size_t at = placed ? EntryOfStep(record, cursor_->Step) : 0;
    std::size_t entry = at;
    switch (key) {
    case Qt::Key_Left:
        entry = placed && at > 0 ? at - 1 : 0;
        break;
    case Qt::Key_Right:
        entry = placed ? std::min(at + 1, last) : 0;
        break;
    case Qt::Key_Home:
        entry = 0;
        break;
    case Qt::Key_End:
        entry = last;
        break;
    default: { // a period back or on, at least one step
        const Extended period = hooks_.Period ? hooks_.Period(record) : 0;
        const int sign = key == Qt::Key_PageDown ? 1 : -1;
        if (!placed)
            break;
        if (period > 0 && std::isfinite(static_cast<double>(period)))
            entry = EntryAtTime(record, record.StepTimeAt(at) + sign * period);
        if (entry == at)
            entry = sign > 0 ? std::min(at + 1, last) : (at > 0 ? at - 1 : 0);
    }
    }
    ShowEntry(plot, trace, source, entry);
    const auto [x, y] = PlaceOf(trace, source, entry);
    KeepInView(plot, x, y);
    return true;
}

// The cursor stays in sight: a view it leaves is moved to centre it.
void TPlotReadout::KeepInView(QCustomPlot* plot, double key, double value) {
    bool moved = false;
    for (auto [axis, coordinate] : {std::pair{plot->xAxis, key}, std::pair{plot->yAxis, value}}) {
        const QCPRange range = axis->range();
        if (range.contains(coordinate))
            continue;
        if (!moved && hooks_.LeftView)
            hooks_.LeftView();
        moved = true;
        axis->setRange(coordinate - range.size() / 2, coordinate + range.size() / 2);
    }
    if (moved)
        plot->replot(QCustomPlot::rpQueuedReplot);
}

bool TPlotReadout::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* plot = qobject_cast<QCustomPlot*>(watched);
    auto* key = static_cast<QKeyEvent*>(event);
    if (plot == nullptr || (key->modifiers() & CommandModifiers) != Qt::NoModifier ||
        !MoveCursor(plot, key->key()))
        return false;
    key->accept();
    return true;
}

#include "lab/GraphWindow.h"

#include "lab/TabListAccessible.h"
#include "lab/core/ExactMotion.h"
#include "spring/core/Periods.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QTabBar>
#include <QVBoxLayout>

#include <qcustomplot.h>

#include <algorithm>
#include <cmath>

namespace {

// Okabe and Ito's palette: told apart with every common colour-vision deficiency.
const QColor kColours[TGraphWindow::Traces] = {QColor(0, 114, 178), QColor(230, 159, 0),
                                               QColor(204, 121, 167)};
const char* const kNames[TGraphWindow::Traces] = {"Displacement", "Velocity", "Acceleration"};
constexpr int kFaint = 70; // alpha of the previous run

QColor Faint(QColor colour) {
    colour.setAlpha(kFaint);
    return colour;
}

QCPGraph* AddTrace(QCustomPlot* plot, const QString& name, const QPen& pen) {
    QCPGraph* graph = plot->addGraph();
    graph->setName(name);
    graph->setPen(pen);
    graph->setAdaptiveSampling(true);
    return graph;
}

QCustomPlot* NewPlot(const QString& x, const QString& y, const QString& name) {
    auto* plot = new QCustomPlot;
    plot->xAxis->setLabel(x);
    plot->yAxis->setLabel(y);
    plot->setInteractions(QCP::iRangeDrag | QCP::iRangeZoom);
    plot->setFocusPolicy(Qt::StrongFocus);
    plot->setAccessibleName(name);
    plot->setMinimumSize(320, 220);
    return plot;
}

QString Number(double value, int decimals) {
    return QString::number(value, 'f', decimals);
}

} // namespace

TGraphWindow::TGraphWindow(const TRunHistory& history)
    : TLabWindow(QStringLiteral("Wobblix - Graph")), history_(history) {
    setAccessibleName(QStringLiteral("Graph of the run"));
    resize(760, 560);
    BuildPlots();
    BuildControls();
    NameParts();
}

void TGraphWindow::NameParts() {
    plot_->setObjectName(QStringLiteral("timePlot"));
    phase_->setObjectName(QStringLiteral("phasePlot"));
    tabs_->setObjectName(QStringLiteral("views"));
    const char* const boxes[Traces] = {"displacementBox", "velocityBox", "accelerationBox"};
    for (int i = 0; i < Traces; ++i)
        traceBoxes_[i]->setObjectName(QString::fromLatin1(boxes[i]));
    previousBox_->setObjectName(QStringLiteral("previousRun"));
    exactBox_->setObjectName(QStringLiteral("exactMotion"));
    measurements_->setObjectName(QStringLiteral("measurements"));
    readout_->setObjectName(QStringLiteral("readout"));
}

void TGraphWindow::BuildPlots() {
    plot_ = NewPlot(QStringLiteral("Time (s)"), QStringLiteral("Displacement, velocity, acceleration"),
                    QStringLiteral("Displacement, velocity and acceleration against time"));
    phase_ = NewPlot(QStringLiteral("Displacement from rest"), QStringLiteral("Velocity"),
                     QStringLiteral("Phase view: velocity against displacement"));
    // The plot draws its traces and axes itself; a screen reader learns of them from here.
    plot_->setAccessibleDescription(QStringLiteral(
        "Traces: displacement (blue), velocity (orange) and acceleration (reddish purple), the "
        "previous run faintly behind them. Horizontal axis: time in seconds. Vertical axis: "
        "displacement from rest, velocity and acceleration."));
    phase_->setAccessibleDescription(
        QStringLiteral("Trace: this run, the previous one faintly. Horizontal axis: displacement from rest. "
                       "Vertical axis: velocity."));
    for (int i = 0; i < Traces; ++i) {
        QPen faint(Faint(kColours[i]), 1);
        previousTraces_[i] = AddTrace(plot_, QStringLiteral("%1, previous run").arg(kNames[i]), faint);
    }
    for (int i = 0; i < Traces; ++i)
        traces_[i] = AddTrace(plot_, kNames[i], QPen(kColours[i], 1));
    for (int i = 0; i < Traces; ++i) {
        QPen thin(kColours[i].darker(150), 1, Qt::DotLine);
        exactTraces_[i] = AddTrace(plot_, QStringLiteral("%1, exact motion").arg(kNames[i]), thin);
        exactTraces_[i]->setVisible(false);
        exactTraces_[i]->setAdaptiveSampling(false);
    }
    previousPhase_ = new QCPCurve(phase_->xAxis, phase_->yAxis);
    previousPhase_->setName(QStringLiteral("Previous run"));
    previousPhase_->setPen(QPen(Faint(kColours[1]), 1));
    phaseCurve_ = new QCPCurve(phase_->xAxis, phase_->yAxis);
    phaseCurve_->setName(QStringLiteral("This run"));
    phaseCurve_->setPen(QPen(kColours[0], 1));
    current_.Attach(traces_, phaseCurve_);
    previous_.Attach(previousTraces_, previousPhase_);

    // The legend names the traces of this run; a click on one hides or shows it.
    plot_->legend->setVisible(true);
    for (QCPGraph* graph : previousTraces_)
        graph->removeFromLegend();
    for (QCPGraph* graph : exactTraces_)
        graph->removeFromLegend();
    plot_->setInteraction(QCP::iSelectLegend, false);
    connect(plot_, &QCustomPlot::legendClick, this,
            [this](QCPLegend*, QCPAbstractLegendItem* item, QMouseEvent*) {
                auto* entry = qobject_cast<QCPPlottableLegendItem*>(item);
                for (int i = 0; entry != nullptr && i < Traces; ++i)
                    if (entry->plottable() == traces_[i])
                        traceBoxes_[i]->setChecked(!traceBoxes_[i]->isChecked());
            });

    for (QCustomPlot* plot : {plot_, phase_}) {
        plot->installEventFilter(this);
        plot->setMouseTracking(true);
        // Shift+drag or a drag with the right button zooms to a rubber band; a plain drag pans.
        connect(plot, &QCustomPlot::mousePress, this, [plot](QMouseEvent* event) {
            const bool band = (event->modifiers() & Qt::ShiftModifier) || event->button() == Qt::RightButton;
            plot->setSelectionRectMode(band ? QCP::srmZoom : QCP::srmNone);
        });
        connect(plot, &QCustomPlot::mouseMove, this,
                [this](QMouseEvent* event) { UpdateReadout(event->position()); });
        connect(plot, &QCustomPlot::mouseDoubleClick, this, [this](QMouseEvent*) { ResetView(); });
        connect(plot, &QCustomPlot::mouseWheel, this, [this](QWheelEvent*) { following_ = false; });
        connect(plot, &QCustomPlot::mouseRelease, this, [this](QMouseEvent*) {
            if (dragged_)
                following_ = false; // panned or zoomed to a band: the view stays where the user put it
            dragged_ = false;
        });
    }
    connect(plot_->xAxis, qOverload<const QCPRange&>(&QCPAxis::rangeChanged), this, [this](const QCPRange&) {
        if (exactBox_ != nullptr && exactBox_->isChecked())
            UpdateExact();
    });
}

void TGraphWindow::BuildControls() {
    auto* boxes = new QHBoxLayout;
    for (int i = 0; i < Traces; ++i) {
        traceBoxes_[i] = new QCheckBox(QStringLiteral("&") + QString::fromLatin1(kNames[i])); // Alt+D, V, A
        traceBoxes_[i]->setChecked(true);
        QPalette palette = traceBoxes_[i]->palette();
        palette.setColor(QPalette::WindowText, kColours[i].darker(130));
        traceBoxes_[i]->setPalette(palette);
        connect(traceBoxes_[i], &QCheckBox::toggled, this, [this, i](bool on) { SetTraceShown(i, on); });
        boxes->addWidget(traceBoxes_[i]);
    }
    previousBox_ = new QCheckBox(QStringLiteral("&Previous run"));
    previousBox_->setChecked(true);
    connect(previousBox_, &QCheckBox::toggled, this, [this](bool) {
        for (int i = 0; i < Traces; ++i)
            previousTraces_[i]->setVisible(previousBox_->isChecked() && traceBoxes_[i]->isChecked());
        previousPhase_->setVisible(previousBox_->isChecked());
        Replot();
    });
    exactBox_ = new QCheckBox(QStringLiteral("E&xact motion"));
    connect(exactBox_, &QCheckBox::toggled, this, [this](bool on) { SetExactShown(on); });
    boxes->addWidget(previousBox_);
    boxes->addWidget(exactBox_);
    boxes->addStretch();

    tabs_ = new QTabWidget;
    NameTabList(*tabs_->tabBar(), QStringLiteral("Views of the run"));
    tabs_->addTab(plot_, QStringLiteral("Against &time"));
    tabs_->addTab(phase_, QStringLiteral("P&hase (velocity against displacement)"));
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int) { Replot(); });

    measurements_ = new QLabel;
    measurements_->setAccessibleName(QStringLiteral("Measurements"));
    measurements_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    measurements_->setFocusPolicy(Qt::StrongFocus);
    readout_ = new QLabel(QStringLiteral("Point at a trace to read t, x, v and a."));
    readout_->setAccessibleName(QStringLiteral("Read-out under the pointer"));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(boxes);
    layout->addWidget(tabs_, 1);
    layout->addWidget(measurements_);
    layout->addWidget(readout_);
    UpdateMeasurements();
}

void TGraphWindow::SetTraceShown(int trace, bool shown) {
    traces_[trace]->setVisible(shown);
    previousTraces_[trace]->setVisible(shown && previousBox_->isChecked());
    exactTraces_[trace]->setVisible(shown && exactBox_->isChecked());
    if (auto* item = plot_->legend->itemWithPlottable(traces_[trace]))
        item->setTextColor(shown ? Qt::black : Qt::gray);
    Replot();
}

void TGraphWindow::SetExactShown(bool shown) {
    if (exactBox_->isChecked() != shown) {
        exactBox_->setChecked(shown); // comes back here through the box
        return;
    }
    for (int i = 0; i < Traces; ++i)
        exactTraces_[i]->setVisible(shown && traceBoxes_[i]->isChecked());
    if (shown)
        UpdateExact();
    Replot();
}

void TGraphWindow::BeginRun() {
    current_.Clear();
    previous_.Clear();
    if (history_.HasPrevious())
        previous_.Update(history_.Previous());
    following_ = true;
    Follow();
}

void TGraphWindow::Follow() {
    current_.Update(history_.Current());
    measures_.Update(history_.Current());
    UpdateMeasurements();
    if (following_)
        FitToData();
    if (exactBox_->isChecked())
        UpdateExact();
    Replot();
}

void TGraphWindow::ShowWholeRun() {
    following_ = true;
    Follow();
}

void TGraphWindow::AddView(QWidget* view, const QString& title) {
    tabs_->addTab(view, title);
}

void TGraphWindow::Replot() {
    // Only the view on show, and queued: several follows before the next paint cost one drawing.
    QCustomPlot* shown = tabs_ != nullptr && tabs_->currentWidget() == phase_ ? phase_ : plot_;
    shown->replot(QCustomPlot::rpQueuedReplot);
}

// The whole run so far, the newest time at the right edge.
void TGraphWindow::FitToData() {
    for (QCustomPlot* plot : {plot_, phase_}) {
        plot->rescaleAxes(true);
        for (QCPAxis* axis : {plot->yAxis}) {
            QCPRange range = axis->range();
            const double margin = std::max(range.size() * 0.05, 1e-6);
            axis->setRange(range.lower - margin, range.upper + margin);
        }
    }
    const double newest = std::max(NewestTime(), 0.0);
    plot_->xAxis->setRange(0, std::max(newest, 1e-3));
}

void TGraphWindow::ZoomBy(double factor) {
    following_ = false;
    QCustomPlot* plot = tabs_->currentWidget() == phase_ ? phase_ : plot_;
    plot->xAxis->scaleRange(factor);
    plot->yAxis->scaleRange(factor);
    Replot();
}

void TGraphWindow::PanBy(double dx, double dy) {
    following_ = false;
    QCustomPlot* plot = tabs_->currentWidget() == phase_ ? phase_ : plot_;
    plot->xAxis->moveRange(dx * plot->xAxis->range().size());
    plot->yAxis->moveRange(dy * plot->yAxis->range().size());
    Replot();
}

void TGraphWindow::ResetView() {
    following_ = true;
    FitToData();
    Replot();
}

// The continuous oscillator over the visible times, two samples a pixel, up to where the model's
// pull-only spring first lets go.
void TGraphWindow::UpdateExact() {
    const TRunRecord& record = history_.Current();
    for (QCPGraph* graph : exactTraces_)
        graph->data()->clear();
    if (record.Empty())
        return;
    double from = std::max(plot_->xAxis->range().lower, 0.0);
    double to = std::min(plot_->xAxis->range().upper, NewestTime());
    if (const std::optional<Extended> end = ExactMotionEnd(record))
        to = std::min(to, static_cast<double>(*end));
    const int samples = std::max(2 * plot_->axisRect()->width(), 2);
    if (!(to > from))
        return;
    const double step = (to - from) / samples;
    for (int i = 0; i <= samples; ++i) {
        const double t = from + step * i;
        const TExactState s = ExactMotion(record.Parameters(), t);
        exactTraces_[0]->data()->add(QCPGraphData(t, static_cast<double>(s.Displacement)));
        exactTraces_[1]->data()->add(QCPGraphData(t, static_cast<double>(s.Velocity)));
        exactTraces_[2]->data()->add(QCPGraphData(t, static_cast<double>(s.Acceleration)));
    }
}

void TGraphWindow::UpdateMeasurements() {
    const TSpringParameters& p = history_.Current().Parameters();
    QStringList lines;
    if (p.SpringK > 0 && p.Mass > 0) {
        const double undamped = static_cast<double>(UndampedPeriod(p));
        lines << QStringLiteral("Undamped period (main window): %1 s").arg(Number(undamped, 3));
    }
    const std::optional<Extended> period = measures_.Period();
    lines << (period ? QStringLiteral("Measured period: %1 s").arg(Number(static_cast<double>(*period), 3))
                     : QStringLiteral("Measured period: needs two upward crossings of rest"));
    const std::optional<Extended> ratio = measures_.DampingRatio();
    lines << (ratio ? QStringLiteral("Measured damping ratio: %1 (set: %2)")
                          .arg(Number(static_cast<double>(*ratio), 4), Number(p.Damping, 4))
                    : QStringLiteral("Measured damping ratio: needs two peaks"));
    measurements_->setText(lines.join(QStringLiteral("    ")));
}

// t, x, v and a of the recorded step nearest to the pointer's time.
void TGraphWindow::UpdateReadout(const QPointF& pixel) {
    const TRunRecord& record = history_.Current();
    if (record.Empty() || tabs_->currentWidget() != plot_)
        return;
    const double t = plot_->xAxis->pixelToCoord(pixel.x());
    std::size_t lo = 0, hi = record.Count() - 1;
    while (lo < hi) {
        const std::size_t mid = (lo + hi) / 2;
        if (record[mid].Time < t)
            lo = mid + 1;
        else
            hi = mid;
    }
    if (lo > 0 && std::fabs(record[lo - 1].Time - t) < std::fabs(record[lo].Time - t))
        --lo;
    const TRunEntry& e = record[lo];
    readout_->setText(QStringLiteral("t = %1 s   x = %2   v = %3   a = %4")
                          .arg(Number(e.Time, 2), Number(static_cast<double>(record.DisplacementAt(lo)), 2),
                               Number(e.Vel, 2), Number(e.Accel, 2)));
}

bool TGraphWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched != plot_ && watched != phase_)
        return false;
    if (event->type() == QEvent::MouseMove && (static_cast<QMouseEvent*>(event)->buttons() & Qt::LeftButton))
        dragged_ = true;
    if (event->type() != QEvent::KeyPress)
        return false;
    switch (static_cast<QKeyEvent*>(event)->key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        ZoomBy(0.8);
        return true;
    case Qt::Key_Minus:
        ZoomBy(1.25);
        return true;
    case Qt::Key_Left:
        PanBy(-0.1, 0);
        return true;
    case Qt::Key_Right:
        PanBy(0.1, 0);
        return true;
    case Qt::Key_Up:
        PanBy(0, 0.1);
        return true;
    case Qt::Key_Down:
        PanBy(0, -0.1);
        return true;
    case Qt::Key_Home:
        ResetView();
        return true;
    default:
        return false;
    }
}

double TGraphWindow::NewestTime() const {
    return current_.NewestTime();
}

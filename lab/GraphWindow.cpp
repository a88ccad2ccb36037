#include "lab/GraphWindow.h"

#include "lab/Contrast.h"
#include "lab/LegendDrag.h"
#include "lab/PlotDescription.h"
#include "lab/PlotNavigation.h"
#include "lab/PlotReadout.h"
#include "lab/PlotStyle.h"
#include "lab/TabListAccessible.h"
#include "lab/TextLabel.h"
#include "lab/core/ExactMotion.h"
#include "lab/core/MeasurementText.h"
#include "lab/core/RunCaption.h"
#include "lab/core/RunEndText.h"
#include "spring/core/Periods.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QTabBar>
#include <QVBoxLayout>

#include <qcustomplot.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

const QColor TraceColors[TGraphWindow::Traces] = {LabColors::Displacement, LabColors::Velocity,
                                                  LabColors::Acceleration};
const char* const TraceNames[TGraphWindow::Traces] = {"Displacement", "Velocity", "Acceleration"};
// The previous run in the same colors as this one, told apart by its dash.
constexpr Qt::PenStyle PreviousRun = Qt::DashLine;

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
    energyPlot_->setObjectName(QStringLiteral("energyPlot"));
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
    BuildTimePlot();
    BuildPhasePlot();
    BuildEnergyPlot();
    // Each run's motion feeds its traces against time and its phase curve.
    current_.Attach({traces_.begin(), traces_.end()}, MotionSample, phaseCurve_);
    previous_.Attach({previousTraces_.begin(), previousTraces_.end()}, MotionSample, previousPhase_);
    WireLegend();
    for (QCustomPlot* plot : {plot_, phase_, energyPlot_})
        WireNavigation(plot);
    connect(plot_->xAxis, qOverload<const QCPRange&>(&QCPAxis::rangeChanged), this, [this](const QCPRange&) {
        if (exactBox_ != nullptr && exactBox_->isChecked())
            UpdateExact();
    });
}

void TGraphWindow::BuildTimePlot() {
    plot_ = NewLabPlot(QStringLiteral("Time (s)"), QStringLiteral("Displacement, velocity, acceleration"),
                       QStringLiteral("Displacement, velocity and acceleration against time"));
    // The plot draws its traces and axes itself; a screen reader learns of them from here.
    DescribeView(plot_,
                 QStringLiteral(
                     "Traces: displacement (blue), velocity (orange) and acceleration (reddish purple), the "
                     "previous run dashed behind them. Horizontal axis: time in seconds. Vertical axis: "
                     "displacement from rest, velocity and acceleration."));
    for (int i = 0; i < Traces; ++i)
        previousTraces_[i] = AddLabTrace(plot_, QStringLiteral("%1, previous run").arg(TraceNames[i]),
                                         TraceColors[i], PreviousRun);
    for (int i = 0; i < Traces; ++i)
        traces_[i] = AddLabTrace(plot_, TraceNames[i], TraceColors[i]);
    for (int i = 0; i < Traces; ++i) {
        exactTraces_[i] = AddLabTrace(plot_, QStringLiteral("%1, exact motion").arg(TraceNames[i]),
                                      TraceColors[i].darker(150), Qt::DotLine);
        exactTraces_[i]->setVisible(false);
        exactTraces_[i]->setAdaptiveSampling(false);
    }
}

void TGraphWindow::BuildPhasePlot() {
    phase_ = NewLabPlot(QStringLiteral("Displacement from rest"), QStringLiteral("Velocity"),
                        QStringLiteral("Phase view: velocity against displacement"));
    DescribeView(
        phase_,
        QStringLiteral("Trace: this run, the previous one dashed. Horizontal axis: displacement from rest. "
                       "Vertical axis: velocity."));
    previousPhase_ = new QCPCurve(phase_->xAxis, phase_->yAxis);
    previousPhase_->setName(QStringLiteral("Previous run"));
    previousPhase_->setPen(QPen(TraceColors[0], 1, PreviousRun));
    phaseCurve_ = new QCPCurve(phase_->xAxis, phase_->yAxis);
    phaseCurve_->setName(QStringLiteral("This run"));
    phaseCurve_->setPen(QPen(TraceColors[0], 1));
}

void TGraphWindow::BuildEnergyPlot() {
    energyPlot_ = NewLabPlot(QStringLiteral("Time (s)"), QStringLiteral("Energy"),
                             QStringLiteral("Energy against time"));
    energy_.Attach(energyPlot_);
    DescribeView(energyPlot_, QStringLiteral("Traces: the energies of the run, each named in the legend. "
                                             "Horizontal axis: time in seconds. Vertical axis: energy."));
}

// A click on an entry of this run's traces hides or shows it.
void TGraphWindow::WireLegend() {
    plot_->setInteraction(QCP::iSelectLegend, false);
    connect(plot_, &QCustomPlot::legendClick, this,
            [this](QCPLegend*, QCPAbstractLegendItem* item, QMouseEvent*) {
                auto* entry = qobject_cast<QCPPlottableLegendItem*>(item);
                const auto trace = std::find(traces_.begin(), traces_.end(),
                                             entry != nullptr ? entry->plottable() : nullptr);
                if (trace != traces_.end()) { // the box's toggle rebuilds the legend: the last step
                    QCheckBox* box = traceBoxes_[static_cast<std::size_t>(trace - traces_.begin())];
                    box->setChecked(!box->isChecked());
                }
            });
}

void TGraphWindow::WireNavigation(QCustomPlot* plot) {
    new TPlotNavigation(
        plot, [this] { ResetView(); }, [this] { following_ = false; });
    new TLegendDrag(plot); // sees the mouse before the view does
}

void TGraphWindow::BuildControls() {
    auto* boxes = new QHBoxLayout;
    for (int i = 0; i < Traces; ++i) {
        traceBoxes_[i] =
            new QCheckBox(QStringLiteral("&") + QString::fromLatin1(TraceNames[i])); // Alt+D, V, A
        traceBoxes_[i]->setChecked(true);
        QPalette palette = traceBoxes_[i]->palette();
        // In its trace's hue, dark enough to read on the window.
        palette.setColor(QPalette::WindowText,
                         ReadableOn(TraceColors[i].darker(130), palette.color(QPalette::Window)));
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
        UpdateLegend();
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
    tabs_->addTab(energyPlot_, QStringLiteral("E&nergy"));
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int) {
        if (following_)
            FitToData();
        Replot();
    });

    measurements_ = new TTextLabel; // its text names each number
    measurements_->setToolTip(QString::fromStdString(MeasuredExplanation()));
    measurements_->setWordWrap(true);
    measurements_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    measurements_->setFocusPolicy(Qt::StrongFocus);
    ending_ = new TTextLabel; // its text says how and when the last run ended
    ending_->setObjectName(QStringLiteral("runEnding"));
    ending_->setWordWrap(true);
    BuildReadout();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(boxes);
    layout->addWidget(tabs_, 1);
    layout->addWidget(measurements_);
    layout->addWidget(ending_);
    layout->addWidget(readout_);
    UpdateMeasurements();
}

void TGraphWindow::SetTraceShown(int trace, bool shown) {
    traces_[trace]->setVisible(shown);
    previousTraces_[trace]->setVisible(shown && previousBox_->isChecked());
    exactTraces_[trace]->setVisible(shown && exactBox_->isChecked());
    UpdateLegend();
    Replot();
}

// A legend entry for every trace drawn, in a fixed order: this run's always (greyed while hidden,
// so that a click shows it again), the previous run's and the exact motion's while drawn. This
// run's entries are never taken out: a click on one of them lands here while it is handled.
void TGraphWindow::UpdateLegend() {
    const bool previous = history_.HasPrevious();
    for (int i = 0; i < Traces; ++i) {
        previousTraces_[i]->removeFromLegend();
        exactTraces_[i]->removeFromLegend();
        if (auto* item = plot_->legend->itemWithPlottable(traces_[i]))
            item->setTextColor(traces_[i]->visible() ? QColor(Qt::black)
                                                     : ReadableOn(Qt::gray, plot_->legend->brush().color()));
    }
    for (QCPGraph* trace : previousTraces_)
        if (previous && trace->visible())
            trace->addToLegend();
    for (QCPGraph* trace : exactTraces_)
        if (trace->visible())
            trace->addToLegend();
    previousPhase_->removeFromLegend();
    if (previous && previousPhase_->visible())
        previousPhase_->addToLegend();
}

// The caption names the run by its parameters, and the previous run's traces by what sets it apart.
void TGraphWindow::NameRuns() {
    const TRunRecord& current = history_.Current();
    const QString caption =
        current.Generation() != 0 ? QString::fromStdString(RunCaption(current.Parameters())) : QString();
    for (QCustomPlot* plot : {plot_, phase_, energyPlot_})
        SetCaption(plot, caption);
    const QString previous =
        history_.HasPrevious()
            ? QString::fromStdString(RunDifference(history_.Previous().Parameters(), current.Parameters()))
            : QString();
    const QString named = previous.isEmpty() ? QString() : QStringLiteral(": ") + previous;
    for (int i = 0; i < Traces; ++i)
        previousTraces_[i]->setName(QStringLiteral("%1, previous run%2").arg(TraceNames[i], named));
    previousPhase_->setName(QStringLiteral("Previous run%1").arg(named));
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
    UpdateLegend();
    Replot();
}

void TGraphWindow::BeginRun() {
    plotReadout_->Clear();
    current_.Clear();
    previous_.Clear();
    energy_.Clear();
    if (history_.HasPrevious())
        previous_.Update(history_.Previous());
    NameRuns();
    UpdateLegend();
    following_ = true;
    Follow();
}

void TGraphWindow::Follow() {
    current_.Update(history_.Current());
    energy_.Update(history_.Current());
    measures_.Update(history_.Current());
    UpdateMeasurements();
    ending_->setText(QString::fromStdString(RunEndText(history_.Current())));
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
    if (auto* plot = qobject_cast<QCustomPlot*>(view)) {
        WireNavigation(plot);
        plotReadout_->Watch(plot);
    }
}

void TGraphWindow::SetOverlayEnd(double time) {
    overlayEnd_ = time;
    if (following_)
        FitToData();
    plot_->replot(QCustomPlot::rpQueuedReplot);
    Replot();
}

QCustomPlot* TGraphWindow::ShownPlot() const {
    auto* shown = tabs_ != nullptr ? qobject_cast<QCustomPlot*>(tabs_->currentWidget()) : nullptr;
    return shown != nullptr ? shown : plot_;
}

void TGraphWindow::Replot() {
    // Only the view on show, and queued: several follows before the next paint cost one drawing.
    // Hidden, nothing: the window follows again when it is shown.
    if (isVisible())
        ShownPlot()->replot(QCustomPlot::rpQueuedReplot);
}

// The whole run so far, the newest time at the right edge, in the view on show: the others are
// fitted when they are shown, so a follow scans only the traces it draws.
void TGraphWindow::FitToData() {
    QCustomPlot* plot = ShownPlot();
    plot->rescaleAxes(true);
    const QCPRange range = plot->yAxis->range();
    const double margin = std::max(range.size() * 0.05, 1e-6);
    plot->yAxis->setRange(range.lower - margin, range.upper + margin);
    if (plot != phase_)
        plot->xAxis->setRange(0, std::max({NewestTime(), overlayEnd_, 1e-3}));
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
    measurements_->setText(
        QString::fromStdString(PeriodLine(p, measures_) + "\n" + DampingLine(p, measures_)));
}

// The read-out follows the pointer and the cursor keys on every tab, over every trace shown.
void TGraphWindow::BuildReadout() {
    readout_ = new TTextLabel;
    readout_->setWordWrap(true); // a long read-out wraps instead of widening the window
    TReadoutHooks hooks;
    hooks.RunName = [this](const TRunRecord& record) {
        if (&record == &history_.Current())
            return QStringLiteral("this run");
        return &record == &history_.Previous() ? QStringLiteral("previous run") : QString();
    };
    hooks.Period = [this](const TRunRecord& record) {
        const std::optional<Extended> measured =
            &record == &history_.Current() ? measures_.Period() : std::optional<Extended>();
        return measured ? *measured : UndampedPeriod(record.Parameters());
    };
    hooks.Preferred = [this] { return &history_.Current(); };
    hooks.LeftView = [this] { following_ = false; };
    plotReadout_ = new TPlotReadout(
        readout_,
        QStringLiteral(
            "Point at a trace, or use the arrow keys, Home, End, Page Up and Page Down on the plot, "
            "to read the step, its times and its values."),
        std::move(hooks), this);
    for (QCustomPlot* plot : {plot_, phase_, energyPlot_})
        plotReadout_->Watch(plot);
}

double TGraphWindow::NewestTime() const {
    return current_.NewestTime();
}

#include "lab/GraphWindow.h"

#include "lab/Contrast.h"
#include "lab/LegendDrag.h"
#include "lab/PlotDescription.h"
#include "lab/PlotNavigation.h"
#include "lab/PlotReadout.h"
#include "lab/PlotStyle.h"
#include "lab/RunsPanel.h"
#include "lab/SaveResults.h"
#include "lab/TabListAccessible.h"
#include "lab/TextLabel.h"
#include "lab/core/ExactMotion.h"
#include "lab/core/MeasurementText.h"
#include "lab/core/RunCaption.h"
#include "lab/core/RunEndText.h"
#include "lab/core/RunMeasureText.h"
#include "spring/core/Periods.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QScrollArea>
#include <QSplitter>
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
// An earlier run plots fewer points than the newest: it keeps at most 2^18 entries, and eight
// runs' plot data, indexed for drawing, stay within a few megabytes each.
constexpr std::size_t EarlierPoints = std::size_t{1} << 15;
// The exact motion's phase curve, over the whole run.
constexpr int ExactPhaseSamples = 2000;

} // namespace

TGraphWindow::TGraphWindow(TRunHistory& history)
    : TLabWindow(QStringLiteral("Wobblix - Graph")), history_(history) {
    setAccessibleName(QStringLiteral("Graph of the run"));
    resize(760, 560);
    BuildPlots();
    BuildControls();
    NameParts();
    EnableSwitches();
    SyncRuns();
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
    runsPanel_->setObjectName(QStringLiteral("runsPanel"));
    exactBox_->setObjectName(QStringLiteral("exactMotion"));
    measurements_->setObjectName(QStringLiteral("measurements"));
    readout_->setObjectName(QStringLiteral("readout"));
}

void TGraphWindow::BuildPlots() {
    BuildPhasePlot();
    BuildTimePlot();
    BuildEnergyPlot();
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
                     "earlier runs dashed behind them, each in a pattern of its own (see the runs list). "
                     "Horizontal axis: time in seconds. Vertical axis: displacement from rest, velocity and "
                     "acceleration."));
    // The earlier runs first, so that the newest is drawn over them.
    for (int dash = 0; dash < TRunHistory::Dashes; ++dash) {
        earlier_.push_back(std::make_unique<TRunTraces>(plot_, phase_, dash, EarlierPoints));
        for (QCPGraph* graph : earlier_.back()->Graphs())
            graph->removeFromLegend();
        earlier_.back()->Phase()->removeFromLegend();
    }
    newest_ = std::make_unique<TRunTraces>(plot_, phase_, -1, TTraceFeed::MotionPoints);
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
    DescribeView(phase_,
                 QStringLiteral("Trace: this run, the earlier ones dashed as against time, the exact motion "
                                "dotted. Horizontal axis: displacement from rest. Vertical axis: velocity."));
    exactPhase_ = new QCPCurve(phase_->xAxis, phase_->yAxis);
    exactPhase_->setName(QStringLiteral("Exact motion"));
    exactPhase_->setPen(QPen(TraceColors[0].darker(150), 1, Qt::DotLine));
    exactPhase_->setVisible(false);
    exactPhase_->removeFromLegend();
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
                const auto& traces = newest_->Graphs();
                const auto trace =
                    std::find(traces.begin(), traces.end(), entry != nullptr ? entry->plottable() : nullptr);
                if (trace != traces.end()) { // the box's toggle rebuilds the legend: the last step
                    QCheckBox* box = traceBoxes_[static_cast<std::size_t>(trace - traces.begin())];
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
    previousBox_ = new QCheckBox(QStringLiteral("&Previous runs"));
    previousBox_->setChecked(true);
    previousBox_->setToolTip(
        QStringLiteral("Show or hide every earlier run; each one has its own box in the runs list"));
    connect(previousBox_, &QCheckBox::toggled, this, [this](bool) {
        ShowRuns();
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
        EnableSwitches();
        if (exactBox_->isChecked())
            UpdateExact();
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

    runsPanel_ = new TRunsPanel;
    connect(runsPanel_, &TRunsPanel::ShowToggled, this, [this](int number, bool shown) {
        history_.Show(number, shown);
        SyncRuns();
        emit HistoryChanged();
    });
    connect(runsPanel_, &TRunsPanel::KeepToggled, this, [this](int number, bool kept) {
        history_.Keep(number, kept);
        SyncRuns();
        emit HistoryChanged();
    });
    connect(runsPanel_, &TRunsPanel::RemoveClicked, this, [this](int number) {
        if (history_.Remove(number)) {
            SyncRuns();
            emit HistoryChanged();
        }
    });
    connect(runsPanel_, &TRunsPanel::SaveClicked, this, [this](int number) { SaveRun(number); });
    auto* runsArea = new QScrollArea;
    runsArea->setObjectName(QStringLiteral("runsArea"));
    runsArea->setWidget(runsPanel_);
    runsArea->setWidgetResizable(true);
    runsArea->setFrameShape(QFrame::NoFrame);
    runsArea->setMinimumHeight(40);
    runsArea->setFocusPolicy(Qt::NoFocus);     // its rows take the focus, and it scrolls to them
    auto* split = new QSplitter(Qt::Vertical); // the plot above, the runs below, as the user likes
    split->setChildrenCollapsible(false);
    split->addWidget(tabs_);
    split->addWidget(runsArea);
    split->setStretchFactor(0, 4);
    split->setStretchFactor(1, 1);
    split->setSizes({400, 110}); // two rows of the runs list in view at first

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(boxes);
    layout->addWidget(split, 1);
    layout->addWidget(measurements_);
    layout->addWidget(ending_);
    layout->addWidget(readout_);
    UpdateMeasurements();
}

void TGraphWindow::SetTraceShown(int trace, bool shown) {
    exactTraces_[trace]->setVisible(shown && exactBox_->isChecked());
    ShowRuns();
    UpdateLegend();
    Replot();
}

void TGraphWindow::ShowRuns() {
    std::array<bool, Traces> traces{};
    for (int i = 0; i < Traces; ++i)
        traces[i] = traceBoxes_[i]->isChecked();
    const TRunTraces* newest = newest_.get();
    newest_->SetVisible(newest->Run() != nullptr && newest->Run()->Shown, traces, true);
    for (auto& earlier : earlier_) {
        const THistoryRun* run = earlier->Run();
        earlier->SetVisible(previousBox_->isChecked() && run != nullptr && run->Shown, traces,
                            previousBox_->isChecked());
    }
}

// The trace switches act on the time plot, the runs' and the exact motion's on the phase view
// too; on the other tabs none of them would change what is shown, so they are off there.
void TGraphWindow::EnableSwitches() {
    QWidget* shown = tabs_->currentWidget();
    const bool time = shown == plot_;
    const bool runs = time || shown == phase_;
    for (QCheckBox* box : traceBoxes_)
        box->setEnabled(time);
    previousBox_->setEnabled(runs);
    exactBox_->setEnabled(runs);
}

// Each run of the history into its traces: the newest into the solid ones, each earlier run into
// those of its dash pattern; then the legend's names and the panel's rows.
void TGraphWindow::SyncRuns() {
    revision_ = history_.Revision();
    const std::size_t runs = history_.Size();
    newest_->Show(runs > 0 ? &history_.Run(runs - 1) : nullptr);
    for (int dash = 0; dash < TRunHistory::Dashes; ++dash) {
        const THistoryRun* shown = nullptr;
        for (std::size_t i = 0; i + 1 < runs; ++i)
            if (history_.Run(i).Dash == dash)
                shown = &history_.Run(i);
        earlier_[static_cast<std::size_t>(dash)]->Show(shown);
    }
    for (std::size_t i = 0; i < runs; ++i) { // measured once, on the record as it stands
        const THistoryRun& run = history_.Run(i);
        if (measuredTexts_.count(run.Number) == 0) {
            TRunMeasures measures;
            measures.Update(run.Record);
            measuredTexts_[run.Number] = QString::fromStdString(RunMeasureText(measures));
        }
    }
    for (auto it = measuredTexts_.begin(); it != measuredTexts_.end();)
        it = history_.Find(it->first) == runs ? measuredTexts_.erase(it) : std::next(it);
    NameRuns();
    ShowRuns();
    UpdateLegend();
    UpdateRunsPanel();
    if (following_)
        FitToData();
    Replot();
}

// A row for each run, the newest first; what differs is told against the run before it.
void TGraphWindow::UpdateRunsPanel() {
    std::vector<TRunRow> rows;
    const bool full = history_.KeptCount() >= TRunHistory::MostKept;
    for (std::size_t i = history_.Size(); i-- > 0;) {
        const THistoryRun& run = history_.Run(i);
        TRunRow row;
        row.Number = run.Number;
        row.Dash = i + 1 == history_.Size() ? -1 : run.Dash;
        row.Parameters = QString::fromStdString(
            i > 0 ? RunParametersAgainst(run.Record.Parameters(), history_.Run(i - 1).Record.Parameters())
                  : RunCaption(run.Record.Parameters()));
        row.Measured = measuredTexts_[run.Number];
        row.Shown = run.Shown;
        row.Kept = run.Kept;
        row.Running = run.Record.Running();
        row.Saving = !history_.Current().Running(); // a save's dialog would hold the run
        row.CanKeep = !full;
        rows.push_back(row);
    }
    runsPanel_->SetRows(rows);
}

void TGraphWindow::SaveRun(int number) {
    const std::size_t i = history_.Find(number);
    if (i < history_.Size() && !history_.Current().Running())
        SaveResultsAs(history_.Run(i).Record);
}

// A legend entry for every trace drawn, in a fixed order: this run's always (greyed while hidden,
// so that a click shows it again), the earlier runs' and the exact motion's while drawn. This
// run's entries are never taken out: a click on one of them lands here while it is handled.
void TGraphWindow::UpdateLegend() {
    const auto& traces = newest_->Graphs();
    for (int i = 0; i < Traces; ++i) {
        exactTraces_[i]->removeFromLegend();
        if (auto* item = plot_->legend->itemWithPlottable(traces[i]))
            item->setTextColor(traces[i]->visible() ? QColor(Qt::black)
                                                    : ReadableOn(Qt::gray, plot_->legend->brush().color()));
    }
    // The earlier runs from the latest to the oldest, as the runs list has them.
    std::vector<TRunTraces*> earlier;
    for (auto& each : earlier_) {
        for (QCPGraph* trace : each->Graphs())
            trace->removeFromLegend();
        each->Phase()->removeFromLegend();
        if (each->Run() != nullptr)
            earlier.push_back(each.get());
    }
    std::sort(earlier.begin(), earlier.end(),
              [](const TRunTraces* a, const TRunTraces* b) { return a->Number() > b->Number(); });
    for (TRunTraces* each : earlier)
        for (QCPGraph* trace : each->Graphs())
            if (trace->visible())
                trace->addToLegend();
    for (QCPGraph* trace : exactTraces_)
        if (trace->visible())
            trace->addToLegend();
    for (TRunTraces* each : earlier)
        if (each->Phase()->visible())
            each->Phase()->addToLegend();
    exactPhase_->removeFromLegend();
    if (exactPhase_->visible())
        exactPhase_->addToLegend();
}

// The caption names the run by its parameters, and each earlier run's traces by what sets it apart.
void TGraphWindow::NameRuns() {
    const TRunRecord& current = history_.Current();
    const QString caption =
        current.Generation() != 0 ? QString::fromStdString(RunCaption(current.Parameters())) : QString();
    for (QCustomPlot* plot : {plot_, phase_, energyPlot_})
        SetCaption(plot, caption);
    for (auto& earlier : earlier_)
        if (const THistoryRun* run = earlier->Run())
            earlier->Name(QStringLiteral("run %1: %2")
                              .arg(QString::number(run->Number),
                                   QString::fromStdString(
                                       RunDifference(run->Record.Parameters(), current.Parameters()))));
}

void TGraphWindow::SetExactShown(bool shown) {
    if (exactBox_->isChecked() != shown) {
        exactBox_->setChecked(shown); // comes back here through the box
        return;
    }
    for (int i = 0; i < Traces; ++i)
        exactTraces_[i]->setVisible(shown && traceBoxes_[i]->isChecked());
    exactPhase_->setVisible(shown);
    if (shown)
        UpdateExact();
    UpdateLegend();
    Replot();
}

void TGraphWindow::BeginRun() {
    plotReadout_->Clear();
    energy_.Clear();
    following_ = true;
    SyncRuns();
    Follow();
}

void TGraphWindow::Follow() {
    if (revision_ != history_.Revision())
        SyncRuns();
    newest_->Follow();
    energy_.Update(history_.Current());
    measures_.Update(history_.Current());
    UpdateMeasurements();
    if (newest_->Number() != 0) { // the newest run's numbers, as its whole record gives them
        const QString measured = QString::fromStdString(RunMeasureText(measures_));
        measuredTexts_[newest_->Number()] = measured;
        runsPanel_->SetMeasured(newest_->Number(), measured);
    }
    ending_->setText(QString::fromStdString(RunEndText(history_.Current())));
    if (following_)
        FitToData();
    if (exactBox_->isChecked())
        UpdateExact();
    Replot();
}

void TGraphWindow::ShowWholeRun() {
    following_ = true;
    UpdateRunsPanel(); // the run is over: it can be removed and saved now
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
    exactPhase_->data()->clear();
    if (record.Empty())
        return;
    if (tabs_->currentWidget() == phase_) { // the whole run, as the phase view shows it
        Extended end = static_cast<Extended>(newest_->NewestTime());
        if (const std::optional<Extended> letGo = ExactMotionEnd(record))
            end = std::min(end, *letGo);
        for (int i = 0; end > 0 && i <= ExactPhaseSamples; ++i) {
            const TExactState s = ExactMotion(record.Parameters(), end * i / ExactPhaseSamples);
            exactPhase_->data()->add(
                QCPCurveData(i, static_cast<double>(s.Displacement), static_cast<double>(s.Velocity)));
        }
        return;
    }
    double from = std::max(plot_->xAxis->range().lower, 0.0);
    double to = std::min(plot_->xAxis->range().upper, newest_->NewestTime());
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
        for (std::size_t i = 0; i < history_.Size(); ++i)
            if (&record == &history_.Run(i).Record)
                return QStringLiteral("run %1").arg(history_.Run(i).Number);
        return QString();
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
    const auto drawn = [](const TRunTraces& traces) {
        return traces.Run() != nullptr && traces.Run()->Shown;
    };
    double newest = drawn(*newest_) ? newest_->NewestTime() : -1;
    for (const auto& earlier : earlier_) // every run shown is fitted, not only the newest
        if (previousBox_->isChecked() && drawn(*earlier))
            newest = std::max(newest, earlier->NewestTime());
    return newest;
}

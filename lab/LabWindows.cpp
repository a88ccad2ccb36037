/*
 * Creates the graph and energy windows on first request, takes in others, and passes the run's
 * progress on to them. Each new window goes through Opened, which attaches the paused state and
 * the commands before the owner hears of it. During a run Follow updates only visible windows, and
 * a hidden one catches up through its Shown signal. The graph's plots also time their own drawing
 * into a total that the caller collects and resets.
 */
#include "lab/LabWindows.h"

#include "lab/EnergyWindow.h"
#include "lab/GraphWindow.h"
#include "vcl/Services.h"

#include <qcustomplot.h>

#include <utility>

// The history and the paused state are kept by reference, so both must outlive this object.
TLabWindows::TLabWindows(TRunHistory& history, const TPausedState& paused, QList<QAction*> commands,
                         std::function<void(TLabWindow&)> opened)
    : history_(history), paused_(paused), commands_(std::move(commands)), opened_(std::move(opened)) {}

// Defined here, where the window types are complete: the header only declares them, and unique_ptr
// needs the full type to delete.
TLabWindows::~TLabWindows() = default;

void TLabWindows::Opened(TLabWindow& window) {
    window.Attach(paused_, commands_);
    // Calling an empty std::function throws, so the callback may be left out.
    if (opened_)
        opened_(window);
}

TGraphWindow& TLabWindows::Graph() {
    if (graph_ == nullptr) {
        graph_ = std::make_unique<TGraphWindow>(history_);
        graph_->BeginRun(); // shows what the record holds, following it
        // Finds only the plots that exist at this moment; one added to the window later is not
        // timed.
        for (QCustomPlot* plot : graph_->findChildren<QCustomPlot*>())
            TimeDrawing(*plot);
        CatchUpWhenShown(*graph_, [this] { graph_->Follow(); });
        // A run removed there may leave another one the newest: the energy window shows it at once.
        QObject::connect(graph_.get(), &TGraphWindow::HistoryChanged, graph_.get(), [this] {
            // Checked when the signal arrives, because the energy window may be created after this
            // connection is made.
            if (energy_ != nullptr && energy_->isVisible())
                energy_->Follow();
        });
        Opened(*graph_);
    }
    return *graph_;
}

TEnergyWindow& TLabWindows::Energy() {
    if (energy_ == nullptr) {
        energy_ = std::make_unique<TEnergyWindow>(history_);
        energy_->Follow();
        CatchUpWhenShown(*energy_, [this] { energy_->Follow(); });
        Opened(*energy_);
    }
    return *energy_;
}

TLabWindow& TLabWindows::Adopt(std::unique_ptr<TLabWindow> window) {
    // Stored before Opened runs, so the callback sees a window that is already owned and listed.
    // The reference stays valid as the vector grows, since only the pointers move.
    others_.push_back(std::move(window));
    Opened(*others_.back());
    return *others_.back();
}

void TLabWindows::Present(QWidget& window) {
    // Showing a window that is already visible does not bring it forward, hence the raise and the
    // activation.
    window.show();
    window.raise();
    window.activateWindow();
}

bool TLabWindows::Watching() const {
    return (graph_ != nullptr && graph_->isVisible()) || (energy_ != nullptr && energy_->isVisible());
}

std::vector<TLabWindow*> TLabWindows::InOrder() const {
    std::vector<TLabWindow*> windows;
    if (graph_ != nullptr)
        windows.push_back(graph_.get());
    if (energy_ != nullptr)
        windows.push_back(energy_.get());
    for (const auto& other : others_)
        windows.push_back(other.get());
    return windows;
}

QCustomPlot* TLabWindows::ShownPlot() const {
    return graph_ != nullptr ? qobject_cast<QCustomPlot*>(graph_->CurrentView()) : nullptr;
}

void TLabWindows::TimeDrawing(QCustomPlot& plot) {
    // One start time serves all the plots, so it relies on their redraws not nesting. A redraw
    // from 1000 to 1400 adds 400 to the total.
    QObject::connect(&plot, &QCustomPlot::beforeReplot, [this] { drawingStart_ = ClockMicroseconds(); });
    QObject::connect(&plot, &QCustomPlot::afterReplot,
                     [this] { drawing_ += ClockMicroseconds() - drawingStart_; });
}

long long TLabWindows::TakeDrawingMicroseconds() {
    const long long drawing = drawing_;
    // Starts the next interval: a second call with no drawing in between returns 0.
    drawing_ = 0;
    return drawing;
}

void TLabWindows::BeginRun() {
    if (graph_ != nullptr)
        graph_->BeginRun();
    if (energy_ != nullptr)
        energy_->BeginRun();
}

// Only what is on the screen follows the run; a hidden window catches up when it is shown.
void TLabWindows::CatchUpWhenShown(TLabWindow& window, std::function<void()> follow) {
    QObject::connect(&window, &TLabWindow::Shown, &window, [follow = std::move(follow)](bool shown) {
        if (shown)
            follow();
    });
}

void TLabWindows::Follow() {
    if (graph_ != nullptr && graph_->isVisible())
        graph_->Follow();
    if (energy_ != nullptr && energy_->isVisible())
        energy_->Follow();
}

void TLabWindows::EndRun() {
    // Unlike Follow, this does not test visibility, so hidden windows are also brought to the end
    // of the run.
    if (graph_ != nullptr)
        graph_->ShowWholeRun();
    FollowEnergy();
}

void TLabWindows::FollowEnergy() {
    if (energy_ != nullptr)
        energy_->Follow();
}

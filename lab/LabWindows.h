#pragma once
// The lab's windows and their lifetime: each is created on first use, takes the menu's commands
// and the paused state, and lives until the lab goes. They are kept in the order the program
// moves through them: the graph, the energy, then the others in the order they were opened.

#include "lab/core/RunHistory.h"

#include <QList>

#include <functional>
#include <memory>
#include <vector>

class QAction;
class QCustomPlot;
class QWidget;
class TEnergyWindow;
class TGraphWindow;
class TLabWindow;
class TPausedState;

class TLabWindows {
public:
    // `opened` hears of each window as it is created (after it took the commands).
    TLabWindows(TRunHistory& history, const TPausedState& paused, QList<QAction*> commands,
                std::function<void(TLabWindow&)> opened);
    ~TLabWindows();
    TLabWindows(const TLabWindows&) = delete;
    TLabWindows& operator=(const TLabWindows&) = delete;

    TGraphWindow& Graph();
    bool HasGraph() const { return graph_ != nullptr; }
    TEnergyWindow& Energy();
    bool HasEnergy() const { return energy_ != nullptr; }
    // A window of another kind, kept from now on; it comes after the graph and the energy.
    TLabWindow& Adopt(std::unique_ptr<TLabWindow> window);

    static void Present(QWidget& window); // shows or raises it, with the focus
    bool Watching() const;                // a window that follows the run is on show
    std::vector<TLabWindow*> InOrder() const;
    QCustomPlot* ShownPlot() const; // the graph window's view, once there is one
    // The wall time the plots took to draw themselves since the last call, in µs: a follow only
    // asks them to, and they draw in the message handling after it.
    long long TakeDrawingMicroseconds();

    // The run as the windows follow it.
    void BeginRun();
    void Follow();
    void EndRun();

private:
    void Opened(TLabWindow& window);
    void FollowEnergy();
    static void CatchUpWhenShown(TLabWindow& window, std::function<void()> follow);
    void TimeDrawing(QCustomPlot& plot);

    TRunHistory& history_;
    const TPausedState& paused_;
    QList<QAction*> commands_;
    std::function<void(TLabWindow&)> opened_;
    std::unique_ptr<TGraphWindow> graph_;
    std::unique_ptr<TEnergyWindow> energy_;
    std::vector<std::unique_ptr<TLabWindow>> others_;
    long long drawingStart_ = 0; // µs
    long long drawing_ = 0;      // µs since the last TakeDrawingMicroseconds
};

#pragma once
// The keys and gestures that move the view of one of the lab's plots, the same on every plot: the
// wheel, + / - and a Shift+drag rubber band zoom; a drag and Ctrl with the arrow keys pan;
// Ctrl+Home or a double click shows the whole run again. The plain arrows, Home, End, Page Up and
// Page Down are left to a cursor on the data. What "the whole run" is, the plot's owner knows.

#include <QObject>

#include <functional>

class QCustomPlot;

class TPlotNavigation : public QObject {
public:
    // `showWholeRun` fits the view to the run; `leftRun` is told whenever the user moves the view.
    TPlotNavigation(QCustomPlot* plot, std::function<void()> showWholeRun, std::function<void()> leftRun);

    void ZoomBy(double factor);       // about the middle of the view; below 1 zooms in
    void PanBy(double dx, double dy); // in fractions of the view's size

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool Key(int key, Qt::KeyboardModifiers modifiers);
    void WireMouse();

    QCustomPlot* plot_;
    std::function<void()> showWholeRun_;
    std::function<void()> leftRun_;
    bool dragged_ = false; // the mouse moved with the button held since the press
};

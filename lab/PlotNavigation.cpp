#include "lab/PlotNavigation.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include <qcustomplot.h>

#include <utility>

TPlotNavigation::TPlotNavigation(QCustomPlot* plot, std::function<void()> showWholeRun,
                                 std::function<void()> leftRun)
    : QObject(plot), plot_(plot), showWholeRun_(std::move(showWholeRun)), leftRun_(std::move(leftRun)) {
    plot_->installEventFilter(this);
    WireMouse();
}

void TPlotNavigation::WireMouse() {
    // Shift+drag or a drag with the right button zooms to a rubber band; a plain drag pans.
    connect(plot_, &QCustomPlot::mousePress, this, [this](QMouseEvent* event) {
        dragged_ = false;
        const bool band = (event->modifiers() & Qt::ShiftModifier) || event->button() == Qt::RightButton;
        plot_->setSelectionRectMode(band ? QCP::srmZoom : QCP::srmNone);
    });
    connect(plot_, &QCustomPlot::mouseDoubleClick, this, [this](QMouseEvent*) { showWholeRun_(); });
    connect(plot_, &QCustomPlot::mouseWheel, this, [this](QWheelEvent*) { leftRun_(); });
    connect(plot_, &QCustomPlot::mouseRelease, this, [this](QMouseEvent*) {
        if (dragged_)
            leftRun_(); // panned or zoomed to a band: the view stays where the user put it
        dragged_ = false;
    });
}

void TPlotNavigation::ZoomBy(double factor) {
    leftRun_();
    plot_->xAxis->scaleRange(factor);
    plot_->yAxis->scaleRange(factor);
    plot_->replot(QCustomPlot::rpQueuedReplot);
}

void TPlotNavigation::PanBy(double dx, double dy) {
    leftRun_();
    plot_->xAxis->moveRange(dx * plot_->xAxis->range().size());
    plot_->yAxis->moveRange(dy * plot_->yAxis->range().size());
    plot_->replot(QCustomPlot::rpQueuedReplot);
}

namespace {

struct TPanKey {
    int Key;
    double Dx, Dy;
};
// Ctrl with an arrow moves the view by a tenth of its size.
constexpr TPanKey PanKeys[] = {
    {Qt::Key_Left, -0.1, 0}, {Qt::Key_Right, 0.1, 0}, {Qt::Key_Up, 0, 0.1}, {Qt::Key_Down, 0, -0.1}};
// + and - come with Shift on many layouts, and from the keypad: only these set a key apart.
constexpr Qt::KeyboardModifiers CommandModifiers = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

} // namespace

bool TPlotNavigation::Key(int key, Qt::KeyboardModifiers modifiers) {
    const Qt::KeyboardModifiers command = modifiers & CommandModifiers;
    if (command == Qt::NoModifier && (key == Qt::Key_Plus || key == Qt::Key_Equal)) {
        ZoomBy(0.8);
        return true;
    }
    if (command == Qt::NoModifier && key == Qt::Key_Minus) {
        ZoomBy(1.25);
        return true;
    }
    if (command != Qt::ControlModifier)
        return false;
    if (key == Qt::Key_Home) {
        showWholeRun_();
        return true;
    }
    for (const TPanKey& pan : PanKeys)
        if (pan.Key == key) {
            PanBy(pan.Dx, pan.Dy);
            return true;
        }
    return false;
}

bool TPlotNavigation::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::MouseMove && (static_cast<QMouseEvent*>(event)->buttons() & Qt::LeftButton))
        dragged_ = true;
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (!Key(key->key(), key->modifiers()))
            return false;
        key->accept(); // handled here: not passed on to the window
        return true;
    }
    return false;
}

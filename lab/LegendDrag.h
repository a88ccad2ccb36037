#pragma once
// Lets the user drag a plot's legend away from its place below the data and drop it anywhere over
// the plot. The moves and the release of such a drag go to the legend alone: the view neither pans
// nor stops following the run, and a press and release without a move is still a click on an
// entry.

#include <QObject>
#include <QPointF>

class QCustomPlot;

class TLegendDrag : public QObject {
public:
    explicit TLegendDrag(QCustomPlot* plot);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Press(const QPointF& at);
    void MoveTo(const QPointF& at);

    QCustomPlot* plot_;
    bool held_ = false;     // the button went down on the legend
    bool dragging_ = false; // and the mouse has moved since
    QPointF pressed_;
    QPointF grab_; // where the legend was taken hold of, from its top-left corner
};

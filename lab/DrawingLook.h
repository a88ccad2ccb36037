#pragma once
// What a drawing or a printed page does differently from the screen, set for its making and
// undone afterwards, so that it looks like the window. Dotted lines are drawn with the dots' caps
// past each dot, which turns the grid's dots into dashes: they get none. And a drawing without
// clipping (SVG) shows a legend's sample past its box, where the plotting library relies on the
// box to cut it: the box is narrowed by that much and the gap to the label widened by as much.

#include <QPen>
#include <QSize>

#include <vector>

class QCustomPlot;
class QCPGrid;

class TDrawingLook {
public:
    enum TClipping { Clipped, Unclipped };
    TDrawingLook(QCustomPlot& plot, TClipping clipping);
    ~TDrawingLook();
    TDrawingLook(const TDrawingLook&) = delete;
    TDrawingLook& operator=(const TDrawingLook&) = delete;

private:
    struct GridPens {
        QCPGrid* grid;
        QPen pen;
        QPen subPen;
    };

    QCustomPlot& plot_;
    bool narrowed_ = false;
    QSize iconSize_;
    int padding_ = 0;
    std::vector<GridPens> pens_;
};

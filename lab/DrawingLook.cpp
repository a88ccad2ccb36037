/*
 * Changes the plot's legend and grid pens in the constructor and puts the saved values back in the
 * destructor, so the drawing has to be made while the object lives. The plot and its axes must
 * outlive it, since it keeps a reference and plain grid pointers.
 */
#include "lab/DrawingLook.h"

#include <qcustomplot.h>

namespace {

constexpr int SampleOverrun = 5; // how far the plotting library draws a sample past its box

QPen Flat(QPen pen) {
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

} // namespace

TDrawingLook::TDrawingLook(QCustomPlot& plot, TClipping clipping) : plot_(plot) {
    if (clipping == Unclipped) {
        QCPLegend& legend = *plot.legend;
        narrowed_ = true;
        iconSize_ = legend.iconSize();
        padding_ = legend.iconTextPadding();
        // The sum stays the same, so the labels don't move: an icon 32 wide with padding 7 becomes
        // 27 and 12, still 39.
        legend.setIconSize(iconSize_.width() - SampleOverrun, iconSize_.height());
        legend.setIconTextPadding(padding_ + SampleOverrun);
    }
    for (QCPAxis* axis : plot.axisRect()->axes()) {
        QCPGrid& grid = *axis->grid();
        pens_.push_back({&grid, grid.pen(), grid.subGridPen()});
        grid.setPen(Flat(grid.pen()));
        grid.setSubGridPen(Flat(grid.subGridPen()));
    }
}

TDrawingLook::~TDrawingLook() {
    if (narrowed_) {
        plot_.legend->setIconSize(iconSize_);
        plot_.legend->setIconTextPadding(padding_);
    }
    for (const GridPens& pens : pens_) {
        pens.grid->setPen(pens.pen);
        pens.grid->setSubGridPen(pens.subPen);
    }
}

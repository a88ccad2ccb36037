#include "lab/LegendDrag.h"

#include <QMouseEvent>

#include <qcustomplot.h>

TLegendDrag::TLegendDrag(QCustomPlot* plot) : QObject(plot), plot_(plot) {
    plot_->installEventFilter(this);
}

void TLegendDrag::Press(const QPointF& at) {
    const QRect legend = plot_->legend->outerRect();
    held_ = plot_->legend->visible() && legend.contains(at.toPoint());
    dragging_ = false;
    pressed_ = at;
    grab_ = at - QPointF(legend.topLeft());
}

// Over the plot, the legend floats in the axes' inset layout, placed in fractions of that layout's
// rectangle at its own smallest size.
void TLegendDrag::MoveTo(const QPointF& at) {
    QCPLegend* legend = plot_->legend;
    QCPLayoutInset* inset = plot_->axisRect()->insetLayout();
    if (legend->layout() != inset) {
        plot_->plotLayout()->take(legend);
        plot_->plotLayout()->simplify();
        inset->addElement(legend, Qt::AlignLeft | Qt::AlignTop);
        legend->setWrap(1); // one entry a row: narrow enough to lie over the data
        legend->setFillOrder(QCPLayoutGrid::foColumnsFirst, true);
        plot_->replot(); // the axes take the legend's row: place it in their new rectangle
    }
    const QRect area = inset->rect();
    const QPointF corner = at - grab_;
    for (int i = 0; i < inset->elementCount(); ++i)
        if (inset->elementAt(i) == legend) {
            inset->setInsetPlacement(i, QCPLayoutInset::ipFree);
            inset->setInsetRect(i, QRectF((corner.x() - area.left()) / area.width(),
                                          (corner.y() - area.top()) / area.height(), 0, 0));
        }
    plot_->replot(QCustomPlot::rpQueuedReplot);
}

// A drag begins a few pixels from the press, as the toolkit tells a drag from a click.
bool TLegendDrag::eventFilter(QObject*, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && mouse->modifiers() == Qt::NoModifier)
            Press(mouse->position());
        else
            held_ = false;
        return false;
    }
    case QEvent::MouseMove: {
        const QPointF at = static_cast<QMouseEvent*>(event)->position();
        if (!held_ || (!dragging_ && (at - pressed_).manhattanLength() <= 3))
            return false;
        dragging_ = true;
        MoveTo(at);
        return true;
    }
    case QEvent::MouseButtonRelease: {
        const bool dragged = dragging_;
        held_ = dragging_ = false;
        return dragged;
    }
    default:
        return false;
    }
}

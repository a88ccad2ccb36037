#include "lab/PlotDescription.h"

#include "lab/PlotStyle.h"

#include <QStringList>

#include <qcustomplot.h>

namespace {

QString Number(double value) {
    return value == 0 ? QStringLiteral("0") : QString::number(value, 'g', 4);
}

QString AxisInView(const QCPAxis* axis) {
    return QStringLiteral("%1 from %2 to %3")
        .arg(axis->label(), Number(axis->range().lower), Number(axis->range().upper));
}

bool Drawn(const QCPAbstractPlottable* trace) {
    if (!trace->realVisibility())
        return false;
    if (const auto* graph = qobject_cast<const QCPGraph*>(trace))
        return !graph->data()->isEmpty();
    if (const auto* curve = qobject_cast<const QCPCurve*>(trace))
        return !curve->data()->isEmpty();
    return true;
}

} // namespace

QString ViewDescription(QCustomPlot* plot, const QString& about) {
    QStringList traces;
    for (int i = 0; i < plot->plottableCount(); ++i)
        if (Drawn(plot->plottable(i)))
            traces << plot->plottable(i)->name();
    QString text =
        about + QStringLiteral(" In view: %1; %2.").arg(AxisInView(plot->xAxis), AxisInView(plot->yAxis));
    text += traces.isEmpty() ? QStringLiteral(" No trace drawn yet.")
                             : QStringLiteral(" Traces drawn: %1.").arg(traces.join(QStringLiteral("; ")));
    const QString caption = Caption(plot);
    if (!caption.isEmpty())
        text += QStringLiteral(" Run: %1.").arg(caption);
    return text;
}

void DescribeView(QCustomPlot* plot, const QString& about) {
    auto update = [plot, about] {
        const QString text = ViewDescription(plot, about);
        if (plot->accessibleDescription() != text)
            plot->setAccessibleDescription(text); // tells the accessibility bus of the change
    };
    update();
    // Every change of the view, of its traces and of its caption ends in a drawing of it: one
    // update a drawn frame at most, and none while the plot is not on show.
    QObject::connect(plot, &QCustomPlot::afterReplot, plot, update);
}

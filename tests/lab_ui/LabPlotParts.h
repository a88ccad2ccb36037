#pragma once
// The graph window's plots and traces, found by their names (see LabParts.h).

#include "tests/lab_ui/LabParts.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include <qcustomplot.h>

#include <stdexcept>

namespace labparts {

inline QCustomPlot& TimePlot(const QWidget& graph) {
    return Find<QCustomPlot>(graph, QStringLiteral("timePlot"));
}
inline QCustomPlot& PhasePlot(const QWidget& graph) {
    return Find<QCustomPlot>(graph, QStringLiteral("phasePlot"));
}
inline QCustomPlot& EnergyPlot(const QWidget& graph) {
    return Find<QCustomPlot>(graph, QStringLiteral("energyPlot"));
}

// The trace of this run named `name` ("Displacement", "Velocity", "Acceleration") in the time plot.
inline QCPGraph& Trace(const QWidget& graph, const QString& name) {
    QCustomPlot& plot = TimePlot(graph);
    for (int i = 0; i < plot.graphCount(); ++i)
        if (plot.graph(i)->name() == name)
            return *plot.graph(i);
    throw std::logic_error("no trace named " + name.toStdString());
}

// Points of trace 0 (displacement), 1 (velocity) or 2 (acceleration).
inline int TracePoints(const QWidget& graph, int trace) {
    static const char* const names[] = {"Displacement", "Velocity", "Acceleration"};
    return Trace(graph, QString::fromLatin1(names[trace])).data()->size();
}

// The latest time in the traces; -1 when they are empty.
inline double NewestTime(const QWidget& graph) {
    const QCPGraph& displacement = Trace(graph, QStringLiteral("Displacement"));
    return displacement.data()->isEmpty() ? -1 : (displacement.data()->constEnd() - 1)->key;
}

// The keyboard cursor's ring on `plot`, placed with Home and a period on; it is the plot's own.
inline QCPItemTracer& PlaceCursorRing(QCustomPlot& plot) {
    plot.setFocus();
    QKeyEvent home(QEvent::KeyPress, Qt::Key_Home, Qt::NoModifier);
    QCoreApplication::sendEvent(&plot, &home);
    QKeyEvent period(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
    QCoreApplication::sendEvent(&plot, &period);
    auto* ring = plot.findChild<QCPItemTracer*>(QStringLiteral("cursorMarker"));
    if (ring == nullptr || !ring->visible())
        throw std::logic_error("no cursor ring shown on " + plot.objectName().toStdString());
    return *ring;
}

// Hides the ring on the screen as well.
inline void HideCursorRing(QCPItemTracer& ring) {
    ring.setVisible(false);
    ring.layer()->replot();
}

} // namespace labparts

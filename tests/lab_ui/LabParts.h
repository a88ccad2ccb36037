#pragma once
// The parts of the lab's windows, found by their object names as a script over the accessibility
// bus would find them; a part that is missing fails the caller loudly.

#include <QCheckBox>
#include <QLabel>
#include <QString>
#include <QWidget>

#include <stdexcept>
#include <string>

namespace labparts {

template <class Part = QWidget> Part& Find(const QWidget& window, const QString& name) {
    Part* part = window.findChild<Part*>(name);
    if (part == nullptr)
        throw std::logic_error("no part named " + name.toStdString() + " in " +
                               window.windowTitle().toStdString());
    return *part;
}

// The graph window's.
inline QWidget& TimeView(const QWidget& graph) {
    return Find(graph, QStringLiteral("timePlot"));
}
inline QCheckBox& ExactBox(const QWidget& graph) {
    return Find<QCheckBox>(graph, QStringLiteral("exactMotion"));
}
inline QString MeasurementText(const QWidget& graph) {
    return Find<QLabel>(graph, QStringLiteral("measurements")).text();
}
inline QString ReadoutText(const QWidget& graph) {
    return Find<QLabel>(graph, QStringLiteral("readout")).text();
}

// The energy window's, row by row.
inline QString ValueText(const QWidget& energy, int row) {
    return Find<QLabel>(energy, QStringLiteral("value%1").arg(row)).text();
}
inline QString RowName(const QWidget& energy, int row) {
    return Find<QLabel>(energy, QStringLiteral("name%1").arg(row)).text();
}
inline double BarValue(const QWidget& energy, int row) {
    return Find(energy, QStringLiteral("bar%1").arg(row)).property("value").toDouble();
}
inline QString HelpText(const QWidget& energy) {
    return Find<QLabel>(energy, QStringLiteral("help")).text();
}
inline bool PausedShown(const QWidget& energy) {
    return !Find<QLabel>(energy, QStringLiteral("paused")).isHidden();
}

} // namespace labparts

#pragma once
// The read-out of the lab's plots: the trace nearest the pointer, on any plot and whatever traces
// it holds, read into one label; and a cursor on the data that the keyboard moves, drawn as a
// marker. A trace drawn from a run's record is read from the record (the step, both its times
// and its values); any other trace from its own points. Left and Right step from one recorded
// step to the next, Page Up and Page Down by a period, Home and End go to the first and the last
// step.

#include "lab/TraceSource.h"

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QString>

#include <functional>
#include <map>
#include <optional>

class QCPAbstractPlottable;
class QCPItemTracer;
class QCustomPlot;
class TTextLabel;

// What the read-out asks of the window that shows it.
struct TReadoutHooks {
    // The run of a record in words ("this run"), added to a trace's name that does not say it.
    std::function<QString(const TRunRecord&)> RunName;
    // The time Page Up and Page Down move by on a record.
    std::function<Extended(const TRunRecord&)> Period;
    // The record the cursor starts on when it is on none yet.
    std::function<const TRunRecord*()> Preferred;
    // Told before the cursor moves the view to keep itself in sight.
    std::function<void()> LeftView;
};

class TPlotReadout : public QObject {
public:
    TPlotReadout(TTextLabel* label, QString prompt, TReadoutHooks hooks, QObject* parent);

    void Watch(QCustomPlot* plot); // the pointer and the keys over `plot` read it
    void Clear();                  // back to the prompt, no cursor: a new run begins

    void ReadAt(QCustomPlot* plot, const QPointF& pixel); // the trace nearest `pixel`
    bool MoveCursor(QCustomPlot* plot, int key);          // false for a key that is not the cursor's

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct TCursor {
        QPointer<QCustomPlot> Plot;
        QPointer<QCPAbstractPlottable> Trace;
        long long Step = 0;
    };
    QCPAbstractPlottable* CursorTrace(QCustomPlot* plot) const;
    void ShowEntry(QCustomPlot* plot, QCPAbstractPlottable* trace, const TTraceSource& source,
                   std::size_t entry);
    void ShowMarker(QCustomPlot* plot, double key, double value);
    void KeepInView(QCustomPlot* plot, double key, double value);
    QString Title(const QCPAbstractPlottable* trace, const TRunRecord* record) const;
    QCPItemTracer* Marker(QCustomPlot* plot);

    TTextLabel* label_;
    QString prompt_;
    TReadoutHooks hooks_;
    std::optional<TCursor> cursor_;
    std::map<QCustomPlot*, QPointer<QCPItemTracer>> markers_;
};

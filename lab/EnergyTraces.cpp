#include "lab/EnergyTraces.h"

#include "lab/GraphTraces.h"
#include "lab/core/Energy.h"

#include <qcustomplot.h>

namespace {

// Okabe and Ito's palette, apart from the motion's three colours where it can be.
const QColor kColours[TEnergyTraces::Count] = {QColor(213, 94, 0),    QColor(86, 180, 233),
                                               QColor(204, 121, 167), QColor(120, 120, 120),
                                               QColor(0, 0, 0),       QColor(0, 158, 115)};
const char* const kNames[TEnergyTraces::Count] = {
    "Kinetic ½·m·v²", "Elastic ½·k·Pos²",           "Gravitational −m·g·Pos",
    "Textbook total", "E′ (conserved by the step)", "E′ + lost to damping"};

} // namespace

QString TEnergyTraces::Name(int trace) {
    return QString::fromUtf8(kNames[trace]);
}

QColor TEnergyTraces::Colour(int trace) {
    return kColours[trace];
}

TEnergyTraces::TEnergyTraces() : plot_(new QCustomPlot), watcher_(*this) {
    plot_->installEventFilter(&watcher_);
    plot_->xAxis->setLabel(QStringLiteral("Time (s)"));
    plot_->yAxis->setLabel(QStringLiteral("Energy"));
    plot_->setAccessibleName(QStringLiteral("Energy against time"));
    plot_->setInteractions(QCP::iRangeDrag | QCP::iRangeZoom);
    plot_->setMinimumSize(320, 220);
    for (int i = 0; i < Count; ++i) {
        traces_[i] = plot_->addGraph();
        traces_[i]->setName(Name(i));
        // One-pixel pens: wider ones are drawn as outlines, which slows a long run's redraw a
        // hundredfold; the totals are told apart by colour and the legend.
        QPen pen(kColours[i], 1);
        if (i == 5)
            pen.setStyle(Qt::DashLine);
        traces_[i]->setPen(pen);
        traces_[i]->setAdaptiveSampling(true);
    }
    plot_->legend->setVisible(true);
    plot_->legend->setFont(QFont(plot_->font().family(), 8));
}

void TEnergyTraces::Clear() {
    for (QCPGraph* trace : traces_)
        trace->data()->clear();
    started_ = false;
    next_ = 0;
    stride_ = 1;
    points_ = 0;
    lost_ = 0;
}

void TEnergyTraces::Append(const TRunRecord& record, std::size_t entry) {
    const TEnergy e = EnergyOf(record.Parameters(), record[entry]);
    const double t = record[entry].Time;
    const Extended values[Count] = {e.Kinetic,  e.Elastic,   e.Gravitational,
                                    e.Textbook, e.Conserved, e.Conserved + lost_};
    for (int i = 0; i < Count; ++i)
        traces_[i]->addData(t, static_cast<double>(values[i]));
    ++points_;
}

void TEnergyTraces::Update(const TRunRecord& record) {
    const std::size_t stride = PlotStride(record.Kept(), MaxPoints);
    if (!started_ || record.Generation() != generation_ || stride != stride_) {
        Clear(); // begun anew, thinned, or too many points: start over
        started_ = true;
        generation_ = record.Generation();
        stride_ = stride;
    }
    for (; next_ < record.Kept(); ++next_) {
        lost_ += LossBetween(record, next_);
        if (next_ % stride_ == 0)
            Append(record, next_);
    }
    // Drawn only while on show; a hidden tab catches up when it is shown.
    if (plot_->isVisible())
        Redraw();
}

void TEnergyTraces::Redraw() {
    plot_->rescaleAxes();
    plot_->replot(QCustomPlot::rpQueuedReplot);
}

bool TEnergyTraces::ShowWatcher::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::Show)
        traces_.Redraw();
    return false;
}

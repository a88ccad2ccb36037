#include "lab/GraphTraces.h"

#include <qcustomplot.h>

#include <algorithm>

std::size_t PlotStride(std::size_t count, std::size_t maxPoints) {
    std::size_t stride = 1;
    while ((count + stride - 1) / stride > maxPoints)
        stride *= 2;
    return stride;
}

void TTraceFeed::Attach(const std::array<QCPGraph*, 3>& traces, QCPCurve* phase) {
    traces_ = traces;
    phase_ = phase;
}

void TTraceFeed::Clear() {
    for (QCPGraph* trace : traces_)
        trace->data()->clear();
    phase_->data()->clear();
    started_ = false;
    next_ = 0;
    points_ = 0;
    newestExtra_ = false;
}

void TTraceFeed::Append(const TRunRecord& record, std::size_t entry) {
    const TRunEntry& e = record[entry];
    const double t = e.Time;
    traces_[0]->data()->add(QCPGraphData(t, static_cast<double>(record.DisplacementAt(entry))));
    traces_[1]->data()->add(QCPGraphData(t, e.Vel));
    traces_[2]->data()->add(QCPGraphData(t, e.Accel));
    ++points_;
    newest_ = t;
}

void TTraceFeed::AppendPhase(const TRunRecord& record, std::size_t entry) {
    phase_->data()->add(QCPCurveData(static_cast<double>(record.StepIndex(entry)),
                                     static_cast<double>(record.DisplacementAt(entry)), record[entry].Vel));
}

void TTraceFeed::DropNewest() {
    if (!newestExtra_)
        return;
    for (QCPGraph* trace : traces_)
        trace->data()->removeAfter(lastGridTime_);
    if (!phase_->data()->isEmpty())
        phase_->data()->remove((phase_->data()->constEnd() - 1)->t); // the newest step's point
    --points_;
    newestExtra_ = false;
    newest_ = lastGridTime_;
}

void TTraceFeed::Update(const TRunRecord& record) {
    const std::size_t count = record.Count();
    const std::size_t stride = PlotStride(count, MaxPoints);
    const std::size_t phaseStride = std::max(stride, PlotStride(count, MaxPhasePoints));
    if (!started_ || record.Generation() != generation_ || stride != stride_) {
        Clear();
        started_ = true;
        generation_ = record.Generation();
        stride_ = stride;
        phaseStride_ = phaseStride;
    }
    if (count == 0)
        return;
    const std::size_t grid = record.Kept(); // the tail, when there is one, lies off the grid
    DropNewest();
    if (phaseStride != phaseStride_) { // every second phase point goes
        phaseStride_ = phaseStride;
        phase_->data()->clear();
        for (std::size_t i = 0; i < next_; i += phaseStride_)
            AppendPhase(record, i);
    }
    for (; next_ < grid; next_ += stride_) {
        Append(record, next_);
        if (next_ % phaseStride_ == 0)
            AppendPhase(record, next_);
        lastGridTime_ = record[next_].Time;
    }
    if (next_ != count - 1 + stride_) {
        Append(record, count - 1); // the newest step, until the grid reaches it
        AppendPhase(record, count - 1);
        newestExtra_ = true;
    }
}

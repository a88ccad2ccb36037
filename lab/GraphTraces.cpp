/*
 * Keeps a plot's traces and optional phase curve in step with a growing run record, adding only
 * what is new. Attach sets the targets and the sampler and must come before Update, which calls
 * the sampler. Update picks the strides from the record's count, clears the plot if its points no
 * longer fit, takes back the provisional newest point, appends the grid entries and puts the
 * newest step on again if the grid missed it. The next entry, the strides and the two extra flags
 * carry over between updates.
 */
#include "lab/GraphTraces.h"

#include "lab/LabTrace.h"
#include "lab/TraceSource.h"

#include <qcustomplot.h>

#include <algorithm>
#include <array>
#include <cassert>
#include <utility>

namespace {
constexpr std::size_t MostTraces = MostSampleValues; // of one feed

// Each trace remembers the record it is drawn from, so that it can be read back exactly.
void MarkSources(const std::vector<QCPGraph*>& traces, QCPCurve* phase, const TRunRecord& record,
                 TTraceSample sample) {
    for (std::size_t i = 0; i < traces.size(); ++i)
        SetTraceSource(traces[i], {&record, sample, i});
    if (phase != nullptr)
        SetTraceSource(phase, {&record, sample, 0});
}
} // namespace

std::size_t PlotStride(std::size_t count, std::size_t maxPoints) {
    // The division rounds up, as entry 0 is plotted too: 10 entries with at most 4 points give 10,
    // 5, then 3 points, so stride 4. The bound must be at least 1.
    std::size_t stride = 1;
    while ((count + stride - 1) / stride > maxPoints)
        stride *= 2;
    return stride;
}

void MotionSample(const TRunRecord& record, std::size_t entry, double* values) {
    const TRunEntry& e = record[entry];
    // The phase curve takes values 0 and 1, so displacement and velocity must stay first.
    values[0] = static_cast<double>(record.DisplacementAt(entry));
    values[1] = e.Vel;
    values[2] = e.Accel;
}

void TTraceFeed::Attach(std::vector<QCPGraph*> traces, TTraceSample sample, QCPCurve* phase) {
    // Append and AppendPhase sample into arrays of this fixed size.
    assert(traces.size() <= MostTraces);
    traces_ = std::move(traces);
    labTraces_.clear();
    for (QCPGraph* trace : traces_)
        labTraces_.push_back(dynamic_cast<TLabTrace*>(trace));
    sample_ = sample;
    phase_ = phase;
}

void TTraceFeed::Clear() {
    for (std::size_t i = 0; i < traces_.size(); ++i)
        if (labTraces_[i] != nullptr)
            labTraces_[i]->ClearPoints();
        else
            traces_[i]->data()->clear();
    if (phase_ != nullptr)
        phase_->data()->clear();
    // Makes the next Update start over; the traces stay attached.
    started_ = false;
    next_ = 0;
    points_ = 0;
    newestExtra_ = false;
    phaseExtra_ = false;
}

void TTraceFeed::Append(const TRunRecord& record, std::size_t entry, bool withPhase) {
    std::array<double, MostTraces> values{};
    sample_(record, entry, values.data());
    const double t = static_cast<double>(record.StepTimeAt(entry));
    for (std::size_t i = 0; i < traces_.size(); ++i)
        if (labTraces_[i] != nullptr)
            labTraces_[i]->AddPoint(t, values[i]);
        else
            traces_[i]->data()->add(QCPGraphData(t, values[i]));
    // The step index is the curve's parameter, which keeps its points in step order while
    // displacement swings back and forth.
    if (withPhase && phase_ != nullptr)
        phase_->data()->add(QCPCurveData(static_cast<double>(record.StepIndex(entry)), values[0], values[1]));
    ++points_;
    newest_ = t;
}

void TTraceFeed::AppendPhase(const TRunRecord& record, std::size_t entry) {
    std::array<double, MostTraces> values{};
    sample_(record, entry, values.data());
    phase_->data()->add(QCPCurveData(static_cast<double>(record.StepIndex(entry)), values[0], values[1]));
}

void TTraceFeed::DropNewest() {
    // The phase point can be provisional while the traces' point is not, so it goes before the
    // early return.
    if (phaseExtra_ && !phase_->data()->isEmpty())
        phase_->data()->remove((phase_->data()->constEnd() - 1)->t); // the newest step's point
    phaseExtra_ = false;
    if (!newestExtra_)
        return;
    for (std::size_t i = 0; i < traces_.size(); ++i)
        if (labTraces_[i] != nullptr)
            labTraces_[i]->RemovePointsAfter(lastGridTime_);
        else
            traces_[i]->data()->removeAfter(lastGridTime_);
    --points_;
    newestExtra_ = false;
    newest_ = lastGridTime_;
}

// The one rule for starting over: a record begun anew or thinned holds other entries than the
// ones plotted, and a stride that doubled plots every second of them.
bool TTraceFeed::StartsOver(const TRunRecord& record, std::size_t stride) const {
    return !started_ || record.Generation() != generation_ || stride != stride_;
}

void TTraceFeed::Update(const TRunRecord& record) {
    const std::size_t count = record.Count();
    const std::size_t stride = PlotStride(count, maxPoints_);
    const std::size_t phaseStride = std::max(stride, PlotStride(count, MaxPhasePoints));
    if (StartsOver(record, stride)) {
        Clear();
        started_ = true;
        generation_ = record.Generation();
        stride_ = stride;
        phaseStride_ = phaseStride;
        MarkSources(traces_, phase_, record, sample_);
    }
    if (count == 0)
        return;
    const std::size_t grid = record.Kept(); // the tail, when there is one, lies off the grid
    // Must precede the phase rebuild: a flag still set would then remove a rebuilt grid point.
    DropNewest();
    if (phase_ != nullptr && phaseStride != phaseStride_) { // every second phase point goes
        phaseStride_ = phaseStride;
        phase_->data()->clear();
        for (std::size_t i = 0; i < next_; i += phaseStride_)
            AppendPhase(record, i);
    }
    for (; next_ < grid; next_ += stride_) {
        // Both strides are powers of two and the phase's is no smaller, so this loop meets every
        // phase entry.
        Append(record, next_, next_ % phaseStride_ == 0);
        lastGridTime_ = static_cast<double>(record.StepTimeAt(next_));
    }
    const std::size_t newest = count - 1;
    // With 10 kept entries and stride 4 the loop plots 0, 4 and 8 and leaves 12; newest is 9, and
    // 12 is not 13, so 9 is added provisionally.
    if (next_ != newest + stride_) {
        Append(record, newest, true); // the newest step, until the grid reaches it
        newestExtra_ = true;
        phaseExtra_ = phase_ != nullptr;
    } else if (phase_ != nullptr && newest % phaseStride_ != 0) {
        AppendPhase(record, newest); // on the traces' grid, not yet on the phase curve's
        phaseExtra_ = true;
    }
}

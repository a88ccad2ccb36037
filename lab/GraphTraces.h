#pragma once
// Feeds one record into traces of a plot: one value per trace at each plotted entry, against the
// entry's time, and optionally a curve of the first two values against each other. The points
// stay bounded: past the feed's most points per trace only every second entry is plotted, then
// every fourth, and so on; the newest step is always shown. The lab's traces (AddLabTrace) are
// fed through their own functions, which index the points for drawing; any other graph through
// its data. The plot and its traces belong to whoever shows them.

#include "lab/core/RunRecord.h"

#include <cstddef>
#include <vector>

class QCPCurve;
class QCPGraph;
class TLabTrace;

// The stride of a plot's points over `count` entries: the smallest power of two that plots at
// most `maxPoints` of them (every stride-th, from the first).
std::size_t PlotStride(std::size_t count, std::size_t maxPoints);

// The values a feed plots at kept entry `entry`: one per trace, written to `values`.
using TTraceSample = void (*)(const TRunRecord& record, std::size_t entry, double* values);

// Displacement from rest, velocity and acceleration.
void MotionSample(const TRunRecord& record, std::size_t entry, double* values);

class TTraceFeed {
public:
    static constexpr std::size_t MotionPoints = std::size_t{1} << 18;
    // The phase curve is drawn point by point, without the traces' sampling: fewer points.
    static constexpr std::size_t MaxPhasePoints = std::size_t{1} << 14;

    explicit TTraceFeed(std::size_t maxPoints = MotionPoints) : maxPoints_(maxPoints) {}

    // `phase`, when given, plots the sample's second value against its first.
    void Attach(std::vector<QCPGraph*> traces, TTraceSample sample, QCPCurve* phase = nullptr);
    // Brings the plotted points up to the record: appends what is new, and starts over after the
    // record was begun anew or thinned, or when the points would pass their bound.
    void Update(const TRunRecord& record);
    void Clear();

    double NewestTime() const { return points_ > 0 ? newest_ : -1; }
    std::size_t Points() const { return points_; }
    std::size_t MaxPoints() const { return maxPoints_; }

private:
    bool StartsOver(const TRunRecord& record, std::size_t stride) const;
    void Append(const TRunRecord& record, std::size_t entry, bool withPhase);
    void AppendPhase(const TRunRecord& record, std::size_t entry);
    void DropNewest();

    std::size_t maxPoints_;
    std::vector<QCPGraph*> traces_;
    std::vector<TLabTrace*> labTraces_; // each trace as a lab trace, or null
    TTraceSample sample_ = nullptr;
    QCPCurve* phase_ = nullptr;
    unsigned long long generation_ = 0;
    bool started_ = false;
    std::size_t next_ = 0;        // the next grid entry of the record to plot
    std::size_t stride_ = 1;      // plotted grid entries are multiples of it
    std::size_t phaseStride_ = 1; // phase points: a multiple of stride_
    std::size_t points_ = 0;      // plotted points per trace, the newest included
    bool newestExtra_ = false;    // the newest step is plotted off the grid, until the next update
    bool phaseExtra_ = false;     // the same for the phase curve's grid, which may be coarser
    double lastGridTime_ = 0;
    double newest_ = 0;
};

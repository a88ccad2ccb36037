#pragma once
// Feeds one record into the plot: its displacement, velocity and acceleration traces against time
// and its phase curve. The points stay bounded: past MaxPoints per trace only every second entry
// is plotted, then every fourth, and so on; the newest step is always shown.

#include "lab/core/RunRecord.h"

#include <array>
#include <cstddef>

class QCPCurve;
class QCPGraph;

// The stride of a plot's points over `count` entries: the smallest power of two that plots at
// most `maxPoints` of them (every stride-th, from the first).
std::size_t PlotStride(std::size_t count, std::size_t maxPoints);

class TTraceFeed {
public:
    static constexpr std::size_t MaxPoints = std::size_t{1} << 18;
    // The phase curve is drawn point by point, without the traces' sampling: fewer points.
    static constexpr std::size_t MaxPhasePoints = std::size_t{1} << 14;

    void Attach(const std::array<QCPGraph*, 3>& traces, QCPCurve* phase);
    // Brings the plotted points up to the record: appends what is new, and starts over after the
    // record was begun anew or thinned.
    void Update(const TRunRecord& record);
    void Clear();

    double NewestTime() const { return points_ > 0 ? newest_ : -1; }
    std::size_t Points() const { return points_; }

private:
    void Append(const TRunRecord& record, std::size_t entry);
    void AppendPhase(const TRunRecord& record, std::size_t entry);
    void DropNewest();

    std::array<QCPGraph*, 3> traces_{};
    QCPCurve* phase_ = nullptr;
    unsigned long long generation_ = 0;
    bool started_ = false;
    std::size_t next_ = 0;        // the next grid entry of the record to plot
    std::size_t stride_ = 1;      // plotted grid entries are multiples of it
    std::size_t phaseStride_ = 1; // phase points: a multiple of stride_
    std::size_t points_ = 0;      // plotted points per trace, the newest included
    bool newestExtra_ = false;    // the newest step is plotted off the grid, until the next update
    double lastGridTime_ = 0;
    double newest_ = 0;
};

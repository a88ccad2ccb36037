#pragma once
// The energy of a run against time, as traces in a plot that the graph window owns: every
// quantity of the energy table, fed from the record by a trace feed as the motion's traces are.

#include "lab/GraphTraces.h"
#include "lab/core/RunRecord.h"

#include <cstddef>

class QCustomPlot;

// The energy table's values at a kept entry, in the table's order.
void EnergySample(const TRunRecord& record, std::size_t entry, double* values);

class TEnergyTraces {
public:
    static constexpr std::size_t MaxPoints = std::size_t{1} << 16;

    // Adds one trace per energy quantity to `plot`, with the legend naming them.
    void Attach(QCustomPlot* plot);
    void Update(const TRunRecord& record) { feed_.Update(record); }
    void Clear() { feed_.Clear(); }
    std::size_t Points() const { return feed_.Points(); }
    double NewestTime() const { return feed_.NewestTime(); }

private:
    TTraceFeed feed_{MaxPoints};
};

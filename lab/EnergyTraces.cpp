/*
 * Connects the energy table to a trace feed: one trace is added per table row, and EnergySample
 * supplies the values in that same order, which is what matches a value to its trace.
 */
#include "lab/EnergyTraces.h"

#include "lab/EnergyQuantities.h"
#include "lab/PlotStyle.h"

#include <qcustomplot.h>

#include <utility>

// `values` must have room for EnergyQuantityCount doubles; the plot's precision is enough here, so
// each Extended is narrowed.
void EnergySample(const TRunRecord& record, std::size_t entry, double* values) {
    const std::array<Extended, EnergyQuantityCount> energies = EnergyValuesAt(record, entry);
    for (std::size_t i = 0; i < EnergyQuantityCount; ++i)
        values[i] = static_cast<double>(energies[i]);
}

void TEnergyTraces::Attach(QCustomPlot* plot) {
    std::vector<QCPGraph*> traces;
    for (const TEnergyQuantity& quantity : EnergyQuantities())
        traces.push_back(AddLabTrace(plot, EnergyLegendName(quantity), quantity.Color, quantity.Trace));
    plot->legend->setVisible(true);
    feed_.Attach(std::move(traces), EnergySample);
}

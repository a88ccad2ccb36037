#pragma once
// The energy quantities the lab shows, in one table: the energy window's rows and the energy
// traces of the graph window, in the same order, each with its name, color and how it is
// computed from a step's energies and the loss to damping up to it.

#include "lab/core/Energy.h"
#include "lab/core/RunRecord.h"

#include <QColor>
#include <QString>

#include <array>
#include <cstddef>

struct TEnergyQuantity {
    const char* Name;    // the energy window's row
    const char* Formula; // after the name in the plot's legend; empty for the totals
    QColor Color;
    Qt::PenStyle Trace; // the pen of its trace: the level total dashed, beside E' solid
    Extended (*Value)(const TEnergy& energy, Extended lost);
};

constexpr std::size_t EnergyQuantityCount = 7;
const std::array<TEnergyQuantity, EnergyQuantityCount>& EnergyQuantities();

// The name with its formula, as the legend shows it.
QString EnergyLegendName(const TEnergyQuantity& quantity);

// Every quantity at kept entry `entry` of the record, in the table's order.
std::array<Extended, EnergyQuantityCount> EnergyValuesAt(const TRunRecord& record, std::size_t entry);

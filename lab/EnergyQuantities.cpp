/*
 * Holds the energy quantities as one table of names, colors, pens and small functions, and
 * computes all their values for one entry of a run. EnergyValuesAt works out the step's energies
 * once and hands them, with the loss so far, to each row's function.
 */
#include "lab/EnergyQuantities.h"

#include "lab/PlotStyle.h"

const std::array<TEnergyQuantity, EnergyQuantityCount>& EnergyQuantities() {
    using namespace LabColors;
    // The order counts elsewhere too: the energy window pairs its spoken names with these rows by
    // index. EnergyQuantityCount has to match the rows, since a larger count would leave entries
    // with a null Value, which EnergyValuesAt calls.
    static const std::array<TEnergyQuantity, EnergyQuantityCount> quantities = {{
        {"Kinetic", "½·m·v²", Kinetic, Qt::SolidLine, [](const TEnergy& e, Extended) { return e.Kinetic; }},
        {"Elastic", "½·k·Pos²", Elastic, Qt::SolidLine, [](const TEnergy& e, Extended) { return e.Elastic; }},
        {"Gravitational", "−m·g·Pos", Gravitational, Qt::SolidLine,
         [](const TEnergy& e, Extended) { return e.Gravitational; }},
        {"Textbook total", "", Textbook, Qt::SolidLine,
         [](const TEnergy& e, Extended) { return e.Textbook; }},
        {"E′ (conserved by the step)", "", Conserved, Qt::SolidLine,
         [](const TEnergy& e, Extended) { return e.Conserved; }},
        {"Lost to damping", "", LostToDamping, Qt::SolidLine,
         [](const TEnergy&, Extended lost) { return lost; }},
        {"E′ + lost to damping", "", ConservedPlusLost, Qt::DashLine,
         [](const TEnergy& e, Extended lost) { return e.Conserved + lost; }},
    }};
    return quantities;
}

QString EnergyLegendName(const TEnergyQuantity& quantity) {
    const QString name = QString::fromUtf8(quantity.Name);
    // Totals have an empty formula and get no trailing space.
    return *quantity.Formula == '\0' ? name : name + QLatin1Char(' ') + QString::fromUtf8(quantity.Formula);
}

std::array<Extended, EnergyQuantityCount> EnergyValuesAt(const TRunRecord& record, std::size_t entry) {
    // `entry` must be one the record holds, so callers deal with an empty record first, as
    // TEnergyWindow::Follow does.
    const TRunEntry& e = record[entry];
    const TEnergy energy = EnergyOf(record.Parameters(), e);
    std::array<Extended, EnergyQuantityCount> values{};
    for (std::size_t i = 0; i < EnergyQuantityCount; ++i)
        values[i] = EnergyQuantities()[i].Value(energy, e.Lost);
    return values;
}

/*
 * Puts the measured period and damping ratio into one short phrase, which names a missing period
 * but leaves out a missing ratio.
 */
#include "lab/core/RunMeasureText.h"

#include "lab/core/MeasurementText.h"

std::string RunMeasureText(const TRunMeasures& measures) {
    std::string text = measures.Period() ? "period " + FixedText(*measures.Period(), 3) + " s"
                                         : std::string("period not measured");
    if (measures.DampingRatio())
        text += ", damping ratio " + FixedText(*measures.DampingRatio(), 4);
    return text;
}

#include "lab/core/EnergyFigures.h"

#include "lab/core/MeasurementText.h"

#include <algorithm>
#include <cmath>

int EnergyDecimals(Extended largest) {
    if (!(largest > 0) || !std::isfinite(largest))
        return EnergyDecimalsBeforeARun;
    // Digits before the point: 1 for 1.5 (and for 0.5, whose first digit is after it).
    const int whole = static_cast<int>(std::floor(std::log10(largest))) + 1;
    return std::clamp(EnergySignificantDigits - whole, 0, EnergyMostDecimals);
}

std::string EnergyFigure(Extended value, int decimals) {
    return FixedText(value, decimals);
}

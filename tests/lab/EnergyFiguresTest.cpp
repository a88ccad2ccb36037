/*
 * Checks how energies are turned into text: the largest size shown sets one number of decimals,
 * and each figure is then written with that number, so that rows of differing size share a format.
 */
#include "lab/core/EnergyFigures.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

TEST(EnergyFigures, DecimalsGiveTheLargestSixSignificantDigits) {
    struct Case {
        const char* name;
        Extended largest;
        int decimals;
    };
    // The decimals are six less the digits before the point, held between 0 and 6: 1307.12 has
    // four, leaving 2, and 0.5 has none, leaving 6. Zero, infinity and not-a-number give no digit
    // count and fall back to the value used before a run.
    const Case cases[] = {
        {"before anything was shown", 0, EnergyDecimalsBeforeARun},
        {"not a number", std::numeric_limits<Extended>::quiet_NaN(), EnergyDecimalsBeforeARun},
        {"infinite", std::numeric_limits<Extended>::infinity(), EnergyDecimalsBeforeARun},
        {"the start-up run's size", 1307.12L, 2},
        {"just below a thousand", 999.99L, 3},
        {"exactly a thousand", 1000, 2},
        {"one", 1, 5},
        {"a half: its first digit is after the point", 0.5L, 6},
        {"tiny sizes stop at six decimals", 1e-5L, EnergyMostDecimals},
        {"six digits before the point", 123456, 0},
        {"huge sizes stop at none", 1e12L, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EnergyDecimals(c.largest), c.decimals);
    }
}

TEST(EnergyFigures, EveryRowInOneFixedFormat) {
    struct Case {
        const char* name;
        Extended value;
        int decimals;
        const char* text;
    };
    // Figures are rounded, not cut: 0.0000126 becomes 0.000013. The sign is settled after
    // rounding, so -0.001 at two decimals loses its minus.
    const Case cases[] = {
        {"two decimals", 1307.123L, 2, "1307.12"},
        {"trailing zeros kept", 5, 2, "5.00"},
        {"negative", -41.5L, 2, "-41.50"},
        {"no minus on a zero", -0.001L, 2, "0.00"},
        {"none", 2.5e6L, 0, "2500000"},
        {"six", 0.0000126L, 6, "0.000013"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EnergyFigure(c.value, c.decimals), c.text);
    }
}

} // namespace

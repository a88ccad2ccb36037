#include "spring/core/DrawingScale.h"

#include "spring/core/DryRun.h"

#include <cfloat>
#include <cmath>

namespace {

// The drawing scale must be a finite, positive Single; anything else is no scale at all.
bool IsUsableScale(Extended scale) {
    return scale > 0 && scale <= FLT_MAX && static_cast<Single>(scale) > 0;
}

// The dry run's peak; a fault in the estimate is no reason to refuse a run.
Single PeakOrZero(const TSpringParameters& parameters) {
    try {
        return DryRun(parameters, 0).Peak;
    } catch (const EMathError&) {
        return 0;
    }
}

} // namespace

Single DrawingScale(const TSpringParameters& p, Integer panelHeight) {
    const Single peak = PeakOrZero(p);
    const Extended height = panelHeight;
    Extended scale = peak > 0 ? height * 0.4L / peak : 0;
    if (!IsUsableScale(scale)) {
        const Extended amplitude =
            std::fabs(static_cast<Extended>(p.V0)) * Sqrt(static_cast<Extended>(p.Mass) / p.SpringK) +
            (p.Constrained ? std::fabs(static_cast<Extended>(p.X0)) : 0.0L) + p.RestOffset;
        scale = amplitude > 0 ? height * 0.4L / amplitude : 0;
        if (!IsUsableScale(scale))
            scale = 1;
    }
    return ToSingle(scale);
}

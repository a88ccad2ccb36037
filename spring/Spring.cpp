#include "spring/Spring.h"

#include "vcl/Dialogs.h"
#include "vcl/Forms.h"

#include <cfloat>
#include <cmath>

namespace {

// The drawing scale must be a finite, positive Single; anything else is no scale at all.
bool IsUsableScale(Extended scale) {
    return scale > 0 && scale <= FLT_MAX && static_cast<Single>(scale) > 0;
}

bool Reject(const char* message) {
    MessageDlg(message, mtError, {mbOK}, 0);
    return false;
}

} // namespace

TSpring::TSpring(TPanel* host, const TRect& bounds) : TPanel(host) {
    SetParent(host);
    SetColor(host->Color());
    SetLeft(bounds.Left);
    SetTop(bounds.Top);
    SetWidth(bounds.Right - bounds.Left);
    SetHeight(host->Height() - bounds.Top - 2);
    SetDoubleBuffered(true);
    SetBorderStyle(bsNone);
    SetBevelInner(bvNone);
    SetBevelOuter(bvNone);
    OnResize = [this](TObject* sender) { Resized(sender); };
    Dt = 1.0f;
    Image = new TImage(this); // hidden until the first resize replaces it
}

bool TSpring::Configure(bool constrained, Integer coilCount, Single v0, Single x0, Single damping,
                        Single springK, Single mass, Single gravity, Single dt, Integer pointSpacing,
                        Integer delay, TColor coilColor) {
    V0 = v0;
    X0 = x0;
    Damping = damping;
    SpringK = springK;
    Mass = mass;
    Gravity = gravity;
    Dt = dt;

    if (!(Mass > 0) || !(SpringK > 0))
        return Reject("Mass and Spring constant should be positive.");
    if (!(Damping >= 0 && Damping <= 1))
        return Reject("Damping factor range is from 0 to 1");
    if (!(Gravity >= 0))
        return Reject("Graviy must not be negative.");

    PointSpacing = pointSpacing;
    Delay = delay;
    RestOffset = ToSingle(Divide(static_cast<Extended>(Gravity) * Mass, SpringK));
    Constrained = constrained;
    Vel = V0;
    Pos = Constrained ? ToSingle(static_cast<Extended>(RestOffset) + X0) : RestOffset;
    Accel = 0;

    // A position equal to the estimate is drawn at nine tenths of the panel's height. When the dry
    // run never leaves position 0 (or is too small to divide by), or overflows on its growing
    // steps, the undamped amplitude that the start gives sizes the drawing instead; when nothing
    // will move at all, one pixel per unit.
    Single peak = 0;
    try {
        peak = PeakDisplacement();
    } catch (const EMathError&) {
        peak = 0; // the estimate is no reason to refuse a run
    }
    const Extended height = Height();
    Extended scale = peak > 0 ? height * 0.4L / peak : 0;
    if (!IsUsableScale(scale)) {
        const Extended amplitude =
            std::fabs(static_cast<Extended>(V0)) * Sqrt(static_cast<Extended>(Mass) / SpringK) +
            (Constrained ? std::fabs(static_cast<Extended>(X0)) : 0.0L) + RestOffset;
        scale = amplitude > 0 ? height * 0.4L / amplitude : 0;
        if (!IsUsableScale(scale))
            scale = 1;
    }
    Scale = ToSingle(scale);

    CoilCount = coilCount;
    if (!CoilPoints.empty())
        EraseSpring();
    CoilColor = coilColor;
    DrawSpring(Pos);
    Application->ProcessMessages();
    return true;
}

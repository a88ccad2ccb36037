#include "Spring.h"

#include "Dialogs.h"
#include "Forms.h"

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
    // run never leaves position 0 (or is too small to divide by), the undamped amplitude that the
    // start gives sizes the drawing instead; when nothing will move at all, one pixel per unit.
    const Single peak = PeakDisplacement();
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

TDryRun TSpring::DryRun() const {
    // The fields do not change during the dry run: read them once.
    const Extended gravity = Gravity, mass = Mass, springK = SpringK, restOffset = RestOffset;
    const bool pullOnly = SpringType == 0;
    Single a = Accel;
    Single v = V0;
    Single t = 0;
    const Single start = Constrained ? ToSingle(std::fabs(static_cast<Extended>(X0) + RestOffset)) : 0.0f;
    Single x = start;
    Single top = start;
    const Extended c = ToSingle(Sqrt(4.0L * SpringK * Mass) * Damping); // stored as a Single
    const Extended quarterPeriod = (Pi / 2) / Sqrt(Divide(SpringK, Mass));

    Integer passes = 0;
    while (quarterPeriod >= t) {
        ++passes;
        // The factor is the counter t itself, so the effective step grows from pass to pass.
        v = ToSingle(v + static_cast<Extended>(a) * t);
        x = ToSingle(x + static_cast<Extended>(v) * t);
        if (x > top)
            top = x;
        if (pullOnly && x > restOffset)
            a = ToSingle((gravity - c * v / mass) - springK * x / mass);
        else if (pullOnly)
            a = ToSingle(gravity - c * v / mass);
        else
            a = ToSingle(gravity - (c * v + springK * x) / mass);
        if (std::fabs(static_cast<Extended>(v)) < 0.01L && std::fabs(static_cast<Extended>(a)) < 0.01L)
            return {top, passes};
        const Single next = ToSingle(t + 0.01L);
        if (next == t)
            break; // from here on the counter no longer advances: the quarter period is out of reach
        t = next;
    }
    return {top, passes};
}

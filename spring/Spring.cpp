/*
 * Builds the spring's panel and loads parameter sets into it. Until Configure sets a coil count,
 * Resized only fills the background. Configure stores the numbers, has them checked, derives the
 * starting state and scale, and then replaces the old figure with the new one. Parameters packs
 * the same fields for the model's functions.
 */
#include "spring/Spring.h"

#include "spring/core/ConfigureChecks.h"
#include "spring/core/DrawingScale.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"

namespace {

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

    // On a refusal the numbers stored above stay, while the position, scale and figure keep their
    // former state.
    if (const char* refusal = ConfigureRefusal(SpringK, Mass, Damping, Gravity))
        return Reject(refusal);

    PointSpacing = pointSpacing;
    Delay = delay;
    // Needed before StartPosition and before Parameters, which both pass it on.
    RestOffset = RestOffsetOf(Gravity, Mass, SpringK);
    Constrained = constrained;
    Vel = V0;
    Pos = StartPosition(Constrained, RestOffset, X0);
    Accel = 0;
    Scale = DrawingScale(Parameters(), Height());

    CoilCount = coilCount;
    // The erase retraces CoilPoints, so it must come before DrawSpring overwrites them.
    if (!CoilPoints.empty())
        EraseSpring();
    CoilColor = coilColor;
    DrawSpring(Pos);
    Application->ProcessMessages();
    return true;
}

TSpringParameters TSpring::Parameters() const {
    return TSpringParameters{Constrained, V0,      X0, Damping,    SpringK,
                             Mass,        Gravity, Dt, SpringType, RestOffset};
}

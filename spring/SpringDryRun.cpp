// The dry run behind the drawing scale. Each pass is three Single updates, each evaluated in
// extended precision and rounded once; a soft spring takes millions of passes, and on the x87 each
// pass is one long chain of dependent operations with a round trip through memory at every store.
//
// So each pass is first done in double precision, which takes less than half the time, and kept only
// where double precision provably yields the very same Singles; otherwise the pass is done again
// in extended precision. The argument: the product of two Singles is exact in double as in
// extended, so every double result and the matching extended result lie within a known small
// distance of the same real number. Rounding to Single is monotonic; when both ends of that
// distance round to the same finite Single, so do the double and the extended value. Where a value
// lies too close to the midpoint between two Singles (rarely: a few passes in a million, more
// where the acceleration cancels almost to zero), or would not fit a Single, the extended pass
// decides, faults included.

#include "spring/Spring.h"

#include <cmath>
#include <limits>

namespace {

// What a pass reads, the same for every pass.
struct TPassConstants {
    Extended Gravity, Mass, SpringK, C;
    Single RestOffset;
    bool PullOnly;
    double G, COverM, KOverM; // in double precision: gravity, c / mass, spring constant / mass
};

// One pass exactly: each right-hand side in extended precision, rounded once at its store.
// The factor is the counter t itself, so the effective step grows from pass to pass.
[[gnu::noinline, gnu::cold]] void ExactPass(const TPassConstants& k, Single t, Single& a, Single& v,
                                            Single& x) {
    v = ToSingle(v + static_cast<Extended>(a) * t);
    x = ToSingle(x + static_cast<Extended>(v) * t);
    if (k.PullOnly && x > k.RestOffset)
        a = ToSingle((k.Gravity - k.C * v / k.Mass) - k.SpringK * x / k.Mass);
    else if (k.PullOnly)
        a = ToSingle(k.Gravity - k.C * v / k.Mass);
    else
        a = ToSingle(k.Gravity - (k.C * v + k.SpringK * x) / k.Mass);
}

// True when every real number within `error` of `value` rounds to one and the same Single (or
// infinity).
bool RoundsAlike(double value, double error) {
    return static_cast<Single>(value - error) == static_cast<Single>(value + error);
}

bool FitsSingle(double value) {
    return std::fabs(value) <= std::numeric_limits<Single>::max();
}

// The same pass in double precision; false, changing nothing, when it cannot vouch for every bit.
// All intermediate values stay far inside the double range (products and quotients of Singles).
bool FastPass(const TPassConstants& k, double t, Single& a, Single& v, Single& x) {
    // v + a t and x + v t: one rounding each, in double as in extended, so both lie within 2^-53 of
    // the exact sum, relatively.
    const double sumV = v + static_cast<double>(a) * t;
    const Single newV = static_cast<Single>(sumV);
    const double sumX = x + static_cast<double>(newV) * t;
    const Single newX = static_cast<Single>(sumX);
    // The acceleration sums three terms; each double operation adds an error of 2^-53 of its
    // result, the extended ones far less, so 2^-48 of the terms' magnitudes covers both.
    const double damping = k.COverM * newV;
    const double spring = k.KOverM * newX;
    double sumA = k.G - damping;
    if (!k.PullOnly || newX > k.RestOffset)
        sumA -= spring;
    const double terms = std::fabs(k.G) + std::fabs(damping) + std::fabs(spring) + std::fabs(sumA);
    // Counted rather than chained with &&: all checks are cheap, and one test branches less.
    const int checks = FitsSingle(sumV) + FitsSingle(sumX) + FitsSingle(sumA) +
                       RoundsAlike(sumV, 0x1p-50 * std::fabs(sumV)) +
                       RoundsAlike(sumX, 0x1p-50 * std::fabs(sumX)) + RoundsAlike(sumA, 0x1p-48 * terms);
    if (checks != 6) [[unlikely]]
        return false;
    a = static_cast<Single>(sumA);
    v = newV;
    x = newX;
    return true;
}

// t + 0.01 with 0.01 in extended precision, rounded to Single (t stays below 2^19).
Single NextTime(Single t) {
    const double next = t + static_cast<double>(0.01L); // the constant is off by 2^-60 in double
    if (RoundsAlike(next, 0x1p-50 * (next + 0.01))) [[likely]]
        return static_cast<Single>(next);
    return ToSingle(t + 0.01L);
}

// The largest Single below `limit`: |s| < limit exactly when |s| <= this.
Single SingleBelow(Extended limit) {
    const Single nearest = static_cast<Single>(limit);
    return nearest < limit ? nearest : std::nextafter(nearest, 0.0f);
}

} // namespace

TDryRun TSpring::DryRun() const {
    const Single start = Constrained ? ToSingle(std::fabs(static_cast<Extended>(X0) + RestOffset)) : 0.0f;
    const Single c = ToSingle(Sqrt(4.0L * SpringK * Mass) * Damping);
    const TPassConstants k{Gravity,
                           Mass,
                           SpringK,
                           c,
                           RestOffset,
                           SpringType == 0,
                           Gravity,
                           static_cast<double>(c) / Mass,
                           static_cast<double>(SpringK) / Mass};
    Single a = Accel;
    Single v = V0;
    Single x = start;
    Single top = start;
    Single t = 0;

    // The loop test's quotient does not change during the dry run. A Single t is at most the
    // quarter period exactly when it is at most that period rounded down to a double.
    const Extended quarterPeriod = (Pi / 2) / Sqrt(Divide(SpringK, Mass));
    double lastTime = static_cast<double>(quarterPeriod);
    if (lastTime > quarterPeriod)
        lastTime = std::nextafter(lastTime, -std::numeric_limits<double>::infinity());
    const Single rest = SingleBelow(0.01L);

    Integer passes = 0;
    while (t <= lastTime) {
        ++passes;
        if (!FastPass(k, t, a, v, x)) [[unlikely]] {
            Single exactA = a, exactV = v, exactX = x; // kept apart, so that a, v and x stay in registers
            ExactPass(k, t, exactA, exactV, exactX);
            a = exactA;
            v = exactV;
            x = exactX;
        }
        if (x > top)
            top = x;
        if (std::fabs(v) <= rest && std::fabs(a) <= rest)
            return {top, passes};
        const Single next = NextTime(t);
        if (next == t)
            break; // from here on the counter no longer advances: the quarter period is out of reach
        t = next;
    }
    return {top, passes};
}

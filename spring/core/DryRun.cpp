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
//
// Where the CPU has fused multiply-adds, v and x are each one fused operation in Single: the exact
// v + a t rounded once, which the extended sum (rounded to 64 bits, then to Single) equals
// whenever the double check vouches for it. That halves the chain from pass to pass; the double
// values beside it only feed the checks.

#include "spring/core/DryRun.h"

#include "spring/core/Thresholds.h"

#include <cmath>
#include <limits>

#if defined(__x86_64__) || defined(__i386__)
#define WOBBLIX_FUSED_PASS 1 // the CPU is asked at run time
#endif

namespace {

// The counter's advance per pass, held in extended precision.
constexpr Extended CounterStep = 0.01L;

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

// True when the three sums round to the Singles of the extended pass: v + a t and x + v t within
// 2^-50 of themselves, the acceleration within 2^-48 of its terms' magnitudes, all three finite.
// Counted rather than chained with &&: all checks are cheap, and one test branches less.
[[gnu::always_inline]] inline bool Vouches(double sumV, double sumX, double sumA, double terms) {
    const int checks = FitsSingle(sumV) + FitsSingle(sumX) + FitsSingle(sumA) +
                       RoundsAlike(sumV, 0x1p-50 * std::fabs(sumV)) +
                       RoundsAlike(sumX, 0x1p-50 * std::fabs(sumX)) + RoundsAlike(sumA, 0x1p-48 * terms);
    return checks == 6;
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
    if (!Vouches(sumV, sumX, sumA, terms)) [[unlikely]]
        return false;
    a = static_cast<Single>(sumA);
    v = newV;
    x = newX;
    return true;
}

// The pass with fused multiply-adds, vouched for as FastPass does: every fused double value lies
// within 2^-53 of the exact one, relatively, and so does the fused Single before its one rounding.
// The acceleration's errors stay below 2^-51 of its terms' magnitudes.
[[gnu::always_inline]] inline bool FusedPass(const TPassConstants& k, Single t, Single& a, Single& v,
                                             Single& x) {
    const double time = t;
    const Single newV = std::fma(a, t, v);
    const double sumV = std::fma(static_cast<double>(a), time, static_cast<double>(v));
    const double wideV = newV;
    const Single newX = std::fma(newV, t, x);
    const double sumX = std::fma(wideV, time, static_cast<double>(x));
    const double wideX = newX;
    double sumA = std::fma(-k.COverM, wideV, k.G);
    if (!k.PullOnly || newX > k.RestOffset)
        sumA = std::fma(-k.KOverM, wideX, sumA);
    const double terms =
        std::fabs(k.G) + std::fabs(k.COverM * wideV) + std::fabs(k.KOverM * wideX) + std::fabs(sumA);
    if (!Vouches(sumV, sumX, sumA, terms)) [[unlikely]]
        return false;
    a = static_cast<Single>(sumA);
    v = newV;
    x = newX;
    return true;
}

// t + 0.01 with 0.01 in extended precision, rounded to Single (t stays below 2^19).
Single NextCount(Single t) {
    const double next = t + static_cast<double>(CounterStep); // the constant is off by 2^-60 in double
    if (RoundsAlike(next, 0x1p-50 * (next + 0.01))) [[likely]]
        return static_cast<Single>(next);
    return ToSingle(t + CounterStep);
}

// The largest Single below `limit`: |s| < limit exactly when |s| <= this.
Single SingleBelow(Extended limit) {
    const Single nearest = static_cast<Single>(limit);
    return nearest < limit ? nearest : std::nextafter(nearest, 0.0f);
}

// The dry run with the given build of the pass. Inlined into a function of its own for each build:
// the fused one is compiled for CPUs with fused multiply-adds and runs only where CPUID says so.
template <auto Pass> [[gnu::always_inline]] inline TDryRun Passes(const TSpringParameters& s, Single accel) {
    // Its own start: a start above the unstretched end counts as the same distance below it, and
    // an unconstrained one is the unstretched end, not the rest position.
    const Single start =
        s.Constrained ? ToSingle(std::fabs(static_cast<Extended>(s.X0) + s.RestOffset)) : 0.0f;
    const Single c = DampingCoefficient(s);
    const TPassConstants k{s.Gravity,
                           s.Mass,
                           s.SpringK,
                           c,
                           s.RestOffset,
                           IsPullOnly(s.SpringType),
                           s.Gravity,
                           static_cast<double>(c) / s.Mass,
                           static_cast<double>(s.SpringK) / s.Mass};
    Single a = accel;
    Single v = s.V0;
    Single x = start;
    Single top = start;
    Single t = 0;

    // The loop test's quotient does not change during the dry run. A Single t is at most the
    // quarter period exactly when it is at most that period rounded down to a double.
    const Extended quarterPeriod = (Pi / 2) / Sqrt(Divide(s.SpringK, s.Mass));
    double lastTime = static_cast<double>(quarterPeriod);
    if (lastTime > quarterPeriod)
        lastTime = std::nextafter(lastTime, -std::numeric_limits<double>::infinity());
    const Single rest = SingleBelow(RestMotion); // its rest test is strict, the run's is not

    Integer passes = 0;
    while (t <= lastTime) {
        ++passes;
        if (!Pass(k, t, a, v, x)) [[unlikely]] {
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
        const Single next = NextCount(t);
        if (next == t)
            break; // from here on the counter no longer advances: the quarter period is out of reach
        t = next;
    }
    return {top, passes};
}

[[gnu::noinline]] TDryRun PlainPasses(const TSpringParameters& s, Single accel) {
    return Passes<FastPass>(s, accel);
}

#ifdef WOBBLIX_FUSED_PASS
[[gnu::noinline, gnu::target("fma")]] TDryRun FusedPasses(const TSpringParameters& s, Single accel) {
    return Passes<FusedPass>(s, accel);
}
#endif

} // namespace

bool CpuRuns(TPassBuild build) {
#ifdef WOBBLIX_FUSED_PASS
    if (build == TPassBuild::FusedMultiplyAdd) {
        static const bool fused = [] {
            __builtin_cpu_init();
            return __builtin_cpu_supports("avx") && __builtin_cpu_supports("fma");
        }();
        return fused;
    }
#endif
    return build == TPassBuild::Plain;
}

TDryRun DryRun(const TSpringParameters& parameters, Single accel, TPassBuild build) {
#ifdef WOBBLIX_FUSED_PASS
    if (build == TPassBuild::FusedMultiplyAdd && CpuRuns(build))
        return FusedPasses(parameters, accel);
#endif
    return PlainPasses(parameters, accel);
}

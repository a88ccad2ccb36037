// The dry run and the coil figure take a fast road where they can; they must give the results of
// plain extended precision to the last bit: the same estimate, pass count and faults, the same
// coil points. Here they meet plain versions written straight from their steps, over many random
// parameter sets and figures; the dry run in each build of its pass.

#include "spring/core/DryRun.h"
#include "tests/spring/SpringFixture.h"
#include "tests/support/PlainFigure.h"

#include <cmath>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

// The dry run exactly as described: every right-hand side in extended precision, one rounding at
// each store. Empty when a store faults; `fault` then holds the message.
std::optional<TDryRun> PlainDryRun(const TSpring& s, std::string& fault) {
    try {
        Single a = s.Accel;
        Single v = s.V0;
        Single t = 0;
        const Single start =
            s.Constrained ? ToSingle(std::fabs(static_cast<Extended>(s.X0) + s.RestOffset)) : 0;
        Single x = start;
        Single top = start;
        const Single c = ToSingle(Sqrt(4.0L * s.SpringK * s.Mass) * s.Damping);
        TDryRun result;
        while ((Pi / 2) / Sqrt(Divide(s.SpringK, s.Mass)) >= t) {
            ++result.Passes;
            v = ToSingle(v + static_cast<Extended>(a) * t);
            x = ToSingle(x + static_cast<Extended>(v) * t);
            if (x > top)
                top = x;
            if (s.SpringType == 0 && x > s.RestOffset)
                a = ToSingle((s.Gravity - static_cast<Extended>(c) * v / s.Mass) -
                             static_cast<Extended>(s.SpringK) * x / s.Mass);
            else if (s.SpringType == 0)
                a = ToSingle(s.Gravity - static_cast<Extended>(c) * v / s.Mass);
            else
                a = ToSingle(s.Gravity -
                             (static_cast<Extended>(c) * v + static_cast<Extended>(s.SpringK) * x) / s.Mass);
            if (std::fabs(static_cast<Extended>(v)) < 0.01L && std::fabs(static_cast<Extended>(a)) < 0.01L)
                break;
            const Single next = ToSingle(t + 0.01L);
            if (next == t)
                break;
            t = next;
        }
        result.Peak = top;
        return result;
    } catch (const Exception& error) {
        fault = error.Message();
        return std::nullopt;
    }
}

std::optional<TDryRun> SpringDryRun(const TSpring& s, TPassBuild build, std::string& fault) {
    try {
        return DryRun(s.Parameters(), s.Accel, build);
    } catch (const Exception& error) {
        fault = error.Message();
        return std::nullopt;
    }
}

std::uint32_t Bits(Single value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

class RandomSprings {
public:
    explicit RandomSprings(std::uint64_t seed) : random_(seed) {}

    // A magnitude spread evenly over the decades from `low` to `high`.
    Single Magnitude(double low, double high) {
        return static_cast<Single>(
            std::exp(std::uniform_real_distribution<double>(std::log(low), std::log(high))(random_)));
    }
    Single Signed(double low, double high) { return OneIn(2) ? -Magnitude(low, high) : Magnitude(low, high); }
    bool OneIn(unsigned n) { return random_() % n == 0; }
    Single Fraction() { return std::uniform_real_distribution<Single>(0, 1)(random_); }

    // A parameter set as Configure leaves it, with a quarter period of at most a few hundred
    // seconds. Large magnitudes reach the Single range and its faults.
    void Fill(TSpring& s, double largest) {
        s.SpringK = Magnitude(1e-3, largest);
        s.Mass = static_cast<Single>(s.SpringK * Magnitude(1e-4, 5e3));
        s.Gravity = OneIn(5) ? 0 : Magnitude(1e-3, largest);
        s.Damping = OneIn(4) ? 0 : OneIn(8) ? 1 : Fraction();
        s.V0 = OneIn(6) ? 0 : Signed(1e-3, largest);
        s.X0 = Signed(1e-3, largest);
        s.Constrained = OneIn(2);
        s.SpringType = static_cast<Integer>(random_() % 3);
        s.RestOffset = static_cast<Single>(static_cast<Extended>(s.Gravity) * s.Mass / s.SpringK);
        s.Accel = 0;
    }

private:
    std::mt19937_64 random_;
};

class DryRunBuildTest : public SpringTest, public testing::WithParamInterface<TPassBuild> {};

TEST_P(DryRunBuildTest, GivesThePlainEstimateToTheLastBit) {
    if (!CpuRuns(GetParam()))
        GTEST_SKIP() << "this CPU has no fused multiply-add: its build of the pass cannot run here";
    struct Range {
        const char* name;
        double largest;
        int sets;
    };
    const Range ranges[] = {
        {"everyday magnitudes", 1e3, 4000},
        {"up to the edge of the Single range", 1e37, 1500},
    };
    RandomSprings random(20261222);
    int faults = 0;
    for (const Range& range : ranges) {
        SCOPED_TRACE(range.name);
        for (int i = 0; i < range.sets; ++i) {
            random.Fill(*spring, range.largest);
            const std::string set = "k " + std::to_string(spring->SpringK) + ", m " +
                                    std::to_string(spring->Mass) + ", set " + std::to_string(i);
            std::string plainFault, fault;
            const std::optional<TDryRun> plain = PlainDryRun(*spring, plainFault);
            const std::optional<TDryRun> result = SpringDryRun(*spring, GetParam(), fault);
            ASSERT_EQ(result.has_value(), plain.has_value()) << set;
            if (!plain) {
                EXPECT_EQ(fault, plainFault) << set;
                ++faults;
                continue;
            }
            ASSERT_EQ(result->Passes, plain->Passes) << set;
            ASSERT_EQ(Bits(result->Peak), Bits(plain->Peak)) << set;
        }
    }
    EXPECT_GT(faults, 0) << "the large magnitudes should reach the faults";
}

// Where a product of Singles lies exactly on the midpoint between two Singles and the other term
// is too small for extended precision to keep, the extended sum ties to even while one fused
// rounding goes the other way: the fused build must notice and take the extended pass.
TEST_P(DryRunBuildTest, GivesThePlainEstimateWhereTheFusedSumWouldRoundOtherwise) {
    if (!CpuRuns(GetParam()))
        GTEST_SKIP() << "this CPU has no fused multiply-add: its build of the pass cannot run here";
    struct Case {
        const char* name;
        Single gravity, v0, x0;
        bool constrained;
    };
    // 5 times the Single 0.01 needs 25 bits and ends in a one. The quarter period ends after the
    // second pass, whose position is the peak.
    const Case cases[] = {
        {"a t on a midpoint, v just above zero", 5, 1e-22f, 0, false},
        {"v t on a midpoint, x just above zero", 0, 5, 1e-22f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        spring->SpringK = 20000;
        spring->Mass = 1;
        spring->Gravity = c.gravity;
        spring->Damping = 0;
        spring->V0 = c.v0;
        spring->X0 = c.x0;
        spring->Constrained = c.constrained;
        spring->SpringType = PushPull;
        spring->RestOffset = static_cast<Single>(c.gravity / 20000.0L);
        spring->Accel = 0;
        std::string plainFault, fault;
        const std::optional<TDryRun> plain = PlainDryRun(*spring, plainFault);
        const std::optional<TDryRun> result = SpringDryRun(*spring, GetParam(), fault);
        ASSERT_TRUE(plain && result) << plainFault << fault;
        EXPECT_EQ(plain->Passes, 2);
        EXPECT_EQ(result->Passes, plain->Passes);
        EXPECT_EQ(Bits(result->Peak), Bits(plain->Peak));
    }
}

INSTANTIATE_TEST_SUITE_P(Builds, DryRunBuildTest,
                         testing::Values(TPassBuild::Plain, TPassBuild::FusedMultiplyAdd),
                         [](const testing::TestParamInfo<TPassBuild>& info) {
                             return info.param == TPassBuild::Plain ? "Plain" : "FusedMultiplyAdd";
                         });

TEST_F(SpringTest, TheCoilPointsAreThePlainOnesToTheLastPixel) {
    RandomSprings random(7);
    for (int i = 0; i < 400; ++i) {
        spring->SetWidth(static_cast<Integer>(random.Magnitude(4, 800)));
        spring->SetHeight(static_cast<Integer>(random.Magnitude(20, 4000)));
        spring->Resized(spring);
        spring->CoilCount = static_cast<Integer>(random.Magnitude(1, 40));
        spring->PointSpacing = static_cast<Integer>(random.Magnitude(1, 6));
        spring->Scale = random.Magnitude(1e-2, 1e2);
        const Single position = random.Signed(1e-3, 0.4 * spring->Height() / spring->Scale);
        const std::string figure = "width " + std::to_string(spring->Width()) + ", height " +
                                   std::to_string(spring->Height()) + ", position " +
                                   std::to_string(position);

        spring->CoilPoints.clear();
        spring->DrawSpring(position);
        if (spring->CoilPoints.empty())
            continue; // too short to draw
        const std::vector<TPoint> coil(spring->CoilPoints.begin(), spring->CoilPoints.end() - 1);
        ASSERT_EQ(coil, PlainCoil(*spring, static_cast<Integer>(PlainLength(*spring, position)))) << figure;
    }
}

} // namespace

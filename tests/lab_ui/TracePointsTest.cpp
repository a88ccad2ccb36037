// The plotted points of a long run stay bounded by halving, and still reach from the first step to
// the newest: for the motion's traces and for the energy traces, fed as a run feeds them, a
// follow every few thousand steps.

#include "lab/EnergyQuantities.h"
#include "lab/EnergyTraces.h"
#include "lab/GraphTraces.h"
#include "lab/core/RunRecord.h"
#include "tests/lab/Stepper.h"

#include <gtest/gtest.h>
#include <qcustomplot.h>

#include <algorithm>
#include <array>
#include <functional>
#include <tuple>
#include <vector>

namespace {

constexpr long long FollowEvery = 4096;

// Feeds `steps` made-up steps, calling `follow` every FollowEvery steps and after the last.
template <typename Follow> void FeedRun(TRunRecord& record, long long steps, Follow follow) {
    record.Begin(labtest::StartUp(0.01f));
    for (long long i = 0; i < steps; ++i) {
        const Single t = ToSingle(i * 0.01L);
        record.Add(TRunStep{i, t, ToSingle(1 + (i % 100) * 0.01L), ToSingle((i % 7) * 0.1L), 0, i % 10 == 0});
        if (i % FollowEvery == 0)
            follow();
    }
    follow();
}

// The newest step's time on the traces' axis: its model time n × Δt.
double Newest(const TRunRecord& record) {
    return static_cast<double>(record.StepTimeAt(record.Count() - 1));
}

// A plot with the motion's three traces and its phase curve, fed by one feed.
struct MotionPlot {
    MotionPlot() { feed.Attach({traces.begin(), traces.end()}, MotionSample, phase); }
    QCustomPlot plot;
    const std::array<QCPGraph*, 3> traces{plot.addGraph(), plot.addGraph(), plot.addGraph()};
    QCPCurve* const phase = new QCPCurve(plot.xAxis, plot.yAxis); // the plot's
    TTraceFeed feed;
};

// The steps of the phase curve's points, in its order.
std::vector<double> PhaseSteps(const QCPCurve& phase) {
    std::vector<double> steps;
    for (auto it = phase.data()->constBegin(); it != phase.data()->constEnd(); ++it)
        steps.push_back(it->t);
    return steps;
}

// A run of `steps` made-up steps followed every `followEvery` steps and after the last.
struct FollowCase {
    const char* name;
    long long steps;
    long long followEvery;
};

TEST(TracePointsTest, TheMotionsTracesStayBoundedAndReachTheNewestStep) {
    const long long steps = 3 * static_cast<long long>(TTraceFeed::MotionPoints) + 5;
    MotionPlot p;
    const auto& [traces, phase, feed] = std::tie(p.traces, p.phase, p.feed);
    TRunRecord record;
    FeedRun(record, steps, [&] { feed.Update(record); });

    // The grid's points, one of a partial stride, and the newest step off the grid.
    EXPECT_LE(feed.Points(), TTraceFeed::MotionPoints + 2);
    EXPECT_GT(feed.Points(), TTraceFeed::MotionPoints / 2);
    for (QCPGraph* trace : traces) {
        EXPECT_EQ(static_cast<std::size_t>(trace->data()->size()), feed.Points());
        EXPECT_DOUBLE_EQ(trace->data()->constBegin()->key, 0);
        EXPECT_DOUBLE_EQ((trace->data()->constEnd() - 1)->key, Newest(record));
    }
    EXPECT_DOUBLE_EQ(feed.NewestTime(), Newest(record));
    EXPECT_LE(static_cast<std::size_t>(phase->data()->size()), TTraceFeed::MaxPhasePoints + 2);
}

TEST(TracePointsTest, TheEnergyTracesStayBoundedFromTheFirstStepOn) {
    const long long steps = 5 * static_cast<long long>(TEnergyTraces::MaxPoints) + 3;
    QCustomPlot plot;
    TEnergyTraces energy;
    energy.Attach(&plot);
    TRunRecord record;
    FeedRun(record, steps, [&] { energy.Update(record); });

    // The grid's points, one of a partial stride, and the newest step off the grid.
    EXPECT_LE(energy.Points(), TEnergyTraces::MaxPoints + 2);
    EXPECT_GT(energy.Points(), TEnergyTraces::MaxPoints / 2);
    ASSERT_EQ(static_cast<std::size_t>(plot.graphCount()), EnergyQuantityCount);
    for (int i = 0; i < plot.graphCount(); ++i) {
        const auto data = plot.graph(i)->data();
        EXPECT_EQ(static_cast<std::size_t>(data->size()), energy.Points());
        EXPECT_DOUBLE_EQ(data->constBegin()->key, 0);
        EXPECT_DOUBLE_EQ((data->constEnd() - 1)->key, Newest(record));
    }
}

} // namespace

namespace {

// Follows at any moment, also between the record's grid steps: every plotted step once, in time
// order, on the plot's grid, and the newest step after them. A newest point left behind by the
// follow before would stay as a stray point (and, once the grid reaches it, a doubled one).
TEST(TracePointsTest, FollowsAtAnyMomentPlotEachStepOnceAndTheNewestLast) {
    const FollowCase cases[] = {
        {"every step plotted", 5000, 7},
        {"every second step plotted", static_cast<long long>(TTraceFeed::MotionPoints) + 3001, 3},
        {"every fourth, a follow each step", 2 * static_cast<long long>(TTraceFeed::MotionPoints) + 11, 1},
    };
    for (const FollowCase& c : cases) {
        SCOPED_TRACE(c.name);
        MotionPlot p;
        const auto& [traces, phase, feed] = std::tie(p.traces, p.phase, p.feed);
        TRunRecord record;
        record.Begin(labtest::StartUp(0.01f));
        for (long long i = 0; i < c.steps; ++i) {
            record.Add(TRunStep{i, ToSingle(i * 0.01L), ToSingle(1 + (i % 100) * 0.01L), 0, 0, false});
            if (i % c.followEvery == 0)
                feed.Update(record);
        }
        feed.Update(record);

        const std::size_t stride = PlotStride(record.Count(), TTraceFeed::MotionPoints);
        std::vector<double> expected;
        for (std::size_t i = 0; i < record.Kept(); i += stride)
            expected.push_back(static_cast<double>(record.StepTimeAt(i)));
        if (expected.back() != Newest(record))
            expected.push_back(Newest(record));
        for (QCPGraph* trace : traces) {
            std::vector<double> keys;
            for (auto it = trace->data()->constBegin(); it != trace->data()->constEnd(); ++it)
                keys.push_back(it->key);
            ASSERT_EQ(keys.size(), expected.size());
            EXPECT_EQ(keys, expected);
        }
        const std::vector<double> steps = PhaseSteps(*phase);
        ASSERT_FALSE(steps.empty());
        EXPECT_TRUE(std::adjacent_find(steps.begin(), steps.end(), std::greater_equal<>()) == steps.end())
            << "each phase point once, in step order";
        EXPECT_LE(steps.back(), static_cast<double>(record.Steps() - 1));
    }
}

// The phase curve is plotted on a coarser grid than the traces once a run is long, and still ends
// on the newest step at every follow: on its own grid's steps, then the newest one.
TEST(TracePointsTest, ThePhaseCurveEndsOnTheNewestStepAtEveryFollow) {
    const FollowCase cases[] = {
        {"each step on the phase curve", 5000, 7},
        {"every fourth step on it, a follow each step",
         3 * static_cast<long long>(TTraceFeed::MaxPhasePoints) + 5, 1},
        {"every fourth step on it, a follow every third",
         3 * static_cast<long long>(TTraceFeed::MaxPhasePoints) + 5, 3},
        {"every second step on the traces", static_cast<long long>(TTraceFeed::MotionPoints) + 3001, 5},
        {"a thinned record with a tail", static_cast<long long>(TRunRecord::Capacity) + 1001, 4093},
    };
    for (const FollowCase& c : cases) {
        SCOPED_TRACE(c.name);
        MotionPlot p;
        TRunRecord record;
        record.Begin(labtest::StartUp(0.01f));
        long long wrongEnds = 0;
        for (long long i = 0; i < c.steps; ++i) {
            record.Add(TRunStep{i, ToSingle(i * 0.01L), ToSingle(1 + (i % 100) * 0.01L),
                                ToSingle((i % 9) * 0.1L), 0, false});
            if (i % c.followEvery != 0 && i + 1 != c.steps)
                continue;
            p.feed.Update(record);
            const std::size_t newest = record.Count() - 1;
            const QCPCurveData& last = *(p.phase->data()->constEnd() - 1);
            const bool onNewest = last.t == static_cast<double>(record.StepIndex(newest)) &&
                                  last.key == static_cast<double>(record.DisplacementAt(newest)) &&
                                  last.value == static_cast<double>(record[newest].Vel);
            if (!onNewest && wrongEnds++ == 0)
                ADD_FAILURE() << "after step " << i << " the curve ends at step " << last.t;
        }
        EXPECT_EQ(wrongEnds, 0) << "follows whose curve ended short of the newest step";

        const std::size_t count = record.Count();
        const std::size_t stride = std::max(PlotStride(count, TTraceFeed::MotionPoints),
                                            PlotStride(count, TTraceFeed::MaxPhasePoints));
        std::vector<double> expected;
        for (std::size_t i = 0; i < record.Kept(); i += stride)
            expected.push_back(static_cast<double>(record.StepIndex(i)));
        if (expected.back() != static_cast<double>(record.Steps() - 1))
            expected.push_back(static_cast<double>(record.Steps() - 1));
        EXPECT_EQ(PhaseSteps(*p.phase), expected) << "the phase grid's steps once each, then the newest";
    }
}

} // namespace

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
#include <functional>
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

TEST(TracePointsTest, TheMotionsTracesStayBoundedAndReachTheNewestStep) {
    const long long steps = 3 * static_cast<long long>(TTraceFeed::MotionPoints) + 5;
    QCustomPlot plot;
    const std::array<QCPGraph*, 3> traces{plot.addGraph(), plot.addGraph(), plot.addGraph()};
    auto* phase = new QCPCurve(plot.xAxis, plot.yAxis);
    TTraceFeed feed;
    feed.Attach({traces.begin(), traces.end()}, MotionSample, phase);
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
    struct Case {
        const char* name;
        long long steps;
        long long followEvery;
    };
    const Case cases[] = {
        {"every step plotted", 5000, 7},
        {"every second step plotted", static_cast<long long>(TTraceFeed::MotionPoints) + 3001, 3},
        {"every fourth, a follow each step", 2 * static_cast<long long>(TTraceFeed::MotionPoints) + 11, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QCustomPlot plot;
        const std::array<QCPGraph*, 3> traces{plot.addGraph(), plot.addGraph(), plot.addGraph()};
        auto* phase = new QCPCurve(plot.xAxis, plot.yAxis);
        TTraceFeed feed;
        feed.Attach({traces.begin(), traces.end()}, MotionSample, phase);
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
        std::vector<double> steps;
        for (auto it = phase->data()->constBegin(); it != phase->data()->constEnd(); ++it)
            steps.push_back(it->t);
        ASSERT_FALSE(steps.empty());
        EXPECT_TRUE(std::adjacent_find(steps.begin(), steps.end(), std::greater_equal<>()) == steps.end())
            << "each phase point once, in step order";
        EXPECT_LE(steps.back(), static_cast<double>(record.Steps() - 1));
    }
}

} // namespace

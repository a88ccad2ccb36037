// The graph window's measurements on the real widgets after a run: the measured period beside the
// periods of theory, "no oscillation", "not periodic" and what "measured" means.

#include "lab/GraphWindow.h"
#include "lab/core/MeasurementText.h"
#include "tests/lab/Stepper.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace {

// The window's measurements after a replayed run of at most maxSteps steps.
QString MeasurementsAfter(const TSpringParameters& p, long long maxSteps, QString* toolTip = nullptr) {
    // Declared before the window that is built on it, so it is destroyed after the window.
    TRunHistory history;
    TGraphWindow graph(history);
    // The run opens in the history before the window is told of it. The steps then go to the
    // history alone, and ShowWholeRun follows End, so the label is read once the record is
    // complete.
    history.Begin(p);
    graph.BeginRun();
    labtest::Replay(p, maxSteps, [&](const TRunStep& step) { history.Add(step); });
    history.End();
    graph.ShowWholeRun();
    auto* label = graph.findChild<QLabel*>(QStringLiteral("measurements"));
    // EXPECT, since ASSERT needs a function returning void; the null test below then ends the
    // helper with an empty text and toolTip untouched.
    EXPECT_NE(label, nullptr);
    if (label == nullptr)
        return {};
    if (toolTip != nullptr)
        *toolTip = label->toolTip();
    return label->text();
}

TEST(GraphMeasurements, BesideTheirTheory) {
    // Damping is a ratio: k 5, m 15 give an undamped period of 2π·√(15/5) = 10.883 s, and 0.05
    // stretches it to 10.883/√(1 − 0.05²) = 10.896 s. At 1 the root is zero, so there is no period
    // to show.
    TSpringParameters critical = labtest::StartUp(0.1f);
    critical.Damping = 1;
    TSpringParameters pullOnly = labtest::StartUp(0.1f);
    pullOnly.SpringType = PullOnly;
    struct Case {
        const char* name;
        TSpringParameters parameters;
        long long steps;
        std::vector<const char*> shown;
        std::vector<const char*> notShown;
    };
    // The step count is only a ceiling, as a replay ends earlier at rest; 30000 steps of 0.1 s are
    // at most 3000 s. The pull-only range is matched in two pieces, leaving its decimals free.
    const Case cases[] = {
        {"start-up values",
         labtest::StartUp(1),
         10000000,
         {"Measured period: 10.579 s", "Steps' own period: 10.579 s", "Damped period: 10.896 s",
          "Undamped period (main window): 10.883 s", "\nMeasured damping ratio: "},
         {"needs two", "not periodic", "-0.0000"}},
        {"critically damped",
         critical,
         10000000,
         {"Measured period: no oscillation", "the time stepping does not oscillate",
          "Damped period: no oscillation", "Measured damping ratio: no oscillation"},
         {"needs two upward crossings of rest", "needs two peaks"}},
        {"pull-only spring chattering near rest",
         pullOnly,
         30000,
         {"Measured period: not periodic, cycles from 5.", " to 10.",
          "a mean over peaks of a motion that is not periodic"},
         {"Steps' own period", "needs two"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString toolTip;
        const QString text = MeasurementsAfter(c.parameters, c.steps, &toolTip);
        for (const char* part : c.shown)
            EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part << " in " << text.toStdString();
        // These catch a message meant for another case, or a negative zero, appearing beside the
        // right text.
        for (const char* part : c.notShown)
            EXPECT_FALSE(text.contains(QString::fromUtf8(part))) << part << " in " << text.toStdString();
        EXPECT_EQ(toolTip.toStdString(), MeasuredExplanation());
    }
}

} // namespace

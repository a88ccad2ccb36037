// View > Energy and the energy traces of the graph window, on runs of the real main window.

#include "LabFixture.h"
#include "lab/EnergyTraces.h"
#include "lab/EnergyWindow.h"
#include "lab/core/Energy.h"
#include "lab/core/EnergyFigures.h"
#include "tests/lab/Stepper.h"
#include "tests/lab_ui/LabPlotParts.h"

#include <qcustomplot.h>

#include <algorithm>
#include <cmath>

namespace {

enum Row { Kinetic, Elastic, Gravitational, Textbook, Conserved, Lost, ConservedPlusLost };

class LabEnergyTest : public LabTest {
protected:
    void SetParameters(const char* damping, const char* timeInc) {
        Paste(Form1->DampEdt, damping);
        Form1->TimeIncEdt->SetFocus();
        Paste(Form1->TimeIncEdt, timeInc);
        Form1->V0Edt->SetFocus(); // the time increment's exit rule takes it
    }
    void Start() { Form1->StartBtnClick(Form1->StartBtn); }
    double Shown(Row row) const { return labparts::ValueText(lab->Energy(), row).toDouble(); }
    static double RelativeGap(double a, double b) { return std::abs(a - b) / std::abs(b); }
};

TEST_F(LabEnergyTest, TheWindowShowsTheNewestStepsEnergiesLive) {
    SetParameters("0.05", " 0.10");
    lab->Menu().Energy->trigger();
    Application->ProcessMessages();
    ASSERT_TRUE(lab->HasEnergy());
    EXPECT_TRUE(lab->Energy().isVisible());
    EXPECT_EQ(labparts::RowName(lab->Energy(), Conserved).toStdString(), "E′ (conserved by the step)");

    std::vector<double> kinetic;
    for (int i = 1; i <= 4; ++i)
        After(1000 + 2000 * i, [&] { kinetic.push_back(Shown(Kinetic)); });
    double paused = 0;
    After(10000, [] { Type(Qt::Key_F6); });
    After(10500, [&] {
        EXPECT_TRUE(labparts::PausedShown(lab->Energy()));
        EXPECT_TRUE(lab->Energy().windowTitle().endsWith(QStringLiteral(" - Paused")));
        paused = Shown(Kinetic);
    });
    After(11000, [&] {
        EXPECT_EQ(Shown(Kinetic), paused) << "still while paused";
        Type(Qt::Key_F6);
    });
    Start();
    ASSERT_EQ(kinetic.size(), 4u);
    EXPECT_EQ(std::adjacent_find(kinetic.begin(), kinetic.end()), kinetic.end()) << "the bars follow the run";
    EXPECT_FALSE(labparts::PausedShown(lab->Energy()));

    // After the run: the last step's energies, E' with the loss added back level with step 1.
    const TRunRecord& record = lab->History().Current();
    const TEnergy last = EnergyOf(record.Parameters(), record.Last());
    const TEnergy first = EnergyOf(record.Parameters(), record[1]);
    // Each number to its last decimal: half a unit of it.
    const QString lostText = labparts::ValueText(lab->Energy(), Lost);
    const double halfUnit =
        0.5 * std::pow(10.0, -static_cast<double>(lostText.size() - lostText.indexOf('.') - 1));
    EXPECT_NEAR(Shown(Kinetic), static_cast<double>(last.Kinetic), halfUnit);
    EXPECT_NEAR(Shown(Lost), static_cast<double>(record.LostToDamping()), halfUnit);
    EXPECT_LT(RelativeGap(Shown(ConservedPlusLost), static_cast<double>(first.Conserved)), 1e-4);
    EXPECT_GT(Shown(Lost), 0.5 * static_cast<double>(first.Conserved)) << "most of it went to damping";
    EXPECT_NEAR(labparts::BarValue(lab->Energy(), Gravitational), static_cast<double>(last.Gravitational),
                1e-6);
}

TEST_F(LabEnergyTest, WindowsOpenedWhilePausedSayPaused) {
    After(1500, [] { Type(Qt::Key_F6); });
    After(2000, [this] {
        lab->Menu().Energy->trigger();
        lab->Graph();
    });
    bool energyPaused = false, graphPaused = false;
    After(2500, [&] {
        energyPaused = labparts::PausedShown(lab->Energy()) &&
                       lab->Energy().windowTitle().endsWith(QStringLiteral(" - Paused"));
        graphPaused = lab->Graph().windowTitle().endsWith(QStringLiteral(" - Paused"));
        Type(Qt::Key_F6);
    });
    Start();
    EXPECT_TRUE(energyPaused);
    EXPECT_TRUE(graphPaused);
    EXPECT_FALSE(lab->Energy().windowTitle().contains(QStringLiteral("Paused")));
    EXPECT_FALSE(lab->Graph().windowTitle().contains(QStringLiteral("Paused")));
}

TEST_F(LabEnergyTest, TheHelpTextGivesEveryFormulaAndWhy) {
    const std::string help = labparts::HelpText(lab->Energy()).toStdString();
    for (const char* formula : {"½·m·v²", "½·k·Pos²", "−m·g·Pos", "E′</b> = ½·m·v² + ½·k·y² − ½·k·Δt·y·v",
                                "½·c·Δt·vₙ·(vₙ + vₙ₊₁)", "ω·Δt/2", "pull-only"}) {
        SCOPED_TRACE(formula);
        EXPECT_NE(help.find(formula), std::string::npos);
    }
}

// The energy traces of the graph window: E' level without damping, and with damping E' plus the
// loss, while the textbook total wobbles with the time stepping.
TEST_F(LabEnergyTest, TheGraphsEnergyTracesShowWhatIsConservedAndWhatWobbles) {
    struct Case {
        const char* name;
        const char* damping;
        const char* timeInc;
        double wobbleAtLeast; // the textbook total's swing at least, relative to E'
    };
    const Case cases[] = {
        {"undamped at 0.5", "0", " 0.50", 0.05},
        {"damped at 0.1", "0.05", " 0.10", 0},
    };
    lab->ShowGraph();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetParameters(c.damping, c.timeInc);
        // An undamped run never rests: stopped after a few periods (the damped one at the same time).
        std::shared_ptr<bool> stop = std::make_shared<bool>(false);
        Form1->Spring->RunListeners().Add(TRunListener{{},
                                                       [stop](const TRunStep& step) {
                                                           if (*stop || step.Time < 60)
                                                               return;
                                                           *stop = true;
                                                           Form1->Spring->SetTag(1);
                                                       },
                                                       {}});
        Start();
        QCustomPlot* plot = &labparts::EnergyPlot(lab->Graph());
        ASSERT_EQ(plot->graphCount(), TEnergyWindow::Rows) << "one trace per row of the energy window";
        const auto values = [plot](int trace) {
            std::vector<double> v;
            for (auto it = plot->graph(trace)->data()->constBegin();
                 it != plot->graph(trace)->data()->constEnd(); ++it)
                v.push_back(it->value);
            return v;
        };
        const std::vector<double> level = values(ConservedPlusLost);
        const std::vector<double> textbook = values(Textbook);
        ASSERT_GT(level.size(), 100u);
        const auto [low, high] = std::minmax_element(level.begin() + 1, level.end());
        EXPECT_LT((*high - *low) / std::abs(level[1]), 1e-3) << "level from step 1 on";
        const auto [tlow, thigh] = std::minmax_element(textbook.begin() + 1, textbook.end());
        if (c.wobbleAtLeast > 0) {
            EXPECT_GT(*thigh - *tlow, c.wobbleAtLeast * std::abs(level[1])) << "the textbook total wobbles";
        }
    }
}

} // namespace

namespace {

// Past two thinnings of the record (3 x 2^21 steps of a lightly damped swing), the energy window's
// loss to damping and the energy traces' end on the same number: both read the loss that the
// record's entries carry, summed over every step, never estimated across the thinned gaps.
TEST(LabEnergyAfterThinning, TheWindowsLossEqualsTheTracesLoss) {
    TSpringParameters p = labtest::StartUp(0.01f);
    p.Damping = 0.0001f;
    const long long steps = 3 * static_cast<long long>(TRunRecord::Capacity);
    TRunHistory history;
    TGraphWindow graph(history);
    TEnergyWindow window(history);
    history.Begin(p);
    graph.BeginRun();
    window.BeginRun();
    constexpr long long FollowEvery = 1 << 16;
    const long long taken = labtest::Replay(p, steps - 1, [&](const TRunStep& step) {
        history.Add(step);
        if (step.Index % FollowEvery == 0) {
            graph.Follow();
            window.Follow();
        }
    });
    history.End();
    graph.ShowWholeRun();
    window.Follow();
    const TRunRecord& record = history.Current();
    ASSERT_EQ(taken, steps - 1) << "the run came to rest too soon";
    ASSERT_EQ(record.Stride(), 4) << "thinned twice";

    QCustomPlot* plot = &labparts::EnergyPlot(graph);
    const auto last = [plot](Row row) { return (plot->graph(row)->data()->constEnd() - 1)->value; };
    // The trace ends at the last step's model time n x dt.
    EXPECT_EQ((plot->graph(Lost)->data()->constEnd() - 1)->key,
              static_cast<double>(record.StepTimeAt(record.Count() - 1)));
    EXPECT_GT(last(Lost), 0);
    EXPECT_EQ(labparts::BarValue(window, Lost), last(Lost));
    EXPECT_EQ(labparts::BarValue(window, Lost), record.Last().Lost);
    // In the format every row shares: the kinetic energy's decimals.
    const QString kinetic = labparts::ValueText(window, Kinetic);
    const int decimals = static_cast<int>(kinetic.size() - kinetic.indexOf('.') - 1);
    EXPECT_EQ(labparts::ValueText(window, Lost).toStdString(), EnergyFigure(last(Lost), decimals));
    EXPECT_EQ(labparts::BarValue(window, ConservedPlusLost), last(ConservedPlusLost));
    EXPECT_EQ(labparts::BarValue(window, Kinetic), last(Kinetic));
    // The loss is the whole run's, summed step by step.
    EXPECT_EQ(record.Last().Lost, static_cast<double>(record.LostToDamping()));
}

} // namespace

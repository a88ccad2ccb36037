// The runs side by side in the graph window: eight runs listed and drawn, each earlier one in a
// dash pattern of its own; Keep, Remove, Show and Save… on a run's row; every row by keyboard; a
// ninth run pushing out the oldest one not kept; the main window the same whatever the list holds.

#include "lab/RunsPanel.h"
#include "LabFixture.h"
#include "lab/EnergyQuantities.h"
#include "lab/EnergyWindow.h"
#include "lab/PlotStyle.h"
#include "lab/TextLabel.h"
#include "lab/core/EnergyFigures.h"
#include "lab/core/ResultsCsv.h"
#include "tests/lab_ui/LabParts.h"
#include "tests/lab_ui/LabPlotParts.h"
#include "tests/lab_ui/SaveFiles.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <qcustomplot.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

namespace {

// Types values into Form1, starts runs and checks that the graph window's list, its plots, the
// lab's history and the energy window agree about them. RunAt makes a run, the lab records it in
// its history, and the tests then look up the row's controls and the plot's traces by name. Rows
// count from the newest run and History().Run() from the oldest, so with eight runs row 7 is
// Run(0). SetUp has to show the graph window before any lookup, since the graph and panel pointers
// come from it.
class RunsPanelTest : public LabTest {
protected:
    // The window is open before the first run, so runs reach a list and plots already on screen.
    // Pending events are handled before the panel is looked up.
    void SetUp() override {
        LabTest::SetUp();
        lab->ShowGraph();
        Application->ProcessMessages();
        graph = &lab->Graph();
        panel = &labparts::Find<TRunsPanel>(*graph, QStringLiteral("runsPanel"));
    }
    // A run of the start-up values at time increment `dt`, as typed into its field.
    static void RunAt(const char* dt) {
        // The focus enters the field for the paste and leaves it for V0Edt before the start, as it
        // does for a user who goes on to the next field.
        Form1->TimeIncEdt->SetFocus();
        Paste(Form1->TimeIncEdt, dt);
        Form1->V0Edt->SetFocus();
        Form1->StartBtnClick(Form1->StartBtn);
    }
    // Finds a control by its object name, the part's name followed by the row: "runKeep" and 7
    // give "runKeep7". The number belongs to the place in the list, not to the run, so after a run
    // is added or removed the same name can mean another run.
    template <class Part = QWidget> Part& Row(const char* part, int row) const {
        return labparts::Find<Part>(*graph, QStringLiteral("%1%2").arg(QLatin1String(part)).arg(row));
    }
    // The run numbers of the list's rows, from the top.
    std::vector<int> Listed() const {
        std::vector<int> numbers;
        // The number follows the first four characters of the check box's text, as in "Run 8".
        // toInt gives 0 for anything else, so a changed wording shows as zeros in the comparison.
        for (int row = 0; row < panel->Rows(); ++row)
            numbers.push_back(Row<QCheckBox>("runShow", row).text().mid(4).toInt());
        return numbers;
    }
    // Looks for the exact name, or gives nullptr, which the tests take as proof that a run has
    // left the plot. A run's name changes with age: the newest is plain "Displacement", and once
    // another run follows, it becomes "Displacement, run 1: Δt 1".
    QCPGraph* Trace(const QString& name) const {
        QCustomPlot& plot = labparts::TimePlot(*graph);
        for (int i = 0; i < plot.graphCount(); ++i)
            if (plot.graph(i)->name() == name)
                return plot.graph(i);
        return nullptr;
    }
    // Takes the history's index, counted from the oldest run, not a row. The record needs at least
    // one step, or Count() - 1 would wrap around.
    double LastTime(std::size_t run) const {
        const TRunRecord& record = lab->History().Run(run).Record;
        return static_cast<double>(record.StepTimeAt(record.Count() - 1));
    }

    // Both point into the lab's own window and are set anew for each test; the fixture doesn't own
    // them.
    TGraphWindow* graph = nullptr;
    TRunsPanel* panel = nullptr;
};

// Entry i belongs to run i + 1 in both arrays: the first holds what is typed, the second how a
// trace's name prints it. They must change together. Neighboring values differ, so each later run
// has a Δt to name.
const char* const TimeIncrements[] = {" 1.00", " 0.50", " 0.25", " 0.10", " 0.20", " 0.40", " 0.80", " 0.90"};
const char* const Shortest[] = {"1", "0.5", "0.25", "0.1", "0.2", "0.4", "0.8", "0.9"};

TEST_F(RunsPanelTest, EightRunsWithDifferentTimeIncrementsAreAllListedAndShown) {
    for (const char* dt : TimeIncrements)
        RunAt(dt);
    ASSERT_EQ(lab->History().Size(), 8u);
    EXPECT_EQ(Listed(), (std::vector<int>{8, 7, 6, 5, 4, 3, 2, 1}));
    // Each row names what differs from the run before it first.
    EXPECT_TRUE(Row<QLabel>("runParameters", 0).text().startsWith("Δt 0.9; k 5, m 15"));
    // Row 7 is run 1, which has no run before it to differ from, so its text begins with the
    // parameters themselves and no "Δt …;" in front.
    EXPECT_TRUE(Row<QLabel>("runParameters", 7).text().startsWith("k 5, m 15")) << "the first run, whole";
    EXPECT_TRUE(Row<QLabel>("runMeasured", 0).text().startsWith("period ")) << "measured";

    // Equal patterns collapse into one entry, so seven entries for runs 1 to 7 prove that no two
    // share a dash. One quantity per run is enough to collect them.
    std::set<QVector<qreal>> dashes;
    for (int run = 1; run <= 8; ++run) {
        SCOPED_TRACE(run);
        for (const char* quantity : {"Displacement", "Velocity", "Acceleration"}) {
            // Run 8 is the newest and goes by the quantity alone; run 2's velocity, for example,
            // is "Velocity, run 2: Δt 0.5".
            const QString name = run == 8 ? QString::fromLatin1(quantity)
                                          : QStringLiteral("%1, run %2: Δt %3")
                                                .arg(QLatin1String(quantity))
                                                .arg(run)
                                                .arg(QLatin1String(Shortest[run - 1]));
            QCPGraph* trace = Trace(name);
            ASSERT_NE(trace, nullptr) << name.toStdString();
            EXPECT_TRUE(trace->visible());
            // Every recorded step has to be a point of the trace, so nothing is thinned out for
            // drawing. Run numbers start at 1 and history indexes at 0.
            EXPECT_EQ(trace->data()->size(), static_cast<int>(lab->History().Run(run - 1).Record.Count()));
            EXPECT_GE(ContrastRatio(trace->pen().color(), LabColors::PlotBackground), 3.0);
            EXPECT_NE(labparts::TimePlot(*graph).legend->itemWithPlottable(trace), nullptr)
                << "in the legend";
            if (run == 8)
                EXPECT_EQ(trace->pen().style(), Qt::SolidLine);
            else if (QString::fromLatin1(quantity) == "Displacement")
                dashes.insert(trace->pen().dashPattern());
        }
    }
    EXPECT_EQ(dashes.size(), 7u) << "each earlier run in a pattern of its own";

    // The whole of every run shown is in view; without the earlier ones, the newest alone.
    double longest = 0;
    for (std::size_t i = 0; i < 8; ++i)
        longest = std::max(longest, LastTime(i));
    // If no earlier run lasted longer than run 8, the two range checks below would expect the same
    // number and prove nothing about which runs are in view.
    ASSERT_GT(longest, LastTime(7));
    EXPECT_DOUBLE_EQ(labparts::TimePlot(*graph).xAxis->range().upper, longest);
    labparts::Find<QCheckBox>(*graph, QStringLiteral("previousRun")).setChecked(false);
    // Ctrl+Home asks for the whole view again, which now spans run 8 alone. The event goes
    // straight to the plot, so it needs no focus, and sendEvent returns after it was handled, so
    // the range can be read at once.
    QKeyEvent home(QEvent::KeyPress, Qt::Key_Home, Qt::ControlModifier);
    QCoreApplication::sendEvent(&labparts::TimePlot(*graph), &home);
    EXPECT_DOUBLE_EQ(labparts::TimePlot(*graph).xAxis->range().upper, LastTime(7));
}

TEST_F(RunsPanelTest, ANinthRunPushesOutTheOldestThatIsNotKept) {
    for (const char* dt : TimeIncrements)
        RunAt(dt);
    Row<QPushButton>("runKeep", 7).click(); // run 1
    EXPECT_TRUE(lab->History().Run(0).Kept);
    EXPECT_TRUE(Row<QPushButton>("runKeep", 7).isChecked());
    // The history is full with runs 1 to 8. Run 1 is the oldest but kept, so run 2 goes, and run 1
    // stays in row 7 below runs 9 to 3.
    RunAt(" 0.30");
    EXPECT_EQ(Listed(), (std::vector<int>{9, 8, 7, 6, 5, 4, 3, 1}));
    EXPECT_TRUE(Row<QPushButton>("runKeep", 7).isChecked()) << "run 1 is still kept";
    EXPECT_EQ(Trace(QStringLiteral("Displacement, run 2: Δt 0.5")), nullptr) << "run 2 is gone";
    EXPECT_NE(Trace(QStringLiteral("Displacement, run 1: Δt 1")), nullptr);

    // Rows 1 to 6 are runs 8 to 3; with run 1 in row 7 they make seven kept. Run 9 in row 0 is the
    // one left to push out, so its Keep button has to be disabled.
    for (int row = 1; row < 7; ++row) // seven kept: the last one cannot be
        Row<QPushButton>("runKeep", row).click();
    EXPECT_EQ(lab->History().KeptCount(), 7u);
    EXPECT_FALSE(Row<QPushButton>("runKeep", 0).isEnabled());
    Row<QPushButton>("runKeep", 7).click(); // run 1 let go: room for one more
    EXPECT_TRUE(Row<QPushButton>("runKeep", 0).isEnabled());
}

TEST_F(RunsPanelTest, ARowShowsHidesRemovesAndSavesItsRun) {
    RunAt(" 1.00");
    RunAt(" 0.50");
    RunAt(" 0.25");
    QCPGraph* first = Trace(QStringLiteral("Displacement, run 1: Δt 1"));
    ASSERT_NE(first, nullptr);
    // With three runs, row 2 is run 1, the oldest. The trace is held by pointer across both
    // clicks, so hiding has to keep the same trace and not make a new one.
    Row<QCheckBox>("runShow", 2).setChecked(false);
    EXPECT_FALSE(first->visible());
    EXPECT_FALSE(lab->History().Run(0).Shown);
    Row<QCheckBox>("runShow", 2).setChecked(true);
    EXPECT_TRUE(first->visible());

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = dir.filePath(QStringLiteral("run2.csv")).toStdString();
    Fake().SaveAnswer = path;
    Row<QPushButton>("runSave", 1).click();
    std::string own;
    // The expected text comes from the same writer the lab uses, so this checks that the row saves
    // its own run, not what the format looks like. Returning true lets the writer go on.
    WriteCsv(lab->History().Run(1).Record, [&own](std::string_view piece) {
        own += piece;
        return true;
    });
    EXPECT_EQ(ReadFile(path), own) << "run 2's steps";

    // The runs left keep their numbers, 3 and 1, while their rows close up. Run 3 in row 0 now has
    // run 1 before it, so its difference is worked out afresh.
    Row<QPushButton>("runRemove", 1).click();
    EXPECT_EQ(Listed(), (std::vector<int>{3, 1}));
    EXPECT_EQ(Trace(QStringLiteral("Displacement, run 2: Δt 0.5")), nullptr);
    EXPECT_TRUE(Row<QLabel>("runParameters", 0).text().startsWith("Δt 0.25; ")) << "against run 1 now";
}

// The energy window follows the history's change at once, without waiting for a run's follow.
TEST_F(RunsPanelTest, RemovingTheNewestRunShowsTheNowNewestRunInTheEnergyWindowAtOnce) {
    RunAt(" 0.25");
    lab->ShowEnergy(); // it follows run 2, thrown hard, whose energies need fewer decimals
    Application->ProcessMessages();
    // A V0 of 300 instead of 30 gives run 2 much larger energies, so the figures would show the
    // wrong number of decimals if the window kept run 2's after the removal.
    Paste(Form1->V0Edt, "300");
    RunAt(" 1.00");
    const TEnergyWindow& energy = lab->Energy();
    // Taken before the removal, so that the end of this part can show that the step text did
    // change and wasn't merely right from the start.
    const QString removedStep = labparts::Find<QLabel>(energy, QStringLiteral("step")).text();
    ASSERT_EQ(Listed(), (std::vector<int>{2, 1}));

    // No ProcessMessages follows this click: the energy window has to be up to date by the time
    // click() returns.
    Row<QPushButton>("runRemove", 0).click(); // run 2, the newest
    ASSERT_EQ(Listed(), (std::vector<int>{1}));
    const TRunRecord& record = lab->History().Current();
    const std::size_t newest = record.Count() - 1;
    const auto values = EnergyValuesAt(record, newest);
    // All rows share one number of decimals, worked out from the largest magnitude among the
    // values, so the largest has to be known before the first row is compared. The absolute value
    // lets a negative energy count too.
    double largest = 0;
    for (const Extended value : values)
        largest = std::max(largest, std::abs(static_cast<double>(value)));
    for (int row = 0; row < TEnergyWindow::Rows; ++row) {
        const Extended value = values[static_cast<std::size_t>(row)];
        EXPECT_EQ(labparts::ValueText(energy, row).toStdString(),
                  EnergyFigure(value, EnergyDecimals(largest)))
            << "row " << row << ", with run 1's own decimals";
        // The bar holds the value itself, not the rounded figure beside it, so it is compared
        // exactly.
        EXPECT_EQ(labparts::BarValue(energy, row), static_cast<double>(value)) << "row " << row;
    }
    const QString step = labparts::Find<QLabel>(energy, QStringLiteral("step")).text();
    EXPECT_EQ(step, ShownStepText(record, newest));
    EXPECT_NE(step, removedStep) << "run 1 ends at another step than run 2";

    // Hidden, it draws nothing, and shows the empty history once it is shown again.
    lab->Energy().hide();
    Row<QPushButton>("runRemove", 0).click(); // run 1: none is left
    ASSERT_EQ(lab->History().Size(), 0u);
    // The label still has run 1's step although the history is empty, which shows that a hidden
    // window isn't updated. The next ShowEnergy has to catch up.
    EXPECT_EQ(labparts::Find<QLabel>(energy, QStringLiteral("step")).text(), step);
    lab->ShowEnergy();
    Application->ProcessMessages();
    EXPECT_EQ(labparts::Find<QLabel>(energy, QStringLiteral("step")).text(), QStringLiteral("-"));
    for (int row = 0; row < TEnergyWindow::Rows; ++row)
        EXPECT_EQ(labparts::ValueText(energy, row), QStringLiteral("-")) << "row " << row;
}

TEST_F(RunsPanelTest, EveryRowsControlsAreReachedByTabAndSayTheirRun) {
    RunAt(" 1.00");
    RunAt(" 0.50");
    // The keys go to whatever widget has the focus, and focusWidget() is null without an active
    // window. Starting from the time plot makes the first Tab land on the list.
    QApplication::setActiveWindow(graph);
    labparts::TimePlot(*graph).setFocus(Qt::TabFocusReason);
    std::vector<QString> seen;
    // Two rows of six stops make twelve; the thirteenth shows that Tab then leaves the list for
    // the measurements. The text labels are stops as well, so that they can be read by keyboard.
    for (int i = 0; i < 13; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        seen.push_back(QApplication::focusWidget()->objectName());
    }
    const std::vector<QString> expected = {"runShow0",     "runParameters0", "runMeasured0", "runKeep0",
                                           "runRemove0",   "runSave0",       "runShow1",     "runParameters1",
                                           "runMeasured1", "runKeep1",       "runRemove1",   "runSave1",
                                           "measurements"};
    EXPECT_EQ(seen, expected);
    // Row 0 is run 2. The difference from run 1 comes first and the full parameters after it, as
    // in the visible text.
    EXPECT_EQ(Row<QCheckBox>("runShow", 0).accessibleName(),
              "Show Run 2 (Δt 0.5; k 5, m 15, damping 0.05, g 9.81, V0 30, from rest, Push/Pull)");
    EXPECT_EQ(Row<QPushButton>("runKeep", 1).accessibleName(), "Keep Run 1");
    EXPECT_EQ(Row<TTextLabel>("runMeasured", 1).SpokenName(),
              "Run 1 measured: " + Row<QLabel>("runMeasured", 1).text());
}

TEST_F(RunsPanelTest, TheSwitchesActOnTheTabShownAndThePhaseViewDrawsTheExactMotion) {
    RunAt(" 1.00");
    RunAt(" 0.50");
    auto& tabs = labparts::Find<QTabWidget>(*graph, QStringLiteral("views"));
    const char* const traceBoxes[] = {"displacementBox", "velocityBox", "accelerationBox"};
    // Tab 1 is the phase view, with no use for the trace boxes; tab 2 uses none of the switches;
    // tab 0 uses all of them. It comes last so that the boxes disabled on the other two must be
    // enabled again.
    const struct {
        int tab;
        bool traces, runs;
    } cases[] = {{1, false, true}, {2, false, false}, {0, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tab);
        tabs.setCurrentIndex(c.tab);
        for (const char* box : traceBoxes)
            EXPECT_EQ(labparts::Find<QCheckBox>(*graph, QString::fromLatin1(box)).isEnabled(), c.traces);
        EXPECT_EQ(labparts::Find<QCheckBox>(*graph, QStringLiteral("previousRun")).isEnabled(), c.runs);
        EXPECT_EQ(labparts::ExactBox(*graph).isEnabled(), c.runs);
    }
    // The exact motion's box acts on the tab shown, so the phase view has to be in front before it
    // is checked.
    tabs.setCurrentIndex(1);
    labparts::ExactBox(*graph).setChecked(true);
    QCustomPlot& phase = labparts::PhasePlot(*graph);
    QCPCurve* exact = nullptr;
    for (int i = 0; i < phase.plottableCount(); ++i)
        if (phase.plottable(i)->name() == "Exact motion")
            exact = qobject_cast<QCPCurve*>(phase.plottable(i));
    ASSERT_NE(exact, nullptr);
    EXPECT_TRUE(exact->visible());
    ASSERT_GT(exact->data()->size(), 100);
    // On this curve the key is the displacement and the value the velocity, and the points are
    // ordered by time, so the first one is the start of the motion: (0, 30) for the start-up
    // values.
    const QCPCurveData& start = *exact->data()->constBegin();
    EXPECT_DOUBLE_EQ(start.key, 0) << "from rest";
    EXPECT_NEAR(start.value, 30, 1e-9) << "at the initial velocity";
    // The earlier run keeps its dash on the phase view, in displacement's color like the newest.
    QCPCurve* earlier = nullptr;
    for (int i = 0; i < phase.plottableCount(); ++i)
        if (phase.plottable(i)->name() == "Run 1: Δt 1")
            earlier = qobject_cast<QCPCurve*>(phase.plottable(i));
    ASSERT_NE(earlier, nullptr);
    EXPECT_TRUE(earlier->visible());
    EXPECT_EQ(earlier->pen().color(), LabColors::Displacement);
    EXPECT_EQ(earlier->pen().style(), Qt::CustomDashLine);
}

// What the main window shows of one run of the start-up values.
struct TMainView {
    std::vector<std::string> results;
    // The spring's figure while the run is going on; it stays null if the scheduled moment never
    // comes.
    QImage midRun;
    QImage after;
    // How often the run slept on the fake clock, which stands for its pacing.
    std::size_t sleeps = 0;
};

TMainView WatchOneRun() {
    TMainView view;
    // Sleeps of earlier runs would otherwise be counted with this one.
    Fake().Sleeps.clear();
    // The moment is 9000 after now on the fake clock, and the run is carried out inside
    // StartBtnClick. The callback writes into this function's own view, so the run has to last
    // past that moment.
    Fake().ScheduleAt(Fake().Now() + 9000, [&view] { view.midRun = Rendering(*Form1->Spring->Image); });
    Form1->StartBtnClick(Form1->StartBtn);
    // The main window is made active before it is drawn, so that both renderings are taken in the
    // same state whichever window was in front.
    QApplication::setActiveWindow(Form1->Widget());
    Application->ProcessMessages();
    view.results = Lines(Form1->Memo2);
    view.after = Rendering(*Form1).copy(Form1->ClientWidget()->geometry());
    view.sleeps = Fake().Sleeps.size();
    return view;
}

TEST_F(RunsPanelTest, TheMainWindowIsTheSameWithTheListFullOrEmpty) {
    const TMainView empty = WatchOneRun();
    // Seven more fill the list to eight. The run watched next is the ninth, so it also pushes one
    // out, and the row count stays at eight.
    for (int i = 0; i < 7; ++i)
        Form1->StartBtnClick(Form1->StartBtn);
    ASSERT_EQ(panel->Rows(), 8);
    const TMainView full = WatchOneRun();
    ASSERT_EQ(panel->Rows(), 8);
    EXPECT_EQ(full.results, empty.results);
    EXPECT_EQ(full.sleeps, empty.sleeps) << "the same pacing";
    // Two null images compare equal, so without this a figure that was never taken would pass the
    // next check.
    ASSERT_FALSE(empty.midRun.isNull());
    EXPECT_EQ(full.midRun, empty.midRun) << "the figure in the middle of the run";
    EXPECT_EQ(full.after, empty.after) << "the client area after the run";
}

TEST_F(RunsPanelTest, SaveAllRunsWritesEveryRunInOneLongCsv) {
    RunAt(" 1.00");
    RunAt(" 0.50");
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = dir.filePath(QStringLiteral("all.csv")).toStdString();
    Fake().SaveAnswer = path;
    ASSERT_TRUE(lab->Menu().SaveAllRuns->isEnabled());
    lab->Menu().SaveAllRuns->trigger();
    Application->ProcessMessages(); // the command runs from the event loop
    ASSERT_EQ(Fake().SaveRequests.size(), 1u);
    const std::string text = ReadFile(path);
    EXPECT_EQ(text.substr(0, text.find("\r\n")), "run," + CsvHeader());
    // One line per step of both runs, plus the header. A step that broke across lines or was left
    // out would change the count.
    const std::size_t rows = lab->History().Run(0).Record.Count() + lab->History().Run(1).Record.Count();
    EXPECT_EQ(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')), rows + 1);
    // The line break in front ties the run number to the start of a line, so that a longer number
    // ending in 1 can't match.
    EXPECT_NE(text.find("\r\n1,0,0,"), std::string::npos) << "run 1's first step";
    EXPECT_NE(text.find("\r\n2,0,0,"), std::string::npos) << "run 2's first step";
}

} // namespace

// The sweep window on the real main window: its table is the command line's for the same values,
// a bad value gives one message and no sweep, Cancel keeps the runs done, and closing the window
// or the program during a sweep ends it cleanly.

#include "LabFixture.h"

#include "lab/LabWindows.h"
#include "lab/SweepPlot.h"
#include "lab/SweepWindow.h"
#include "lab/core/MeasurementText.h"
#include "lab/sweep/core/SweepCommand.h"
#include "lab/sweep/core/SweepTable.h"
#include "tests/lab_ui/LabParts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <qcustomplot.h>

#include <chrono>
#include <cmath>
#include <sstream>
#include <thread>
#include <utility>

namespace {

// Opens the sweep window by its menu command and works it through its own controls, found by
// accessible name or caption. Run only starts the sweep, so a test has to wait with WaitForEnd
// before it reads the finished rows. The expected values come mostly from CommandCsv, which runs
// the command line's sweep in this process.
class SweepWindowTest : public LabTest {
protected:
    void SetUp() override {
        LabTest::SetUp();
        // A disabled QAction ignores trigger(), so the commands are brought up to date first.
        lab->UpdateCommands();
        lab->Menu().Sweep->trigger();
        Application->ProcessMessages();
        // A fatal failure in SetUp makes the test framework skip the test's body, so no test goes
        // on without the window.
        ASSERT_TRUE(lab->HasSweep());
    }

    TSweepWindow& Window() { return lab->Sweep(); }

    // The name must match the whole accessible name, and the widget type narrows the search. A
    // miss is recorded as a test failure and gives null.
    template <class Widget> Widget* Named(const char* name) {
        for (Widget* widget : Window().findChildren<Widget*>())
            if (widget->accessibleName() == QString::fromUtf8(name))
                return widget;
        ADD_FAILURE() << "no control named " << name;
        return nullptr;
    }
    void Enter(const char* field, const char* text) {
        Named<QLineEdit>(field)->setText(QString::fromUtf8(text));
    }
    void Choose(const char* combo, int index) { Named<QComboBox>(combo)->setCurrentIndex(index); }
    QPushButton* Button(const char* text) {
        // Captions are compared from their start with the & marks taken out, so "Save Sweep" also
        // finds a longer caption. text() returns a copy, so the button itself keeps its mark. The
        // first match wins.
        for (QPushButton* button : Window().findChildren<QPushButton*>())
            if (button->text().remove(QLatin1Char('&')).startsWith(QString::fromUtf8(text)))
                return button;
        ADD_FAILURE() << "no button " << text;
        return nullptr;
    }
    void Click(const char* text) {
        Button(text)->click();
        Application->ProcessMessages();
    }
    // The sweep runs on real threads: wait, bounded, for `done`.
    template <class Done> bool WaitFor(Done&& done) {
        // The condition is tested before the clock, so one that already holds returns at once. The
        // steady clock keeps the three minutes independent of changes to the system time.
        const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(3);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until)
                return false;
            // Processing events lets calls queued by other threads reach the window while the test
            // waits; the short sleep leaves the processor to the threads doing the runs.
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    bool WaitForEnd() {
        return WaitFor([this] { return !Window().Sweeping(); });
    }
    // A sweep of runs that never rest and take long, so that a cancel or a close meets it running.
    void StartLongSweep() {
        // Without damping the spring does not come to rest, so each run goes on to its limit. With
        // 400 runs and a limit of 1000000, the sweep is still busy when the test acts. Index 3 of
        // the parameter list is the mass.
        Form1->DampEdt->SetText("0");
        Choose("Parameter", 3);
        Enter("From", "10");
        Enter("To", "100");
        Enter("Number of runs", "400");
        Enter("Limit", "1000000");
        Click("Run");
        ASSERT_TRUE(Window().Sweeping());
    }
    // Adds "--csv -" so that the table arrives in the output stream as text. A status other than 0
    // is a failure that shows the command's error text, but the output is returned all the same.
    static std::string CommandCsv(const std::vector<std::string>& args) {
        std::ostringstream out, err;
        std::vector<std::string> all = args;
        all.insert(all.end(), {"--csv", "-"});
        EXPECT_EQ(SweepCommand(all, out, err), 0) << err.str();
        return out.str();
    }
};

TEST_F(SweepWindowTest, ViewSweepOpensTheWindowWithItsKey) {
    EXPECT_EQ(lab->Menu().Sweep->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R));
    EXPECT_TRUE(Window().isVisible());
    EXPECT_EQ(Window().windowTitle(), QStringLiteral("Sweep"));
    const std::vector<TLabWindow*> order = lab->Windows().InOrder();
    EXPECT_NE(std::find(order.begin(), order.end(), &Window()), order.end()) << "among the lab's windows";
}

TEST_F(SweepWindowTest, ASweepFromTheWindowIsTheCommandLinesSweep) {
    // The first two members name the same quantity twice, as an index in the window's list and as
    // the command line's key, so they must be changed together. A limitKind of 0 pairs with
    // --limit-periods and 1 with --limit-time.
    struct Case {
        int parameter;
        const char *key, *from, *to, *runs;
        bool log;
        int limitKind;
        const char* limit;
    } cases[] = {
        {3, "mass", "1", "20", "8", true, 0, "20"},
        {1, "damping", "0", "1", "6", false, 1, "300"},
        {5, "dt", "0.01", "1", "12", true, 0, "10"},
        {0, "v0", "-200", "200", "5", false, 0, "5"}, // thrown past the top edge as well
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        Choose("Parameter", c.parameter);
        Enter("From", c.from);
        Enter("To", c.to);
        Enter("Number of runs", c.runs);
        // One window serves all the cases and keeps its controls between them, so the box is set
        // both ways: the mass case checks it and the damping case after it has to clear it.
        Named<QCheckBox>("Logarithmic spacing")->setChecked(c.log);
        Choose("Limit in", c.limitKind);
        Enter("Limit", c.limit);
        Click("Run");
        ASSERT_TRUE(WaitForEnd());
        EXPECT_TRUE(Fake().Dialogs.empty());
        std::vector<std::string> args{"--vary", c.key,  "--from",
                                      c.from,   "--to", c.to,
                                      "--runs", c.runs, c.limitKind == 0 ? "--limit-periods" : "--limit-time",
                                      c.limit};
        if (c.log)
            args.push_back("--log");
        const std::string expected = CommandCsv(args);
        // Comparing the whole text covers the values, their order and the number of rows at once.
        EXPECT_EQ(SweepCsv(Window().Plan(), Window().Rows()), expected);

        // The table shows the same fields, the end reason's message included.
        const auto* table = Window().findChild<QTableWidget*>();
        ASSERT_EQ(table->rowCount(), static_cast<int>(Window().Rows().size()));
        // Only the start of the heading is compared, so it may go on after the key.
        EXPECT_EQ(table->horizontalHeaderItem(0)->text().toStdString().rfind(c.key, 0), 0u);
        for (int r = 0; r < table->rowCount(); ++r)
            EXPECT_EQ(table->item(r, 5)->text().toStdString(), EndReasonText(Window().Rows()[r].Run));

        // Save Sweep As writes the same text.
        Fake().SaveAnswer = dir.filePath(QStringLiteral("sweep.csv")).toStdString();
        // The cases share one path, so the file read back must have been replaced by this case's
        // text. The save requests pile up over the cases, which is why the last one is looked at.
        Click("Save Sweep");
        ASSERT_FALSE(Fake().SaveRequests.empty());
        EXPECT_EQ(Fake().SaveRequests.back().SuggestedName, std::string("wobblix-sweep-") + c.key + ".csv");
        QFile saved(dir.filePath(QStringLiteral("sweep.csv")));
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        EXPECT_EQ(saved.readAll().toStdString(), expected);
    }
}

TEST_F(SweepWindowTest, TheOtherValuesAreTheMainWindowsAsItsFieldsShowThem) {
    Paste(Form1->SpringEdt, "7.5");
    Paste(Form1->GravityEdt, "2");
    Paste(Form1->V0Edt, "-3");
    Paste(Form1->X0Edt, "4");
    Form1->ConstraintRgrp->SetItemIndex(1);
    Form1->TypeRgrp->SetItemIndex(PushPull);
    // Focus goes into the field first so that moving it to another one below counts as leaving it.
    Form1->TimeIncEdt->SetFocus();
    Paste(Form1->TimeIncEdt, "0.5");
    Form1->V0Edt->SetFocus(); // the field's exit rule
    Application->ProcessMessages();
    Choose("Parameter", 1);
    Enter("From", "0");
    Enter("To", "0.5");
    Enter("Number of runs", "4");
    Enter("Limit", "30");
    Click("Run");
    ASSERT_TRUE(WaitForEnd());
    EXPECT_TRUE(Fake().Dialogs.empty());
    // Each main window value set above has its --set twin here. The mass is left alone on both
    // sides, and damping needs no twin because it is the value being varied.
    EXPECT_EQ(SweepCsv(Window().Plan(), Window().Rows()), CommandCsv({"--vary",
                                                                      "damping",
                                                                      "--from",
                                                                      "0",
                                                                      "--to",
                                                                      "0.5",
                                                                      "--runs",
                                                                      "4",
                                                                      "--limit-periods",
                                                                      "30",
                                                                      "--set",
                                                                      "k=7.5",
                                                                      "--set",
                                                                      "gravity=2",
                                                                      "--set",
                                                                      "v0=-3",
                                                                      "--set",
                                                                      "x0=4",
                                                                      "--set",
                                                                      "start=displaced",
                                                                      "--set",
                                                                      "spring=push-pull",
                                                                      "--set",
                                                                      "dt=0.5"}));
}

TEST_F(SweepWindowTest, ThePlotShowsTheMeasuredPeriodBesideTheTheoryOnLogAxes) {
    Form1->DampEdt->SetText("0");
    Choose("Parameter", 3);
    Enter("From", "10");
    Enter("To", "100");
    Enter("Number of runs", "10");
    Named<QCheckBox>("Logarithmic spacing")->setChecked(true);
    Enter("Limit", "20");
    Click("Run");
    ASSERT_TRUE(WaitForEnd());
    const QCustomPlot* plot = Window().findChild<TSweepPlot*>()->Plot();
    ASSERT_EQ(plot->graphCount(), 4) << "three theory curves and the measured points";
    EXPECT_EQ(plot->xAxis->scaleType(), QCPAxis::stLogarithmic);
    EXPECT_EQ(plot->yAxis->scaleType(), QCPAxis::stLogarithmic);
    // The three theory curves take indexes 0 to 2, so the measured points are graph 3.
    const QCPGraph* measured = plot->graph(3);
    ASSERT_EQ(measured->dataCount(), 10);
    // The plot keeps its points sorted by key, and the masses rise from 10 to 100, so point i
    // belongs to row i. The period is checked for presence before it is read.
    for (int i = 0; i < 10; ++i) {
        const TRunMeasurement& run = Window().Rows()[static_cast<std::size_t>(i)].Run;
        ASSERT_TRUE(run.Period.has_value());
        EXPECT_EQ(measured->data()->at(i)->value, static_cast<double>(*run.Period));
        EXPECT_EQ(measured->data()->at(i)->key, Window().Rows()[static_cast<std::size_t>(i)].Value);
    }
    // The new choice leaves one graph of the four, so index 3 no longer exists and the pointer
    // taken above must not be used from here on.
    Window().findChild<TSweepPlot*>()->Choose(TSweepQuantity::EnergyDrift);
    EXPECT_EQ(plot->graphCount(), 1) << "no theory for the drift";
}

TEST_F(SweepWindowTest, EveryBadValueGivesOneMessageAndNoSweep) {
    struct Case {
        const char* field;
        const char* text;
        const char* message; // found in the box's text
    } cases[] = {
        {"From", "abc", "abc"},
        {"To", "", ""},
        {"Number of runs", "1", "The number of runs must be from 2 to 10000"},
        {"Number of runs", "10001", "The number of runs must be from 2 to 10000"},
        {"Number of runs", "2.5", "The number of runs must be from 2 to 10000"},
        {"Limit", "0", ""},
        {"Limit", "1e300", ""},
        {"From", "1e39", "Floating point overflow"},
    };
    // Each round first fills in good values and then overwrites one field, so a single bad text is
    // at work at a time. The run counts 1 and 10001 lie just outside the allowed 2 to 10000, and
    // 1e39 is a well-formed number beyond the largest Single, about 3.4e38.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + "=" + c.text);
        // The fake collects dialogs over the whole test, so they are cleared for the count of one
        // below to be this round's.
        Fake().Dialogs.clear();
        Choose("Parameter", 3);
        Enter("From", "1");
        Enter("To", "100");
        Enter("Number of runs", "5");
        Enter("Limit", "10");
        Enter(c.field, c.text);
        Click("Run");
        EXPECT_FALSE(Window().Sweeping());
        EXPECT_TRUE(Window().Rows().empty());
        ASSERT_EQ(Fake().Dialogs.size(), 1u);
        EXPECT_NE(Fake().Dialogs[0].Text.find(c.message), std::string::npos) << Fake().Dialogs[0].Text;
    }
}

TEST_F(SweepWindowTest, ABadMainWindowFieldGivesItsMessageAndNoSweep) {
    // Set past the field's change handler, which would report it at once.
    const TNotifyEvent change = std::exchange(Form1->SpringEdt->OnChange, nullptr);
    Form1->SpringEdt->SetText("-");
    // With the handler detached the text was set without a dialog, so the one counted below comes
    // from pressing Run.
    Form1->SpringEdt->OnChange = change;
    Enter("Number of runs", "3");
    Click("Run");
    EXPECT_FALSE(Window().Sweeping());
    EXPECT_TRUE(Window().Rows().empty());
    ASSERT_EQ(Fake().Dialogs.size(), 1u);
    EXPECT_NE(Fake().Dialogs[0].Text.find("'-' is not a valid floating point value"), std::string::npos)
        << Fake().Dialogs[0].Text;
}

TEST_F(SweepWindowTest, CancelKeepsTheRunsDone) {
    StartLongSweep();
    const QProgressBar* progress = Named<QProgressBar>("Runs done");
    // The second half ends the wait early if the sweep stops by itself, instead of using up the
    // full three minutes.
    ASSERT_TRUE(WaitFor([&] { return progress->value() >= 1 || !Window().Sweeping(); }));
    Click("Cancel");
    ASSERT_TRUE(WaitForEnd());
    const std::vector<TSweepRow>& rows = Window().Rows();
    ASSERT_FALSE(rows.empty());
    EXPECT_LT(rows.size(), 400u) << "cancelled before the end";
    // Each run kept is the whole run at its value, as a sweep of that value alone makes it.
    const TSweepRow& first = rows.front();
    // The same plan is run again for just the first row's value, and the two rows are compared as
    // CSV text. A run cut short by Cancel would differ here.
    const std::vector<TSweepRow> alone = RunSweep(Window().Plan(), {first.Value});
    EXPECT_EQ(SweepCsvRow(Window().Plan(), first), SweepCsvRow(Window().Plan(), alone[0]));
    // A run that was under way when Cancel came must be left out of the rows, not kept half done.
    for (const TSweepRow& row : rows)
        EXPECT_NE(row.Run.End, TEndReason::Cancelled);
    EXPECT_TRUE(Fake().Dialogs.empty());
    EXPECT_TRUE(Button("Save Sweep")->isEnabled());
}

TEST_F(SweepWindowTest, ClosingTheWindowDuringASweepEndsIt) {
    StartLongSweep();
    Window().close();
    // Checked before any events are processed, so close() itself must have ended the sweep.
    EXPECT_FALSE(Window().Sweeping()) << "cancelled and waited for";
    EXPECT_FALSE(Window().isVisible());
    Application->ProcessMessages();
    EXPECT_TRUE(Fake().Dialogs.empty());
}

TEST_F(SweepWindowTest, TheProgramEndingDuringASweepEndsIt) {
    StartLongSweep();
    // The sweep window is destroyed here, so Window() must not be called afterwards. Events are
    // processed once more so that anything still queued is delivered and a late dialog would be
    // caught.
    lab.reset(); // the windows go with the lab
    QCoreApplication::processEvents();
    EXPECT_TRUE(Fake().Dialogs.empty());
}

// A click on a measured point makes that run again, into the graph window beside the others.
TEST_F(SweepWindowTest, AClickOnAPointOpensItsRunInTheGraphWindow) {
    Form1->StartBtnClick(Form1->StartBtn); // a run of the window first
    Choose("Parameter", 3);
    Enter("From", "10");
    Enter("To", "40");
    Enter("Number of runs", "4");
    Enter("Limit", "20");
    Click("Run");
    ASSERT_TRUE(WaitForEnd());
    QCustomPlot* plot = Window().findChild<TSweepPlot*>()->Plot();
    // Drawing brings the plot's layout up to date, which the conversion from coordinates to pixels
    // below depends on.
    plot->replot();
    const QCPGraph* measured = plot->graph(plot->graphCount() - 1);
    ASSERT_EQ(measured->dataCount(), 4);
    // Row 2 is the third of the masses 10, 20, 30 and 40, hence the "m 30; " expected at the end.
    // It is copied, so the comparison does not depend on the window's rows staying as they are.
    const TSweepRow row = Window().Rows()[2];
    const QPoint at(static_cast<int>(std::lround(plot->xAxis->coordToPixel(measured->data()->at(2)->key))),
                    static_cast<int>(std::lround(plot->yAxis->coordToPixel(measured->data()->at(2)->value))));
    QTest::mouseClick(plot, Qt::LeftButton, Qt::NoModifier, at);
    Application->ProcessMessages();
    // One run from the main window and one from the click make two, and the clicked one is
    // current.
    ASSERT_EQ(lab->History().Size(), 2u);
    const TRunRecord& record = lab->History().Current();
    EXPECT_EQ(record.Parameters().Mass, row.Value);
    // Exact equality is meant: the run made again must end at the very position the sweep
    // recorded.
    EXPECT_EQ(record.Last().Pos, row.Run.Last.Pos) << "the sweep's own run";
    ASSERT_TRUE(lab->HasGraph());
    ASSERT_TRUE(row.Run.Period.has_value());
    EXPECT_TRUE(labparts::Find<QLabel>(lab->Graph(), QStringLiteral("runMeasured0"))
                    .text()
                    .startsWith(QString::fromStdString("period " + FixedText(*row.Run.Period, 3) + " s")));
    EXPECT_TRUE(
        labparts::Find<QLabel>(lab->Graph(), QStringLiteral("runParameters0")).text().startsWith("m 30; "));
}

} // namespace

// The lab during runs: the record against the results table, the main window unchanged by the
// graph window, the graph following a run that is never drawn, and Quit in the middle of a run.

#include "LabFixture.h"
#include "tests/lab_ui/LabPlotParts.h"

#include <QApplication>
#include <QImage>
#include <QTimer>
#include <QtTest/QTest>

#include <cstdlib>
#include <iostream>

#include <unistd.h>

namespace {

// Rows are written at step 0, at drawn frames and at the end: each is the recorded step's Singles.
TEST_F(LabTest, RecordEqualsTheResultsTableWhereBothHaveARow) {
    struct Case {
        const char* name;
        const char* timeInc;
        Integer springType;
        std::int64_t stopAt; // virtual ms; the pull-only spring never comes to rest
    };
    const Case cases[] = {
        {"push/pull at 1.0 to rest", " 1.00", 1, 0},
        {"pull only at 0.5, stopped", " 0.50", 0, 60000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Form1->TimeIncEdt->SetFocus();
        Paste(Form1->TimeIncEdt, c.timeInc);
        Form1->V0Edt->SetFocus();
        Form1->TypeRgrp->SetItemIndex(c.springType);
        if (c.stopAt > 0)
            After(c.stopAt, [] { Form1->StopBtnClick(Form1->StopBtn); });
        Form1->StartBtnClick(Form1->StartBtn);
        const TRunRecord& record = lab->History().Current();
        const std::vector<std::string> lines = Lines(Form1->Memo2);
        ASSERT_GE(lines.size(), 3u);
        ASSERT_LT(lines.size(), static_cast<std::size_t>(MaxResultLines)) << "the whole run is in the list";
        ASSERT_EQ(record.Stride(), 1);
        auto row = [&record](std::size_t i) {
            const TRunEntry& e = record[i];
            return ResultRow(e.Time, e.Accel, e.Vel, record.DisplacementAt(i));
        };
        std::vector<std::string> rows = {lines[0], row(0)};
        for (std::size_t i = 1; i < record.Count(); ++i)
            if (record[i].Drawn)
                rows.push_back(row(i));
        rows.push_back("*End* " + row(record.Count() - 1));
        EXPECT_EQ(rows, lines);
    }
}

// What the main window shows of one run, the figure in the middle of it included.
struct TMainView {
    std::vector<std::string> results;
    std::vector<std::string> memo3;
    QImage midRun;
    QImage after;
    std::size_t sleeps = 0;
};

TMainView WatchOneRun(TLab& lab, bool withGraph) {
    TMainView view;
    if (withGraph) {
        lab.ShowGraph();
        Application->ProcessMessages();
    }
    Fake().Sleeps.clear();
    const std::int64_t start = Fake().Now();
    Fake().ScheduleAt(start + 9000, [&view] { view.midRun = Rendering(*Form1->Spring->Image); });
    Form1->StartBtnClick(Form1->StartBtn);
    QApplication::setActiveWindow(Form1->Widget()); // the window looks as it does when it is active
    Application->ProcessMessages();
    view.results = Lines(Form1->Memo2);
    view.memo3 = Lines(Form1->Memo3);
    view.after = Rendering(*Form1).copy(Form1->ClientWidget()->geometry());
    view.sleeps = Fake().Sleeps.size();
    return view;
}

TEST_F(LabTest, MainWindowTheSameWithTheGraphWindowOpenOrClosed) {
    const TMainView closed = WatchOneRun(*lab, false);
    lab.reset();
    Application->Reset();
    Form1 = nullptr;
    SetUp(); // the same window afresh, the clock going on
    const TMainView open = WatchOneRun(*lab, true);
    ASSERT_TRUE(lab->HasGraph());
    EXPECT_GT(labparts::TracePoints(lab->Graph(), 0), 100);
    EXPECT_EQ(open.results, closed.results);
    EXPECT_EQ(open.memo3, closed.memo3);
    EXPECT_EQ(open.sleeps, closed.sleeps) << "the same pacing";
    ASSERT_FALSE(closed.midRun.isNull());
    EXPECT_EQ(open.midRun, closed.midRun) << "the figure in the middle of the run";
    EXPECT_EQ(open.after, closed.after) << "the client area after the run";
}

// Initial velocity 0.3 from rest, no damping: no step is ever drawn, the run never rests.
TEST_F(LabTest, AnUndrawnRunStillMovesTheGraph) {
    Form1->ConstraintRgrp->SetItemIndex(1);
    Paste(Form1->X0Edt, "0");
    Paste(Form1->V0Edt, "0.3");
    Paste(Form1->DampEdt, "0");
    lab->ShowGraph();
    // Undrawn steps take no sleep; here every ten of them take a virtual millisecond.
    Form1->Spring->RunListeners().Add(TRunListener{nullptr,
                                                   [](const TRunStep& step) {
                                                       if (step.Index % 10 == 0)
                                                           Fake().Sleep(1);
                                                   },
                                                   nullptr});
    double first = -1, second = -1;
    bool drawn = false;
    const std::int64_t start = Fake().Now();
    Fake().ScheduleAt(start + 3000, [&] { first = labparts::NewestTime(lab->Graph()); });
    Fake().ScheduleAt(start + 4000, [&] {
        second = labparts::NewestTime(lab->Graph());
        Form1->StopBtnClick(Form1->StopBtn);
    });
    Form1->Spring->RunListeners().Add(
        TRunListener{nullptr, [&drawn](const TRunStep& step) { drawn |= step.Drawn; }, nullptr});
    Form1->StartBtnClick(Form1->StartBtn);
    EXPECT_FALSE(drawn);
    EXPECT_GT(first, 0);
    EXPECT_GT(second, first) << "the newest time moved on between the two looks";
    // At least every 100 ms of the second between: a hundred steps of one second each and more.
    EXPECT_GE(second - first, 90.0);
}

TEST_F(LabTest, AfterTheRunTheGraphShowsAllOfItAndItsMeasurements) {
    lab->ShowGraph();
    Form1->StartBtnClick(Form1->StartBtn);
    const TRunRecord& record = lab->History().Current();
    TGraphWindow& graph = lab->Graph();
    EXPECT_EQ(labparts::NewestTime(graph), static_cast<double>(record.StepTimeAt(record.Count() - 1)));
    for (int trace = 0; trace < TGraphWindow::Traces; ++trace)
        EXPECT_EQ(labparts::TracePoints(graph, trace), static_cast<int>(record.Count())) << trace;
    const std::string text = labparts::MeasurementText(graph).toStdString();
    EXPECT_NE(text.find("Undamped period (main window): 10.883 s"), std::string::npos) << text;
    EXPECT_NE(text.find("Measured period: "), std::string::npos) << text;
    EXPECT_EQ(text.find("needs two"), std::string::npos) << text;

    // The next run keeps this one as the previous run.
    Form1->StartBtnClick(Form1->StartBtn);
    EXPECT_TRUE(lab->History().HasPrevious());
}

// Ctrl+Q in the middle of a run: the run writes its end row, the message loop ends, and the
// program ends with status 0. In a child process, since the loop ends only once.
// Types the key into the main window once it is active, as a user would.
void TypeWhenActive(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QTimer::singleShot(1, QCoreApplication::instance(), [key, modifiers] {
        QWidget* focus = QApplication::focusWidget();
        if (!Form1->Widget()->isActiveWindow() || focus == nullptr)
            return TypeWhenActive(key, modifiers);
        QTest::keyClick(focus, key, modifiers);
    });
}

void QuitMidRun() {
    alarm(120);              // a child that never ends fails the test instead of hanging it
    ScopedFakeServices fake; // the child runs no test listeners
    Application->CreateForm(Form1);
    const std::unique_ptr<TLab> attached = AttachLab(*Form1);
    TLab& lab = *attached;
    TypeWhenActive(Qt::Key_F5, Qt::NoModifier);
    fake->ScheduleAt(fake->Now() + 4000, [] { TypeWhenActive(Qt::Key_Q, Qt::ControlModifier); });
    Application->Run();
    const std::vector<std::string> lines = Lines(Form1->Memo2);
    std::cerr << "runs " << lab.History().Current().Steps() << " steps; last row: " << lines.back()
              << std::endl;
    std::exit(Application->Terminated() ? 0 : 3);
}

TEST_F(LabTest, QuitInTheMiddleOfARunEndsTheProgramAfterTheEndRow) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    lab.reset();
    Application->Reset();
    Form1 = nullptr;
    EXPECT_EXIT(QuitMidRun(), testing::ExitedWithCode(0), "runs [0-9]{1,2} steps; last row: \\*End\\* ");
}

} // namespace

/*
 * Drives saving, opening, the recent list, dropping and the command line's setup through the
 * fixture's commands, then checks the form's fields, the files written and the dialogs recorded by
 * the fake. Tests that need a setup file write one into the scratch folder, usually the start-up
 * setup with a single line changed, so that one field shows whether it was opened. Where work is
 * queued, the test processes the application's messages before it looks at the result.
 */
#include "tests/lab_ui/SetupFixture.h"
#include "tests/setup/SetupTexts.h"

#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QUrl>

#include "lab/GraphWindow.h"

namespace {

TEST_F(SetupTest, SaveSetupAsWritesTheWindowsValuesAsTheShortestDecimals) {
    Form1->V0Edt->SetText("-0.10");
    Form1->X0Edt->SetText("2.50000");
    Form1->TypeRgrp->SetItemIndex(0);
    Form1->TimeScaleGrp->SetItemIndex(0);
    Form1->Displaybox->SetChecked(false);
    Fake().SaveAnswer = PathOf("mine"); // no suffix: the setup's is added
    ASSERT_TRUE(setups->SaveAs());
    ASSERT_EQ(Fake().SaveRequests.size(), 1u);
    EXPECT_EQ(Fake().SaveRequests[0].Caption, "Save Setup As");
    EXPECT_EQ(Fake().SaveRequests[0].SuggestedName, "setup.wobblix");
    const std::string text = Read(PathOf("mine.wobblix"));
    // The two spaces and the # after each value mark where it ends: "-0.10" has to come out as
    // -0.1 and "2.50000" as 2.5, and a trailing zero would break the match. Damping, k, mass and
    // the others not set above are expected at their start-up values.
    for (const char* line : {"format = 1\n", "v0 = -0.1  #", "damping = 0.05  #", "k = 5  #", "mass = 15  #",
                             "gravity = 9.81  #", "dt = 1  #", "x0 = 2.5  #", "start = \"displaced\"  #",
                             "spring = \"pull\"  #", "scale = 1  #", "detail = false  #"})
        EXPECT_NE(text.find(line), std::string::npos) << line << " in\n" << text;
    EXPECT_EQ(setups->Recent().Files(), (std::vector<std::string>{PathOf("mine.wobblix")}));
}

TEST_F(SetupTest, AFieldThatIsNoNumberGivesItsMessageAndNoFile) {
    Form1->MassEdt->SetText("-");
    Fake().SaveAnswer = PathOf("never.wobblix");
    setups->SaveAction()->trigger();
    Application->ProcessMessages();
    EXPECT_EQ(DialogTexts(), (std::vector<std::string>{"'-' is not a valid floating point value."}));
    EXPECT_TRUE(Fake().SaveRequests.empty());
    EXPECT_FALSE(std::filesystem::exists(PathOf("never.wobblix")));
}

TEST_F(SetupTest, AFailedSaveNamesTheFileAndLeavesNothing) {
    const std::string path = PathOf("no/such/folder/a.wobblix");
    EXPECT_FALSE(setups->Save(path));
    ASSERT_EQ(Fake().Dialogs.size(), 1u);
    // A result of 0 from rfind with start 0 means the text begins with this sentence; whatever
    // follows the path is left open.
    EXPECT_EQ(Fake().Dialogs[0].Text.rfind("The setup could not be saved to \"" + path + "\"", 0), 0u)
        << Fake().Dialogs[0].Text;
    EXPECT_TRUE(setups->Recent().Files().empty());
}

TEST_F(SetupTest, SaveSetupWorksDuringARun) {
    const std::string path = PathOf("during.wobblix");
    bool saved = false;
    // The checks come straight after the click on Start, so the save has to happen inside this
    // callback, which also presses Stop to end the run.
    After(3000, [&] {
        saved = setups->Save(path);
        Click(*Form1->StopBtn);
    });
    Click(*Form1->StartBtn);
    EXPECT_TRUE(saved);
    EXPECT_NE(Read(path).find("mass = 15  #"), std::string::npos);
}

TEST_F(SetupTest, OpenRecentKeepsTheLastEightNewestFirst) {
    std::vector<std::string> paths;
    // Nine files go through a list of eight, so file 0 drops out. Opening file 4 again then moves
    // it from the middle to the front, giving 4, 8, 7, 6, 5, 3, 2, 1.
    for (int i = 0; i < 9; ++i) {
        std::string name = std::to_string(i);
        name += ".wobblix";
        paths.push_back(Write(name, StartUpSetup()));
        ASSERT_TRUE(setups->Open(paths.back()));
    }
    ASSERT_TRUE(setups->Open(paths[4])); // again: to the front, once
    const std::vector<std::string> expected{paths[4], paths[8], paths[7], paths[6],
                                            paths[5], paths[3], paths[2], paths[1]};
    EXPECT_EQ(setups->Recent().Files(), expected);
    // The list outlives the window: a new one reads the same settings file.
    Restart('.');
    EXPECT_EQ(setups->Recent().Files(), expected);
    // The menu is not popped up here, so the signal that precedes showing it is sent by hand
    // before its entries are read.
    emit setups->RecentMenu()->aboutToShow();
    const QList<QAction*> entries = setups->RecentMenu()->actions();
    ASSERT_EQ(entries.size(), 8);
    EXPECT_EQ(entries[0]->text().toStdString(), "&1 " + paths[4]);
}

TEST_F(SetupTest, ARecentEntryWhoseFileHasGoneIsRemovedWithAMessage) {
    const std::string kept = Write("kept.wobblix", StartUpSetup());
    const std::string gone = Write("gone.wobblix", WithLine("k", "k = 6"));
    ASSERT_TRUE(setups->Open(kept));
    ASSERT_TRUE(setups->Open(gone));
    std::filesystem::remove(gone);
    // The 7 is in neither file (they hold 5 and 6), so it shows whether a setup was applied: it
    // must survive the failed open and give way to 5.0 when the kept one opens.
    Form1->SpringEdt->SetText("7");
    emit setups->RecentMenu()->aboutToShow();
    setups->RecentMenu()->actions().front()->trigger(); // the newest: the one that has gone
    Application->ProcessMessages();
    EXPECT_EQ(DialogTexts(),
              (std::vector<std::string>{"The setup " + gone +
                                        " is no longer there; it was removed from File > Open Recent."}));
    EXPECT_EQ(setups->Recent().Files(), (std::vector<std::string>{kept}));
    EXPECT_EQ(Form1->SpringEdt->Text(), "7");
    setups->RecentMenu()->actions().front()->trigger();
    Application->ProcessMessages();
    EXPECT_EQ(Form1->SpringEdt->Text(), "5.0");
}

// A drop of one local file, as the desktop delivers it.
void DropFile(QWidget* target, const std::string& path) {
    // The events hold only a pointer to the data, so it must outlive both; sendEvent returns after
    // delivery, which makes a local enough. A target that does not accept the enter event gets no
    // drop.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(path))});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    if (!enter.isAccepted())
        return;
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    Application->ProcessMessages();
}

TEST_F(SetupTest, ASetupDroppedOnALabWindowOpensAndTheMainWindowTakesNone) {
    const std::string path = Write("drop.wobblix", WithLine("k", "k = 6.5"));
    lab->ShowGraph();
    Application->ProcessMessages();
    QWidget* graph = &lab->Graph();
    EXPECT_TRUE(graph->acceptDrops());
    EXPECT_FALSE(Form1->Widget()->window()->acceptDrops());
    DropFile(Form1->Widget()->window(), path);
    EXPECT_EQ(Form1->SpringEdt->Text(), "5.0");
    DropFile(graph, path);
    EXPECT_EQ(Form1->SpringEdt->Text(), "6.5");
}

TEST_F(SetupTest, TheCommandLinesSetupOpensOnceTheWindowIsShown) {
    // Opening is put off until messages are processed: the mass is still 15.0 right after the call
    // and 2.5 afterwards.
    setups->OpenWhenShown(Write("start.wobblix", WithLine("mass", "mass = 2.5")));
    EXPECT_EQ(Form1->MassEdt->Text(), "15.0");
    Application->ProcessMessages();
    EXPECT_EQ(Form1->MassEdt->Text(), "2.5");
}

} // namespace

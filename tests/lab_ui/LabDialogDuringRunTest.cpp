// The lab's dialogs in the middle of things: a file dialog or a message box opened during a run
// pauses it through the pause gate for as long as it is open (and says so), and the run goes on
// afterwards as the same run; a close asked for during a save waits until the save's error box
// has been answered, and then still ends the program.

#include "LabFixture.h"
#include "SaveFiles.h"
#include "lab/core/ResultsCsv.h"
#include "spring/Spring.h"

#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

class LabDialogDuringRunTest : public LabTest {
protected:
    void SetUp() override {
        LabTest::SetUp();
        ASSERT_TRUE(dir_.isValid());
        lab->ShowGraph(); // Export Graph is offered once the graph window shows
        Application->ProcessMessages();
        Fake().Dialogs.clear();
    }

    // A new window and lab, as at a new start of the program.
    void Restart() {
        TearDown();
        SetUp();
    }

    std::string PathIn(const char* name) const {
        return dir_.filePath(QString::fromUtf8(name)).toStdString();
    }

    // The start-up values: push/pull at time increment 1, at rest after 247 steps.
    void Start() { Form1->StartBtnClick(Form1->StartBtn); }

    void Trigger(QAction* action) {
        lab->UpdateCommands(); // as a key or the menu's opening does
        action->trigger();
    }

    std::string Csv() const {
        std::string csv;
        WriteCsv(lab->History().Current(), [&csv](std::string_view piece) {
            csv += piece;
            return true;
        });
        return csv;
    }

    // What a dialog sees of the run while it is open.
    struct Seen {
        bool Gate = false;  // the spring's pause gate
        bool Check = false; // the menu's check
        bool Title = false; // the graph window's title
        bool operator==(const Seen&) const = default;
    };
    Seen Now() const {
        return Seen{Form1->Spring->Paused(), lab->Menu().Pause->isChecked(),
                    lab->Graph().windowTitle().endsWith(QStringLiteral(" - Paused"))};
    }

    QTemporaryDir dir_;
};

TEST_F(LabDialogDuringRunTest, ADialogDuringARunPausesItAndTheRunIsTheSame) {
    Start();
    const std::vector<std::string> uninterrupted = Lines(Form1->Memo2);
    const std::string csv = Csv();
    ASSERT_EQ(lab->History().Current().Count(), 248u);

    struct Case {
        const char* name;
        QAction* TLabMenu::*command;
        bool pausedBefore; // by F6, before the dialog opens
    };
    const Case cases[] = {
        {"Export Graph", &TLabMenu::ExportGraph, false},
        {"Export Graph while paused", &TLabMenu::ExportGraph, true},
        {"Keyboard Shortcuts", &TLabMenu::Shortcuts, false},
        {"Save Results As while paused", &TLabMenu::SaveResults, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fake().SaveAnswer = PathIn("during.svg");
        std::vector<Seen> inDialog;
        Fake().OnSaveDialog = [&](const TSaveRequest&) { inDialog.push_back(Now()); };
        Fake().OnDialog = [&](const TDialog&) { inDialog.push_back(Now()); };
        Seen afterDialog;
        if (c.pausedBefore)
            After(1500, [] { Type(Qt::Key_F6); });
        After(2000, [&] { Trigger(lab->Menu().*(c.command)); });
        After(3000, [&] {
            afterDialog = Now();
            if (c.pausedBefore)
                Type(Qt::Key_F6);
        });
        Start();

        EXPECT_EQ(inDialog, std::vector<Seen>({Seen{true, true, true}})) << "paused, and shown paused";
        EXPECT_EQ(afterDialog, (Seen{c.pausedBefore, c.pausedBefore, c.pausedBefore}))
            << "resumed only when it was not paused before";
        EXPECT_EQ(Lines(Form1->Memo2), uninterrupted);
        EXPECT_EQ(Csv(), csv);
        EXPECT_FALSE(Now().Check);
        Fake().OnSaveDialog = nullptr;
        Fake().OnDialog = nullptr;
        Fake().Dialogs.clear();
    }
    EXPECT_FALSE(ReadFile(PathIn("during.svg")).empty()) << "the dialogs did their work";
}

TEST_F(LabDialogDuringRunTest, ACloseDuringASaveWaitsForItsErrorBoxAndThenEndsTheProgram) {
    struct Case {
        const char* name;
        QAction* TLabMenu::*command;
        const char* file;
        const char* box;
    };
    const Case cases[] = {
        {"Save Results As", &TLabMenu::SaveResults, "run.csv", "The results could not be saved to"},
        {"Export Graph", &TLabMenu::ExportGraph, "graph.png", "The graph could not be exported to"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(); // a run to save
        const std::string path = PathIn(c.file);
        ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0) << "a name the save refuses";
        Fake().SaveAnswer = path;
        // The user asks the window to close while the file dialog is open.
        Fake().OnSaveDialog = [](const TSaveRequest&) { Form1->Widget()->close(); };
        bool openWithTheBox = false;
        Fake().OnDialog = [&](const TDialog&) {
            Application->ProcessMessages(); // as the box's own loop does
            openWithTheBox = !Application->Terminated() && Form1->Widget()->isVisible();
        };
        Trigger(lab->Menu().*(c.command));
        Application->ProcessMessages(); // the command
        Application->ProcessMessages(); // the close it held back, queued at its end

        // Export Graph asks for a PNG's size first (answered with its first choice, the screen's).
        ASSERT_EQ(Fake().Dialogs.size(), c.command == &TLabMenu::ExportGraph ? 2u : 1u);
        EXPECT_EQ(Fake().Dialogs.back().Icon, TDialogIcon::Error);
        EXPECT_EQ(Fake().Dialogs.back().Text,
                  std::string(c.box) + " \"" + path + "\": it is a named pipe, not a regular file.");
        EXPECT_TRUE(openWithTheBox) << "the program still runs while the box is open";
        EXPECT_TRUE(Application->Terminated()) << "and ends once it has been answered";
        EXPECT_FALSE(Form1->Widget()->isVisible());

        Fake().OnSaveDialog = nullptr;
        Fake().OnDialog = nullptr;
        Fake().Dialogs.clear();
        Restart();
    }
}

} // namespace

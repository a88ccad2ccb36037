// Pause, Step and Save Results As from the menu's keys during and after runs of the real main
// window: the paused run is the same run, the file holds every step, and a failed save leaves the
// file that was there and the run as they were.

#include "LabFixture.h"
#include "lab/SaveResults.h"
#include "lab/core/ResultsCsv.h"
#include "tests/lab/Stepper.h"

#include <QTemporaryDir>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <charconv>
#include <csignal>
#include <fstream>
#include <iterator>
#include <sstream>

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

std::vector<std::string> Split(const std::string& text, const std::string& separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find(separator, start)) != std::string::npos;
         start = at + separator.size())
        parts.push_back(text.substr(start, at - start));
    parts.push_back(text.substr(start));
    return parts;
}

template <class T> T Parse(const std::string& field) {
    T value{};
    std::from_chars(field.data(), field.data() + field.size(), value);
    return value;
}

std::vector<TRunEntry> Entries(const TRunRecord& record) {
    std::vector<TRunEntry> entries;
    for (std::size_t i = 0; i < record.Count(); ++i)
        entries.push_back(record[i]);
    return entries;
}

bool SameEntries(const std::vector<TRunEntry>& a, const std::vector<TRunEntry>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const TRunEntry& x, const TRunEntry& y) {
        return x.Time == y.Time && x.Pos == y.Pos && x.Vel == y.Vel && x.Accel == y.Accel &&
               x.Drawn == y.Drawn;
    });
}

class LabPauseSaveTest : public LabTest {
protected:
    void SetUp() override {
        LabTest::SetUp();
        ASSERT_TRUE(dir_.isValid());
    }

    std::string PathIn(const char* name) const {
        return dir_.filePath(QString::fromUtf8(name)).toStdString();
    }

    // The start-up values: push/pull at time increment 1, at rest after 247 steps.
    void Start() { Form1->StartBtnClick(Form1->StartBtn); }

    bool Paused() const { return lab->Menu().Pause->isChecked(); }

    QTemporaryDir dir_;
};

TEST_F(LabPauseSaveTest, PausedAndSteppedFromTheKeysTheRunIsTheSame) {
    Start();
    const std::vector<std::string> uninterrupted = Lines(Form1->Memo2);
    const std::vector<TRunEntry> record = Entries(lab->History().Current());
    ASSERT_EQ(record.size(), 248u);
    lab->Graph(); // made, not shown: the main window keeps the keys

    std::size_t pausedLines = 0;
    std::vector<std::size_t> linesPerStep;
    After(1500, [] { Type(Qt::Key_F6); });
    After(2500, [&] {
        lab->UpdateCommands();
        EXPECT_TRUE(Paused());
        EXPECT_TRUE(lab->Menu().Step->isEnabled());
        EXPECT_TRUE(lab->Menu().SaveResults->isEnabled()) << "saving is offered while paused";
        EXPECT_TRUE(lab->Graph().windowTitle().endsWith(QStringLiteral(" - Paused")));
        EXPECT_FALSE(Form1->Panel2->Enabled()) << "the parameters stay locked";
        EXPECT_EQ(Form1->Cursor(), crHourGlass);
        pausedLines = Lines(Form1->Memo2).size();
        Type(Qt::Key_F7);
    });
    After(3500, [&] {
        linesPerStep.push_back(Lines(Form1->Memo2).size());
        Type(Qt::Key_F7);
    });
    After(4500, [&] {
        linesPerStep.push_back(Lines(Form1->Memo2).size());
        Type(Qt::Key_Pause); // the other key of Pause / Resume
    });
    After(5000, [&] {
        lab->UpdateCommands();
        EXPECT_FALSE(Paused());
        EXPECT_FALSE(lab->Menu().Step->isEnabled());
        EXPECT_FALSE(lab->Menu().SaveResults->isEnabled()) << "not while the run goes on";
    });
    const unsigned waitsBefore = Fake().Waits;
    Start();
    EXPECT_EQ(Fake().Waits - waitsBefore, 3u) << "two steps and the resume";
    EXPECT_EQ(pausedLines, 2u + 4u) << "header, first row and the four frames up to the pause";
    EXPECT_EQ(linesPerStep, (std::vector<std::size_t>{pausedLines + 1, pausedLines + 2}));
    EXPECT_EQ(Lines(Form1->Memo2), uninterrupted);
    EXPECT_TRUE(SameEntries(Entries(lab->History().Current()), record));
    EXPECT_FALSE(lab->Graph().windowTitle().contains(QStringLiteral("Paused")));
    lab->UpdateCommands();
    EXPECT_FALSE(lab->Menu().Pause->isEnabled());
    ExpectIdleLook();
}

TEST_F(LabPauseSaveTest, PauseAndStepAreOnlyForARun) {
    lab->UpdateCommands();
    EXPECT_FALSE(lab->Menu().Pause->isEnabled());
    EXPECT_FALSE(lab->Menu().Step->isEnabled());
    EXPECT_FALSE(lab->Menu().SaveResults->isEnabled()) << "nothing to save before the first run";
    Form1->V0Edt->SetFocus();
    Type(Qt::Key_F6);
    Type(Qt::Key_F7);
    Application->ProcessMessages();
    EXPECT_FALSE(Form1->Spring->Paused());
    EXPECT_FALSE(Paused());
}

TEST_F(LabPauseSaveTest, StopWhilePausedEndsTheRunWithItsEndRow) {
    After(1500, [] { Type(Qt::Key_F6); });
    After(3000, [] { Type(Qt::Key_Escape); });
    Start();
    const std::vector<std::string> lines = Lines(Form1->Memo2);
    ASSERT_EQ(lines.size(), 2u + 4u + 1u);
    EXPECT_EQ(lines.back(), "*End* " + lines[lines.size() - 2]);
    EXPECT_FALSE(Paused());
    ExpectIdleLook();
}

TEST_F(LabPauseSaveTest, SavedAfterARunTheFileHoldsEveryStepAndTheListsNumbers) {
    Start();
    Fake().SaveAnswer = PathIn("run.csv");
    Form1->StartBtn->SetFocus();
    Type(Qt::Key_S, Qt::ControlModifier);
    Application->ProcessMessages();
    ASSERT_EQ(Fake().SaveRequests.size(), 1u);
    EXPECT_EQ(Fake().SaveRequests[0].SuggestedName, "wobblix-k5-m15-d0.05-dt1.csv");
    EXPECT_TRUE(Fake().Dialogs.empty());

    const std::vector<std::string> csv = Split(ReadFile(PathIn("run.csv")), "\r\n");
    const TRunRecord& record = lab->History().Current();
    ASSERT_EQ(csv.size(), record.Count() + 2) << "header, every step, and the empty rest after the last CRLF";
    EXPECT_EQ(csv.back(), "");
    // The list's rows are the first row and the drawn frames: the file's numbers at its precision.
    const std::vector<std::string> list = Lines(Form1->Memo2);
    std::vector<std::string> rows = {list[0]};
    std::string last;
    for (std::size_t i = 1; i + 1 < csv.size(); ++i) {
        const std::vector<std::string> f = Split(csv[i], ",");
        ASSERT_EQ(f.size(), 8u);
        EXPECT_EQ(Parse<long long>(f[0]), static_cast<long long>(i - 1));
        last =
            ResultRow(Parse<float>(f[1]), Parse<float>(f[6]), Parse<float>(f[5]), Parse<long double>(f[4]));
        if (i == 1 || f[7] == "1")
            rows.push_back(last);
    }
    rows.push_back("*End* " + last);
    EXPECT_EQ(rows, list);
}

TEST_F(LabPauseSaveTest, CancelWritesNothing) {
    Start();
    Fake().SaveAnswer.clear();
    lab->UpdateCommands(); // as a key or the menu's opening does
    lab->Menu().SaveResults->trigger();
    Application->ProcessMessages();
    EXPECT_EQ(Fake().SaveRequests.size(), 1u);
    EXPECT_TRUE(QDir(dir_.path()).isEmpty());
    EXPECT_TRUE(Fake().Dialogs.empty());
}

TEST_F(LabPauseSaveTest, WhilePausedTheStepsSoFarAreSaved) {
    Fake().SaveAnswer = PathIn("paused.csv");
    After(1500, [] { Type(Qt::Key_F6); });
    After(2000, [] { Type(Qt::Key_S, Qt::ControlModifier); });
    After(2500, [] { Type(Qt::Key_F6); });
    Start();
    const std::vector<std::string> csv = Split(ReadFile(PathIn("paused.csv")), "\r\n");
    EXPECT_EQ(csv.size(), 1u + 5u + 1u) << "header, step 0 and the four steps up to the pause";
    EXPECT_EQ(lab->History().Current().Count(), 248u) << "and the run went on to its end";
}

// A place no user can write, and a disk that fills: one box each naming the file, the file
// that was there untouched, and the run still there to be saved elsewhere.
TEST_F(LabPauseSaveTest, AFailedSaveShowsOneBoxAndLeavesTheOldFileAndTheRun) {
    Start();
    const TRunRecord& record = lab->History().Current();

    // Beneath a plain file, in a folder of its own: no user can make a file there.
    const QTemporaryDir elsewhere;
    const std::string plain = elsewhere.filePath(QStringLiteral("plain")).toStdString();
    const std::string plainBefore = "a file, not a folder\n";
    WriteFile(plain, plainBefore);
    const std::string beneath = plain + "/version";
    Fake().SaveAnswer = beneath;
    lab->UpdateCommands(); // as a key or the menu's opening does
    lab->Menu().SaveResults->trigger();
    Application->ProcessMessages();
    ASSERT_EQ(Fake().Dialogs.size(), 1u);
    EXPECT_NE(Fake().Dialogs[0].Text.find("\"" + beneath + "\": Not a directory."), std::string::npos)
        << Fake().Dialogs[0].Text;
    EXPECT_EQ(Fake().Dialogs[0].Icon, TDialogIcon::Error);
    EXPECT_EQ(ReadFile(plain), plainBefore);

    // The full disk: a file-size limit far below the file, in a child so no other file meets it.
    const std::string full = PathIn("full.csv");
    const std::string old = "the file that was here\n";
    WriteFile(full, old);
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN); // the write fails with EFBIG instead of ending the process
        const rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        Fake().Dialogs.clear();
        const bool saved = SaveResults(record, full);
        const bool named =
            Fake().Dialogs.size() == 1 && Fake().Dialogs[0].Text.find(full) != std::string::npos;
        _exit(saved ? 1 : named ? 0 : 2);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: saved despite the limit, 2: not one box naming the file";
    EXPECT_EQ(ReadFile(full), old);
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList{QStringLiteral("full.csv")})
        << "no half-written file left beside it";

    Fake().SaveAnswer = PathIn("after.csv");
    lab->UpdateCommands(); // as a key or the menu's opening does
    lab->Menu().SaveResults->trigger();
    Application->ProcessMessages();
    EXPECT_EQ(Split(ReadFile(PathIn("after.csv")), "\r\n").size(), record.Count() + 2)
        << "nothing of the run lost";
}

} // namespace

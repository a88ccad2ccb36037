// A pause and a resume appear as a notification named with the run's state, which a screen
// reader speaks as it appears; it takes no room, no focus and no click.

#include "lab/RunStateNotice.h"
#include "tests/lab_ui/LabFixture.h"

#include <QAccessible>
#include <QMenuBar>

#include <string>
#include <vector>

namespace {

class RunStateNoticeTest : public LabTest {};

struct Seen {
    bool shown = false;
    std::string name;
};

TEST_F(RunStateNoticeTest, APauseAndAResumeAppearAsANotificationOfTheRunsState) {
    auto* notice = Form1->MenuBar()->findChild<TRunStateNotice*>();
    ASSERT_NE(notice, nullptr);
    EXPECT_FALSE(notice->isVisibleTo(Form1->MenuBar())) << "nothing to say before a run";
    Seen paused, resumed;
    auto read = [notice] {
        return Seen{notice->isVisibleTo(Form1->MenuBar()), notice->accessibleName().toStdString()};
    };
    After(1500, [&] { lab->Menu().Pause->trigger(); });
    After(2500, [&] {
        paused = read();
        lab->Menu().Pause->trigger();
    });
    After(3500, [&] {
        resumed = read();
        lab->Menu().Stop->trigger();
    });
    Form1->StartBtnClick(Form1->StartBtn);
    EXPECT_TRUE(paused.shown);
    EXPECT_EQ(paused.name, "Run paused");
    EXPECT_TRUE(resumed.shown);
    EXPECT_EQ(resumed.name, "Run going on");

    EXPECT_EQ(notice->size(), QSize(0, 0));
    EXPECT_EQ(notice->focusPolicy(), Qt::NoFocus);
    EXPECT_TRUE(notice->testAttribute(Qt::WA_TransparentForMouseEvents));
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(notice);
    ASSERT_NE(spoken, nullptr);
    EXPECT_EQ(spoken->role(), QAccessible::Notification);
}

} // namespace

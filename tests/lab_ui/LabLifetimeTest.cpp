// The lab goes before the window it is attached to, even in the middle of a run: the run goes on
// as it would have without the lab, a paused one included, and nothing of the lab is reached
// afterwards.

#include "LabFixture.h"

#include <QMenuBar>

namespace {

TEST_F(LabTest, TheLabDestroyedDuringARunLeavesTheRunAsItWas) {
    Form1->StartBtnClick(Form1->StartBtn);
    const std::vector<std::string> uninterrupted = Lines(Form1->Memo2);
    ASSERT_TRUE(EndsWithEndRow(Form1->Memo2));

    struct Case {
        const char* name;
        bool paused; // held by Pause when the lab goes
    };
    const Case cases[] = {{"running", false}, {"paused", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (lab == nullptr)
            lab = AttachLab(*Form1);
        lab->ShowGraph();
        lab->ShowEnergy();
        if (c.paused)
            After(1500, [this] { lab->Menu().Pause->trigger(); });
        After(2500, [this, &c] {
            EXPECT_EQ(Form1->Spring->Paused(), c.paused);
            lab.reset();
        });
        Form1->StartBtnClick(Form1->StartBtn);
        EXPECT_EQ(lab, nullptr);
        EXPECT_EQ(Lines(Form1->Memo2), uninterrupted);
        EXPECT_FALSE(Form1->Spring->Paused());
        ExpectIdleLook();
        // The menu bar stays with the window; its commands reach nothing any more.
        ASSERT_NE(Form1->MenuBar(), nullptr);
        for (QAction* item : Form1->MenuBar()->actions())
            for (QAction* action : item->menu()->actions())
                action->trigger();
        Application->ProcessMessages();
        EXPECT_TRUE(Form1->Visible());
    }
}

} // namespace

// The graph window says how the last run ended and when, from the run's own account of its end:
// at rest, stopped, ended by a fault with its message, or at the top edge.

#include "LabFixture.h"

#include "tests/support/Gui.h"

#include <QLabel>

namespace {

class GraphRunEndTest : public LabTest {
protected:
    QString Ending() const {
        auto* label = lab->Graph().findChild<QLabel*>(QStringLiteral("runEnding"));
        EXPECT_NE(label, nullptr);
        return label == nullptr ? QString() : label->text();
    }
    // The step and time of the record's last step, as the text gives them.
    std::string When() const {
        const TRunRecord& record = lab->History().Current();
        const std::size_t last = record.Count() - 1;
        return " at step " + std::to_string(record.StepIndex(last)) + ", t = " +
               QString::number(static_cast<double>(record.StepTimeAt(last)), 'g', 7).toStdString() + " s";
    }
};

TEST_F(GraphRunEndTest, DuringARunItSaysSo) {
    lab->ShowGraph();
    QString during;
    After(1500, [&] { during = Ending(); });
    Click(*Form1->StartBtn);
    EXPECT_EQ(during, "The run is going on.");
    EXPECT_TRUE(Ending().startsWith("The last run ended at rest")) << Ending().toStdString();
}

TEST_F(GraphRunEndTest, SaysHowAndWhenTheLastRunEnded) {
    struct Case {
        const char* name;
        void (*prepare)();
        const char* how;
        const char* after; // what follows the time
    };
    const Case cases[] = {
        {"the start-up values, to rest", [] {}, "The last run ended at rest", "."},
        {"stopped three seconds in", [] { After(3000, [] { Form1->StopBtnClick(Form1->StopBtn); }); },
         "The last run was stopped", "."},
        {"a pull-only spring thrown up past the top edge",
         [] {
             Form1->TypeRgrp->SetItemIndex(PullOnly);
             Paste(Form1->V0Edt, "-100");
         },
         "The last run ended at the top edge", ": the weight would be drawn above the drawing's top edge."},
        {"a time increment that overflows a Single", [] { Paste(Form1->TimeIncEdt, "1e18"); },
         "The last run ended by a fault", ": Floating point overflow"},
    };
    lab->ShowGraph();
    EXPECT_EQ(Ending(), "") << "no run yet";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Paste(Form1->V0Edt, "30");
        Paste(Form1->TimeIncEdt, "1");
        Form1->TypeRgrp->SetItemIndex(PushPull);
        c.prepare();
        Click(*Form1->StartBtn); // through the event dispatch, which shows a fault's error box
        Application->ProcessMessages();
        EXPECT_EQ(Ending().toStdString(), c.how + When() + c.after);
    }
}

} // namespace

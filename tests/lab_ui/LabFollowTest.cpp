// What the lab redraws as it follows a run: only the windows on the screen; a hidden one catches
// up with the run when it is shown again.

#include "LabFixture.h"

#include "lab/EnergyWindow.h"
#include "tests/lab_ui/LabPlotParts.h"

#include <qcustomplot.h>

namespace {

class LabFollowTest : public LabTest {
protected:
    // The start-up values, to rest, with the energy window open and the graph window open or
    // hidden; the time plot's redraws during the run.
    int RedrawsDuringRun(bool graphShown) {
        lab->ShowGraph();
        lab->ShowEnergy();
        lab->Graph().setVisible(graphShown);
        Application->ProcessMessages();
        int redraws = 0;
        bool running = false;
        QObject::connect(&labparts::TimePlot(lab->Graph()), &QCustomPlot::afterReplot,
                         [&] { redraws += running; });
        Form1->Spring->RunListeners().Add(TRunListener{[&](const TSpring&) { running = true; }, nullptr,
                                                       [&](const TSpring&) { running = false; }});
        Form1->StartBtnClick(Form1->StartBtn);
        return redraws;
    }
};

TEST_F(LabFollowTest, AShownGraphFollowsTheRun) {
    EXPECT_GT(RedrawsDuringRun(true), 10);
}

TEST_F(LabFollowTest, AHiddenGraphIsNotRedrawnAndCatchesUpWhenShown) {
    EXPECT_EQ(RedrawsDuringRun(false), 0);
    lab->Graph().setVisible(true);
    Application->ProcessMessages();
    const TRunRecord& record = lab->History().Current();
    EXPECT_DOUBLE_EQ(labparts::NewestTime(lab->Graph()),
                     static_cast<double>(record.StepTimeAt(record.Count() - 1)));
}

} // namespace

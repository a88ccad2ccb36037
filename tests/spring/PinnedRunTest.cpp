// What a run and a configuration must keep that no other test holds: the pull-only spring's
// steps, the short coil at the top edge when the scale is below one, and the coil's colour.

#include "tests/spring/SpringFixture.h"
#include "tests/support/Gui.h"
#include "tests/support/PlainFigure.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <string>
#include <vector>

namespace {

class PinnedRunTest : public SpringRunFixture {
protected:
    // How many pixels of the surface have the colour.
    Integer Count(TColor color) const {
        Integer count = 0;
        for (TColor pixel : Pixels(*spring))
            count += pixel == color;
        return count;
    }
};

TEST_F(PinnedRunTest, APullOnlySpringHasNoSpringForceAtOrAboveRest) {
    // Thrown upward from rest: above the rest position only gravity and damping act.
    spring->SpringType = 0;
    TSpringParameters p = StartUpParameters();
    p.V0 = -30;
    p.Dt = 0.1f;
    Configure(p);
    StopAt(1000 + 5 * 125);
    spring->Run();
    const std::vector<std::string> expected{
        "Time\tA\tV\tX",
        "    0.00     0.00   -30.00     0.00",
        "    0.10    11.54   -30.00    -3.00",
        "    0.20    11.48   -28.85    -5.88",
        "    0.30    11.41   -27.70    -8.65",
        "    0.40    11.34   -26.56   -11.31",
        "    0.50    11.28   -25.42   -13.85",
        "*End*     0.50    11.28   -25.42   -13.85",
    };
    EXPECT_EQ(Lines(results), expected);
}

TEST_F(PinnedRunTest, AtTheTopEdgeWithAScaleBelowOneTheShortCoilStaysAndNoMessageIsHandled) {
    TSpringParameters p = StartUpParameters();
    p.V0 = -1000;
    p.Dt = 0.1f;
    Configure(p);
    spring->Scale = 0.5f; // the top edge's -(Height / 2) then draws 250 - 125 pixels of coil

    // A message queued during the step that meets the top edge: it must wait until the run has
    // written its end row.
    bool endRowFirst = false, queued = false;
    spring->RunListeners().Add(TRunListener{{},
                                            [&](const TRunStep& step) {
                                                if (!step.Drawn || spring->SpringLength(step.Pos) >= 0)
                                                    return;
                                                queued = true;
                                                QMetaObject::invokeMethod(
                                                    QCoreApplication::instance(),
                                                    [&] {
                                                        const auto lines = Lines(results);
                                                        endRowFirst = lines.back().rfind("*End* ", 0) == 0;
                                                    },
                                                    Qt::QueuedConnection);
                                            },
                                            {}});
    StopAt(60000); // only if the top edge were missed
    spring->Run();
    Application->ProcessMessages();

    ASSERT_TRUE(queued) << "the run met the top edge";
    EXPECT_TRUE(endRowFirst) << "no message handling between the top edge and the end row";
    EXPECT_LT(Fake().Now(), 60000);

    TBitmap plain(spring->Image->Bitmap().Width(), spring->Image->Bitmap().Height(), spring->Color());
    PlainDraw(plain.Canvas(), *spring, 125, spring->Image->Width());
    EXPECT_EQ(Pixels(*spring), TopRows(plain, plain.Height())) << "the short coil at the top";
}

TEST_F(PinnedRunTest, TheCoilIsDrawnInTheColourConfigured) {
    const TColor colours[] = {clRed, RGB(0, 128, 0), clBlack};
    for (TColor colour : colours) {
        SCOPED_TRACE(colour);
        FigureSettings figure;
        figure.CoilColor = colour;
        Configure(StartUpParameters(), figure);
        EXPECT_EQ(spring->CoilColor, colour);
        EXPECT_GT(Count(colour), 200) << "the coil";
        for (TColor other : colours)
            if (other != colour) {
                EXPECT_EQ(Count(other), 0) << "the coil before is erased, none in another colour";
            }
    }
}

} // namespace

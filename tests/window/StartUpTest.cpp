// Start-up in the order the program follows, in a locale with a decimal point and in one with a
// decimal comma; closing; the notice line.

#include "WindowFixture.h"
#include "tests/support/StartUpParameters.h"

#include <QWidget>

namespace {

using StartUpTest = WindowTest;

TEST_F(StartUpTest, CreatingTheWindowLoadsTheDefaultsIntoTheSpring) {
    Application->CreateForm(Form1);
    TSpring* spring = Form1->Spring;
    ASSERT_NE(spring, nullptr);
    // The change handlers ran for every text written, also for those that stayed as they were
    // ("0.05" and "9.81" with a decimal point); nothing is configured or drawn yet.
    EXPECT_EQ(spring->V0, 30.0f);
    EXPECT_EQ(spring->Damping, 0.05f);
    EXPECT_EQ(spring->SpringK, 5.0f);
    EXPECT_EQ(spring->Mass, 15.0f);
    EXPECT_EQ(spring->Gravity, 9.81f);
    EXPECT_EQ(spring->CoilCount, 0);
    EXPECT_EQ(Form1->TimeScale, 0.125f);
    EXPECT_EQ(Form1->TimeInc, 1.0f);
    EXPECT_EQ(FrameDelay, 0); // from the time scale while TimeInc was still 0; the first setup corrects it
    EXPECT_EQ(Form1->StopBtn->Left(), 32);
    EXPECT_EQ(Form1->StopBtn->Top(), 472);
    EXPECT_TRUE(Fake().Dialogs.empty());
}

// The start-up values that tests, benchmarks and fuzz targets share are the started window's.
TEST_F(StartUpTest, TheSharedStartUpValuesAreTheStartedWindows) {
    StartUp();
    const TSpringParameters shown = Form1->Spring->Parameters();
    const TSpringParameters shared = StartUpParameters();
    EXPECT_EQ(shown.Constrained, shared.Constrained);
    EXPECT_EQ(shown.V0, shared.V0);
    EXPECT_EQ(shown.X0, shared.X0);
    EXPECT_EQ(shown.Damping, shared.Damping);
    EXPECT_EQ(shown.SpringK, shared.SpringK);
    EXPECT_EQ(shown.Mass, shared.Mass);
    EXPECT_EQ(shown.Gravity, shared.Gravity);
    EXPECT_EQ(shown.Dt, shared.Dt);
    EXPECT_EQ(shown.SpringType, shared.SpringType);
    EXPECT_EQ(shown.RestOffset, shared.RestOffset);
    EXPECT_EQ(Form1->Spring->CoilCount, StandardCoilCount);
    EXPECT_EQ(Form1->Spring->PointSpacing, StandardPointSpacing);
}

TEST_F(StartUpTest, FieldsFollowTheLocalesSeparatorAndTheFigureIsDrawn) {
    struct Case {
        char separator;
        std::vector<std::string> texts; // V0, Damp, Spring, Mass, Gravity, X0, TimeInc
    };
    const Case cases[] = {
        {'.', {"30.0", "0.05", "5.0", "15.0", "9.81", "100", " 1.00"}},
        {',', {"30,0", "0,05", "5,0", "15,0", "9,81", "100", " 1,00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("separator ") + c.separator);
        StartUp(c.separator);
        TForm1& f = *Form1;
        EXPECT_EQ((std::vector<std::string>{f.V0Edt->Text(), f.DampEdt->Text(), f.SpringEdt->Text(),
                                            f.MassEdt->Text(), f.GravityEdt->Text(), f.X0Edt->Text(),
                                            f.TimeIncEdt->Text()}),
                  c.texts);
        EXPECT_EQ(f.TimeScale, 0.125f);
        EXPECT_EQ(f.TimeInc, 1.0f);
        EXPECT_EQ(FrameDelay, 125);

        // Activation configured the spring from the fields.
        TSpring& s = *f.Spring;
        EXPECT_EQ(s.CoilCount, 4);
        EXPECT_EQ(s.PointSpacing, 2);
        EXPECT_EQ(s.Delay, 125);
        EXPECT_EQ(s.Dt, 1.0f);
        EXPECT_EQ(s.X0, 100.0f);
        EXPECT_FALSE(s.Constrained);
        EXPECT_EQ(s.SpringType, 1);
        EXPECT_EQ(s.Pos, 29.43f);
        EXPECT_TRUE(Fake().Dialogs.empty());

        // The weight hangs at rest: its blue square on the surface and on the screen.
        EXPECT_TRUE(WeightDrawn());
        const Integer weightTop = s.CoilPoints.back().Y + 2;
        EXPECT_EQ(s.Image->Bitmap().Pixel(24, weightTop + 20), clBlue);
        const QImage shown = Rendering(*f.Spring);
        EXPECT_EQ(PixelOf(shown, 1 + 24, 1 + weightTop + 20), clBlue);
        EXPECT_EQ(PixelOf(shown, 1 + 3, 1 + weightTop - 10), s.Color());

        Application->Reset();
        Form1 = nullptr;
    }
}

TEST_F(StartUpTest, ClosingAsksNothingAndSetsTheStopRequest) {
    StartUp();
    Form1->Widget()->close(); // the window manager's close request
    EXPECT_EQ(Form1->Spring->Tag(), 1);
    EXPECT_TRUE(Application->Terminated());
    EXPECT_FALSE(Form1->Widget()->isVisible());
    EXPECT_TRUE(Fake().Dialogs.empty());

    bool canClose = false;
    Form1->FormCloseQuery(Form1, canClose);
    EXPECT_TRUE(canClose);
}

TEST_F(StartUpTest, TheNoticeLineOpensTheAboutPageAndReportsNoFailure) {
    StartUp();
    for (bool opens : {true, false}) {
        SCOPED_TRACE(opens ? "page opens" : "page does not open");
        Fake().Documents.clear();
        Fake().OpenSucceeds = opens;
        Click(*Form1->StaticText1);
        ASSERT_EQ(Fake().Documents.size(), 1u);
        EXPECT_EQ(Fake().Documents[0].Verb, "open");
        const std::string& address = Fake().Documents[0].Address;
        EXPECT_EQ(address.rfind("file://", 0), 0u) << address;
        EXPECT_NE(address.find("/wobblix/about.html"), std::string::npos) << address;
        EXPECT_TRUE(Fake().Dialogs.empty());
    }
}

} // namespace

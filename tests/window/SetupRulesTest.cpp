// The setup's rules: the order of its seven conversions, the period's extended precision, the
// displacement field's double setup, the frame delay computed before the conversions, and the
// redraw at rest for a gravity below one.

#include "WindowFixture.h"

#include <string>
#include <utility>
#include <vector>

namespace {

class SetupRulesTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        StartUp();
        Fake().Dialogs.clear();
    }

    // The seven fields in the order the setup converts them, with their start-up texts.
    static std::vector<std::pair<TEdit*, std::string>> Fields() {
        return {{Form1->V0Edt, "30"},        {Form1->X0Edt, "100"},  {Form1->DampEdt, "0.05"},
                {Form1->SpringEdt, "5"},     {Form1->MassEdt, "15"}, {Form1->GravityEdt, "9.81"},
                {Form1->TimeIncEdt, " 1.00"}};
    }
};

TEST_F(SetupRulesTest, TheFirstBadFieldInTheSetupsOrderIsReported) {
    const auto fields = Fields();
    for (std::size_t first = 0; first < fields.size(); ++first)
        for (std::size_t second = first + 1; second < fields.size(); ++second)
            for (const auto& [early, late] : {std::pair<std::string, std::string>{"-", ""}, {"", "-"}}) {
                SCOPED_TRACE(std::to_string(first) + " '" + early + "', " + std::to_string(second) + " '" +
                             late + "'");
                Paste(fields[first].first, early);
                Paste(fields[second].first, late);
                Fake().Dialogs.clear();
                Click(*Form1->StartBtn);
                EXPECT_EQ(DialogTexts(),
                          std::vector<std::string>{"'" + early + "' is not a valid floating point value."});
                Paste(fields[first].first, fields[first].second);
                Paste(fields[second].first, fields[second].second);
            }
}

TEST_F(SetupRulesTest, ThePeriodIsFormattedFromTheExtendedQuotient) {
    struct Case {
        const char* springK;
        const char* mass;
        const char* period;
    };
    const Case cases[] = {
        {"61.7", "164.2", "Period:  10.2 sec.c"}, // not with 1 / f rounded to a Single
        {"17.3", "125.9", "Period:  17.0 sec.c"}, // not with SpringK / Mass rounded to a Single
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.period);
        Paste(Form1->SpringEdt, c.springK);
        Paste(Form1->MassEdt, c.mass);
        After(2000, [] { PostClick(*Form1->StopBtn); });
        Click(*Form1->StartBtn);
        const std::vector<std::string> memo3 = Lines(Form1->Memo3);
        ASSERT_EQ(memo3.size(), 2u);
        EXPECT_EQ(memo3[1], c.period);
    }
    EXPECT_TRUE(Fake().Dialogs.empty());
}

TEST_F(SetupRulesTest, AnEditOfTheDisplacementConfiguresTwiceWhenItSelectsTheDisplacedStart) {
    Paste(Form1->MassEdt, "0"); // every setup is rejected
    ASSERT_EQ(Form1->ConstraintRgrp->ItemIndex(), 0);
    const std::string rejected = "Mass and Spring constant should be positive.";
    struct Case {
        const char* name;
        const char* text;
        std::size_t messages;
    };
    // In order: the first edit selects the displaced start.
    const Case cases[] = {
        {"the edit that selects it: the selection's setup, then the edit's", "50", 2},
        {"an edit with it selected", "60", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fake().Dialogs.clear();
        Paste(Form1->X0Edt, c.text);
        EXPECT_EQ(DialogTexts(), std::vector<std::string>(c.messages, rejected));
        EXPECT_EQ(Form1->ConstraintRgrp->ItemIndex(), 1);
    }
}

TEST_F(SetupRulesTest, TheFrameDelayIsComputedBeforeTheConversions) {
    // Leaving the time-increment field keeps the new value; only a setup derives the frame delay
    // from it, also a setup that a field then ends.
    Form1->TimeIncEdt->SetFocus();
    Paste(Form1->TimeIncEdt, "0.5");
    Form1->V0Edt->SetFocus();
    ASSERT_EQ(Form1->TimeInc, 0.5f);
    ASSERT_EQ(FrameDelay, 125);
    Paste(Form1->V0Edt, "-");
    Fake().Dialogs.clear();
    Click(*Form1->StartBtn);
    EXPECT_EQ(DialogTexts(), std::vector<std::string>{"'-' is not a valid floating point value."});
    EXPECT_EQ(FrameDelay, 62); // Trunc(1000 × 0.125 × 0.5)
    EXPECT_EQ(Form1->Spring->Delay, 125) << "the spring keeps its delay";
}

TEST_F(SetupRulesTest, AGravityBetweenZeroAndOneRedrawsAtRest) {
    struct Case {
        const char* gravity;
        Single pos; // Gravity × Mass / SpringK
    };
    const Case cases[] = {{"0.5", 1.5f}, {"0.01", 0.03f}, {"0.999", 2.997f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gravity);
        Paste(Form1->GravityEdt, c.gravity);
        TSpring& s = *Form1->Spring;
        EXPECT_EQ(s.Pos, ToSingle(static_cast<Extended>(s.Gravity) * s.Mass / s.SpringK));
        EXPECT_FLOAT_EQ(s.Pos, c.pos);
        EXPECT_EQ(s.CoilPoints.back().Y, 2 * ((250 + Trunc(static_cast<Extended>(s.Pos) * s.Scale)) / 2 - 2))
            << "the figure at the rest position";
    }
    EXPECT_TRUE(Fake().Dialogs.empty());
}

} // namespace

// The main window as users meet it with the keyboard and a screen reader, and how it looks during a
// run: what is announced, the results header on one line, the disabled fields alike, the notice
// line and the radio groups from the keyboard.

#include "WindowFixture.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextBlock>
#include <QTextLayout>
#include <QWidget>
#include <QtTest/QTest>

namespace {

QAccessibleInterface* Accessible(TControl& control) {
    return QAccessible::queryAccessibleInterface(control.Widget());
}

class UsersTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        StartUp();
    }

    // Runs once with the defaults, calling `during` 3 s into the run, then stops it.
    static void RunWith(const std::function<void()>& during) {
        After(3000, [during] {
            during();
            PostClick(*Form1->StopBtn);
        });
        Click(*Form1->StartBtn);
    }
};

TEST_F(UsersTest, ScreenReadersHearTheWindowItsPartsAndTheFieldsWholeValues) {
    TForm1& f = *Form1;
    EXPECT_EQ(Accessible(f)->role(), QAccessible::Window);
    EXPECT_EQ(Accessible(*f.Memo1)->text(QAccessible::Name).toStdString(), "Explanation");
    QAccessibleInterface* drawing = Accessible(*f.Spring->Image);
    EXPECT_EQ(drawing->role(), QAccessible::Graphic);
    EXPECT_EQ(drawing->text(QAccessible::Name).toStdString(), "Spring drawing");

    for (TEdit* edit : {f.V0Edt, f.DampEdt, f.SpringEdt, f.MassEdt, f.GravityEdt, f.X0Edt, f.TimeIncEdt}) {
        SCOPED_TRACE(edit->Text());
        QAccessibleTextInterface* text = Accessible(*edit)->textInterface();
        ASSERT_NE(text, nullptr);
        const int length = static_cast<int>(edit->Text().size());
        int start = -1, end = -1;
        text->attributes(length - 1, &start, &end);
        EXPECT_EQ(text->text(start, end).toStdString(), edit->Text());
    }
}

TEST_F(UsersTest, StopIsAnnouncedOnlyWhileItIsUncovered) {
    EXPECT_TRUE(Accessible(*Form1->StopBtn)->state().invisible);
    bool hiddenDuringRun = true;
    RunWith([&] { hiddenDuringRun = Accessible(*Form1->StopBtn)->state().invisible; });
    EXPECT_FALSE(hiddenDuringRun);
    EXPECT_TRUE(Accessible(*Form1->StopBtn)->state().invisible);
}

// The results header "Time\tA\tV\tX" is one line in the results memo, and during a run the fields
// with a font color of their own are greyed like the others.
TEST_F(UsersTest, RunLooksAsOnThePlatform) {
    TForm1& f = *Form1;
    Paste(f.V0Edt, "5.0"); // the spring constant's text, to compare what the two fields show
    ASSERT_EQ(f.SpringEdt->Text(), "5.0");
    std::vector<QColor> disabledText;
    QImage velocity, spring;
    RunWith([&] {
        for (TEdit* edit : {f.V0Edt, f.DampEdt, f.SpringEdt, f.MassEdt, f.GravityEdt, f.X0Edt, f.TimeIncEdt})
            disabledText.push_back(edit->Widget()->palette().color(QPalette::Disabled, QPalette::Text));
        velocity = Rendering(*f.V0Edt);
        spring = Rendering(*f.SpringEdt);
    });
    ASSERT_EQ(disabledText.size(), 7u);
    for (const QColor& color : disabledText)
        EXPECT_EQ(color, disabledText[1]);
    EXPECT_EQ(velocity, spring);

    auto* results = static_cast<QPlainTextEdit*>(f.Memo2->Widget());
    QApplication::processEvents();
    const QTextBlock header = results->document()->firstBlock();
    ASSERT_EQ(header.text().toStdString(), "Time\tA\tV\tX");
    ASSERT_NE(header.layout(), nullptr);
    EXPECT_EQ(header.layout()->lineCount(), 1);
}

TEST_F(UsersTest, NoticeLineOpensItsPageFromTheKeyboard) {
    TStaticText* notice = Form1->StaticText1;
    Form1->StartBtn->SetFocus();
    // In the window's tab order the notice line follows the parameter panel, the results and Stop.
    for (int i = 0; i < 20 && !notice->Focused(); ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_TRUE(notice->Focused());
    PressKey(*notice, Qt::Key_Return);
    PressKey(*notice, Qt::Key_Space);
    ASSERT_EQ(Fake().Documents.size(), 2u);
    EXPECT_EQ(Fake().Documents[0].Verb, "open");
    EXPECT_EQ(Fake().Documents[0].Address, Fake().Documents[1].Address);
}

// Return starts a run from Start and stops it from Stop, which has the focus meanwhile. Repeats and
// a release whose press came before Stop had the focus (a Return still held) do not stop it.
TEST_F(UsersTest, ReturnStartsAndStopsARun) {
    std::int64_t stoppedAt = -1;
    After(2000, [] {
        Post([] {
            ASSERT_TRUE(Form1->StopBtn->Focused());
            QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r", true);
            QApplication::sendEvent(Form1->StopBtn->Widget(), &repeat);
            AutoRepeatRelease(*Form1->StopBtn, Qt::Key_Return, "\r");
            KeyRelease(*Form1->StopBtn, Qt::Key_Return);
        });
    });
    After(3000, [&] {
        Post([&] {
            stoppedAt = Fake().Now();
            PressKey(*Form1->StopBtn, Qt::Key_Return);
        });
    });
    Form1->StartBtn->SetFocus();
    KeyDown(*Form1->StartBtn, Qt::Key_Return);
    EXPECT_TRUE(Fake().Sleeps.empty()) << "the press starts nothing: the release clicks";
    KeyRelease(*Form1->StartBtn, Qt::Key_Return);
    ASSERT_FALSE(Fake().Sleeps.empty());
    EXPECT_EQ(Fake().Sleeps.front(), 1000u); // the run's pause
    ASSERT_GE(stoppedAt, 3000);
    EXPECT_LT(Fake().Now(), stoppedAt + 1000) << "the run ended at the fresh Return on Stop";
    EXPECT_EQ(Lines(Form1->Memo2).back().rfind("*End* ", 0), 0u);
    EXPECT_TRUE(Form1->StartBtn->Focused());
    ExpectIdleLook();
}

// Text dragged onto a field would change it without the field being left (the time increment
// unchecked): no field and no memo takes a drop.
TEST_F(UsersTest, FieldsAndMemosTakeNoDrops) {
    TForm1& f = *Form1;
    const auto shown = [](TWinControl* control) {
        if (auto* edit = dynamic_cast<TEdit*>(control))
            return std::vector<std::string>{edit->Text()};
        return Lines(dynamic_cast<TMemo*>(control));
    };
    for (TWinControl* target :
         std::initializer_list<TWinControl*>{f.V0Edt, f.DampEdt, f.SpringEdt, f.MassEdt, f.GravityEdt,
                                             f.X0Edt, f.TimeIncEdt, f.Memo1, f.Memo2, f.Memo3}) {
        SCOPED_TRACE(target->Widget()->accessibleName().toStdString());
        const std::vector<std::string> before = shown(target);
        EXPECT_FALSE(TakesDrop(*target, "501"));
        EXPECT_EQ(shown(target), before);
    }
    EXPECT_EQ(f.TimeIncEdt->Text(), " 1.00");
}

// The arrow keys choose the time scale as a click does: its handler sets the frame delay.
TEST_F(UsersTest, ArrowKeysChooseTheTimeScale) {
    TRadioGroup* scale = Form1->TimeScaleGrp;
    ASSERT_EQ(scale->ItemIndex(), 3);
    scale->SetFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down); // wraps to "Real time"
    EXPECT_EQ(scale->ItemIndex(), 0);
    EXPECT_EQ(Form1->TimeScale, 1.0f);
    EXPECT_EQ(FrameDelay, 1000);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(scale->ItemIndex(), 1);
    EXPECT_EQ(FrameDelay, 500);
    EXPECT_TRUE(scale->Focused());
}

} // namespace

// The message pump inside handlers, and the virtual clock of the test double.

#include "tests/support/FakeServices.h"
#include "tests/support/Gui.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"
#include "vcl/Services.h"
#include "vcl/StdCtrls.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Checks in which order handlers, queued clicks and timed actions run, and that operating system
// calls reach the installed service. Under the test double, Sleep moves a virtual clock and runs
// the actions that fall due on the way, while a posted click waits for ProcessMessages. The
// fixture's handlers write to one shared log, whose order is what its tests compare. The last
// tests remove the double and close real message boxes from a timer.
class MessagesTest : public testing::Test {
protected:
    MessagesTest() {
        start.SetParent(form);
        stop.SetParent(form);
        stop.SetTop(40);
        // Logs the virtual time at which the handler runs, which can be later than the time the
        // click was posted.
        stop.OnClick = [this](TObject*) { log.push_back("stop at " + std::to_string(Fake().Now())); };
    }
    TForm* form = new TForm(Application);
    TButton& start = *new TButton(form);
    TButton& stop = *new TButton(form);
    std::vector<std::string> log;
};

TEST_F(MessagesTest, NestedProcessMessagesRunsAQueuedClick) {
    start.OnClick = [this](TObject*) {
        log.push_back("start");
        // Only queues the click; the handler of stop does not run before the pump below, so
        // "queued" is logged first.
        PostClick(stop);
        log.push_back("queued");
        Application->ProcessMessages(); // inside this handler, the queued click runs
        log.push_back("after pump");
    };
    ShowAndActivate(*form);
    Click(start);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "queued", "stop at 0", "after pump"}));
}

// A click 3 s into a run waits in the queue through the sleep and runs at the next pump.
TEST_F(MessagesTest, ScheduledClickWaitsForTheNextProcessMessages) {
    Fake().ScheduleAt(3000, [this] {
        log.push_back("click at " + std::to_string(Fake().Now()));
        PostClick(stop);
    });
    start.OnClick = [this](TObject*) {
        for (int step = 0; step < 5; ++step) {
            // Returns only after the actions due within this second have run, so their log entries
            // come before the "ends at" entry.
            Sleep(1000);
            log.push_back("step " + std::to_string(step) + " ends at " + std::to_string(Fake().Now()));
            Application->ProcessMessages();
        }
    };
    ShowAndActivate(*form);
    Click(start);
    // The third sleep takes the clock from 2000 to 3000 and runs the scheduled action, which posts
    // the click. The step then logs its end, and only its ProcessMessages lets stop run, still at
    // 3000.
    EXPECT_EQ(log, (std::vector<std::string>{"step 0 ends at 1000", "step 1 ends at 2000", "click at 3000",
                                             "step 2 ends at 3000", "stop at 3000", "step 3 ends at 4000",
                                             "step 4 ends at 5000"}));
    // The action that came due during the third sleep does not split it: there is one entry of
    // 1000 for each step.
    EXPECT_EQ(Fake().Sleeps, (std::vector<unsigned>{1000, 1000, 1000, 1000, 1000}));
}

TEST(VirtualClock, RunsActionsInTimeOrderWhenTheClockPassesThem) {
    FakeServices& clock = Fake();
    std::vector<std::string> ran;
    // Scheduled out of time order on purpose: 250, 100, 250. The two actions due at 250 must run
    // in the order they were scheduled, b before c.
    clock.ScheduleAt(250, [&] { ran.push_back("b@" + std::to_string(clock.Now())); });
    clock.ScheduleAt(100, [&] {
        ran.push_back("a@" + std::to_string(clock.Now()));
        // Scheduled from inside a running action, and later than b, yet it is due at 120 and so
        // must run before it.
        clock.ScheduleAt(120, [&] { ran.push_back("a2@" + std::to_string(clock.Now())); });
    });
    clock.ScheduleAt(250, [&] { ran.push_back("c@" + std::to_string(clock.Now())); });
    Sleep(99);
    EXPECT_TRUE(ran.empty());
    // Takes the clock from 99 to exactly 100: an action runs as soon as its time is reached, not
    // only once it has passed.
    Sleep(1);
    EXPECT_EQ(ran, std::vector<std::string>{"a@100"});
    Sleep(200);
    // Each action sees its own due time as Now, 120 or 250, although this sleep ends at 300.
    EXPECT_EQ(ran, (std::vector<std::string>{"a@100", "a2@120", "b@250", "c@250"}));
    EXPECT_EQ(clock.Now(), 300);
}

TEST(Services, RouteTheOperatingSystemCallsToTheInstalledService) {
    EXPECT_TRUE(MessageBeep(0));
    EXPECT_TRUE(MessageBeep(0));
    EXPECT_EQ(Fake().Beeps, 2u);
    EXPECT_TRUE(ShellExecute("open", "https://wobblix.invalid/"));
    Fake().OpenSucceeds = false;
    EXPECT_FALSE(ShellExecute("open", "file:///nowhere"));
    // The failed call is recorded as well; only its return value tells it from the other.
    ASSERT_EQ(Fake().Documents.size(), 2u);
    EXPECT_EQ(Fake().Documents[0].Verb, "open");
    EXPECT_EQ(Fake().Documents[0].Address, "https://wobblix.invalid/");
    EXPECT_TRUE(Fake().Dialogs.empty()); // a failure reports nothing
}

TEST(Services, ScopedDoubleReplacesAndRestores) {
    FakeServices& outer = Fake();
    {
        // While it lives, Fake() and the service calls go to this double; its destructor puts the
        // outer one back.
        ScopedFakeServices inner;
        MessageBeep(0);
        EXPECT_EQ(inner->Beeps, 1u);
        EXPECT_EQ(&Fake(), &*inner);
    }
    MessageBeep(0);
    // One beep and not two: the one made inside the block was counted by the inner double only.
    EXPECT_EQ(outer.Beeps, 1u);
    EXPECT_EQ(&Services(), static_cast<TServices*>(&outer));
}

} // namespace

namespace {

// The desktop's own dialog: an application-modal message box with the caption, text, icon and
// buttons asked for; the index of the button that closed it comes back.
TEST(Services, RealDialogIsAnApplicationModalMessageBox) {
    // Without a double installed, MessageDlg opens the real Qt box.
    SetServices(nullptr);
    const unsigned before = DialogsShown();
    QString caption, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    Qt::WindowModality modality = Qt::NonModal;
    QStringList buttons;
    // Has to be set up before MessageDlg, which does not return until the box is closed. The timer
    // fires in the box's own event loop, copies out what is checked later and clicks the button.
    QTimer::singleShot(0, [&] {
        QMessageBox* box = nullptr;
        // The list of top-level widgets can hold hidden ones too, so only a visible message box is
        // taken.
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* shown = qobject_cast<QMessageBox*>(widget); shown != nullptr && shown->isVisible())
                box = shown;
        ASSERT_NE(box, nullptr);
        caption = box->windowTitle();
        text = box->text();
        icon = box->icon();
        modality = box->windowModality();
        for (QAbstractButton* button : box->buttons())
            buttons << button->text();
        box->buttons().front()->click();
    });
    EXPECT_EQ(MessageDlg("Mass and Spring constant should be positive.", mtError, {mbOK}, 0), mrOk);
    EXPECT_EQ(DialogsShown(), before + 1);
    EXPECT_EQ(caption.toStdString(), "Error");
    EXPECT_EQ(text.toStdString(), "Mass and Spring constant should be positive.");
    EXPECT_EQ(icon, QMessageBox::Critical);
    EXPECT_EQ(modality, Qt::ApplicationModal);
    EXPECT_EQ(buttons, QStringList{"OK"});
}

} // namespace

namespace {

// The real box: a fixed-size dialog with no minimise or maximise button, its
// icon named for screen readers.
TEST(Services, RealDialogIsFixedSizeWithANamedIcon) {
    SetServices(nullptr);
    struct Case {
        TMsgDlgType type;
        QMessageBox::Icon icon;
        const char* name;
    };
    const Case cases[] = {
        {mtError, QMessageBox::Critical, "Error"},
        {mtWarning, QMessageBox::Warning, "Warning"},
        {mtInformation, QMessageBox::Information, "Information"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Shows that the timer's checks really ran; without it, a callback that never fired would
        // go unnoticed.
        bool seen = false;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            seen = true;
            const Qt::WindowFlags flags = box->windowFlags();
            // The window type is a value spread over several bits, so it is masked out and
            // compared whole instead of tested as a single flag.
            EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Dialog);
            EXPECT_TRUE(flags & Qt::CustomizeWindowHint);
            EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
            EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
            EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
            // Equal minimum and maximum sizes are what keep the user from resizing the box.
            EXPECT_EQ(box->minimumSize(), box->maximumSize());
            EXPECT_EQ(box->size(), box->minimumSize());
            EXPECT_EQ(box->icon(), c.icon);
            // The box's text sits in a label as well; the icon's label is the one with a pixmap.
            QLabel* icon = nullptr;
            for (QLabel* label : box->findChildren<QLabel*>())
                if (!label->pixmap().isNull())
                    icon = label;
            ASSERT_NE(icon, nullptr);
            EXPECT_EQ(icon->accessibleName().toStdString(), c.name);
            box->buttons().front()->click();
        });
        MessageDlg("Mass and Spring constant should be positive.", c.type, {mbOK}, 0);
        EXPECT_TRUE(seen);
    }
}

} // namespace

// The radio group: one selection, OnClick whenever the selection changes, by the user or the
// program, and never for the index already selected.

#include "tests/support/FakeServices.h"
#include "tests/support/Gui.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

#include <QApplication>
#include <QRadioButton>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace {

// Builds a form with a four-item radio group and checks that the group's index, its Qt buttons and
// its click handler agree. The fixture's handler appends the index it reads to `seen`, so a test
// compares a list of changes, not just the last state. Selections come from SetItemIndex, mouse
// clicks and keys, and Checked reads the result back from the buttons. Tests that select an item
// first clear `seen` before acting. RadioKeysTest adds a control before and after the group for
// the Tab order.
class RadioGroupTest : public testing::Test {
protected:
    RadioGroupTest() {
        group.SetParent(form);
        group.SetBounds(10, 10, 97, 89);
        group.SetCaption("Time Scale");
        group.SetItems({"Real time", "2X", "4X", "8X "});
        // Set after the items, so `seen` starts with whatever the tests do, not with the filling
        // of the group.
        group.OnClick = [this](TObject* sender) {
            EXPECT_EQ(sender, &group);
            seen.push_back(group.ItemIndex());
        };
    }

    std::vector<QRadioButton*> Buttons() const {
        const auto buttons = group.Widget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
        return {buttons.begin(), buttons.end()};
    }

    // Gives the checked button's index only when exactly one is checked. Otherwise the result is
    // -2 - count: -2 for none, -4 for two. It is never -1, so it cannot be mistaken for the
    // group's own "no selection".
    int Checked() const {
        int index = -1, count = 0;
        const auto buttons = Buttons();
        for (std::size_t i = 0; i < buttons.size(); ++i)
            if (buttons[i]->isChecked()) {
                index = static_cast<int>(i);
                ++count;
            }
        return count == 1 ? index : -2 - count;
    }

    TForm* form = new TForm(Application);
    // Declared after `form` because its initializer uses it; members are initialized in the order
    // of declaration.
    TRadioGroup& group = *new TRadioGroup(form);
    std::vector<Integer> seen;
};

TEST_F(RadioGroupTest, ProgramChangesRunOnClickOnlyWhenTheSelectionChanges) {
    EXPECT_EQ(group.ItemIndex(), -1);
    group.SetItemIndex(3);
    // Repeats the selected index, so it must leave no entry: three calls give only 3 and 0.
    group.SetItemIndex(3);
    group.SetItemIndex(0);
    EXPECT_EQ(seen, (std::vector<Integer>{3, 0}));
    EXPECT_EQ(Checked(), 0);
}

TEST_F(RadioGroupTest, UserClicksRunOnClickOnlyWhenTheSelectionChanges) {
    group.SetItemIndex(1);
    // Drops the entry made by selecting item 1, so that only the clicks are counted.
    seen.clear();
    ShowAndActivate(*form);
    const auto buttons = Buttons();
    ASSERT_EQ(buttons.size(), 4u);
    QTest::mouseClick(buttons[2], Qt::LeftButton);
    QTest::mouseClick(buttons[2], Qt::LeftButton); // already selected
    EXPECT_EQ(seen, std::vector<Integer>{2});
    EXPECT_EQ(group.ItemIndex(), 2);
    EXPECT_EQ(Checked(), 2);
}

// The handler's exception does not come out of SetItemIndex: it ends as one dialog, its text
// closed with a full stop, and the selection stays at 2.
TEST_F(RadioGroupTest, HandlerSeesTheNewIndexAndErrorsAreReported) {
    group.OnClick = [this](TObject*) {
        seen.push_back(group.ItemIndex());
        throw Exception("Rejected");
    };
    group.SetItemIndex(2);
    EXPECT_EQ(seen, std::vector<Integer>{2});
    EXPECT_EQ(group.ItemIndex(), 2);
    ASSERT_EQ(Fake().Dialogs.size(), 1u);
    EXPECT_EQ(Fake().Dialogs[0].Text, "Rejected.");
}

TEST_F(RadioGroupTest, ItemsAreSpreadDownTheBoxUnderTheCaption) {
    const auto buttons = Buttons();
    ASSERT_EQ(buttons.size(), 4u);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(buttons[i]->text().toStdString(), group.Items()[i]);
        EXPECT_EQ(buttons[i]->x(), 8);
        EXPECT_EQ(buttons[i]->width(), 97 - 10);
        EXPECT_GT(buttons[i]->y(), group.Widget()->fontMetrics().height());
        // The buttons touch: each starts where the one above ends, with no gap.
        if (i > 0) {
            EXPECT_EQ(buttons[i]->y() - buttons[i - 1]->y(), buttons[i]->height());
        }
    }
    EXPECT_LE(buttons.back()->geometry().bottom(), 89);
}

} // namespace

namespace {

class RadioKeysTest : public RadioGroupTest {
protected:
    RadioKeysTest() {
        before.SetParent(form);
        before.SetBounds(150, 10, 60, 21);
        after.SetParent(form);
        after.SetBounds(150, 60, 75, 25);
        // The orders 0, 1, 2 put the group between the two controls, whatever order they were
        // created in.
        before.SetTabOrder(0);
        group.SetTabOrder(1);
        after.SetTabOrder(2);
    }

    QWidget* Focus() const { return QApplication::focusWidget(); }

    TEdit& before = *new TEdit(form);
    TButton& after = *new TButton(form);
};

// Tab and Shift+Tab enter the group at its selected item, and leave it from there.
TEST_F(RadioKeysTest, TabEntersTheGroupAtItsSelectedItem) {
    group.SetItemIndex(2);
    ShowAndActivate(*form);
    const auto buttons = Buttons();
    before.SetFocus();
    QTest::keyClick(Focus(), Qt::Key_Tab);
    EXPECT_EQ(Focus(), buttons[2]);
    // One Tab leaves the whole group; it does not stop at the button after the selected one.
    QTest::keyClick(Focus(), Qt::Key_Tab);
    EXPECT_EQ(Focus(), after.Widget());
    QTest::keyClick(Focus(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(Focus(), buttons[2]);

    group.SetItemIndex(0); // the program's selection moves the entry too
    before.SetFocus();
    QTest::keyClick(Focus(), Qt::Key_Tab);
    EXPECT_EQ(Focus(), buttons[0]);
}

TEST_F(RadioKeysTest, TabEntersAGroupWithoutSelectionAtItsFirstItem) {
    ShowAndActivate(*form);
    before.SetFocus();
    QTest::keyClick(Focus(), Qt::Key_Tab);
    EXPECT_EQ(Focus(), Buttons()[0]);
    // Entering by Tab gives the first button the focus without selecting it.
    EXPECT_EQ(group.ItemIndex(), -1);
}

// The arrow keys move the selection and the focus, wrapping at the ends, and each move runs the
// click handler as a click does.
TEST_F(RadioKeysTest, ArrowKeysMoveTheSelectionRoundTheGroup) {
    group.SetItemIndex(1);
    seen.clear();
    ShowAndActivate(*form);
    group.SetFocus();
    const auto buttons = Buttons();
    struct Case {
        Qt::Key key;
        int selected;
    };
    // Each row goes on from the one before. From item 1: Down 2, Right 3, Down wraps to 0, Up
    // wraps back to 3, Left 2.
    const Case cases[] = {
        {Qt::Key_Down, 2}, {Qt::Key_Right, 3}, {Qt::Key_Down, 0}, {Qt::Key_Up, 3}, {Qt::Key_Left, 2},
    };
    std::vector<Integer> expected;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selected);
        QTest::keyClick(Focus(), c.key);
        EXPECT_EQ(group.ItemIndex(), c.selected);
        EXPECT_EQ(Focus(), buttons[static_cast<std::size_t>(c.selected)]);
        EXPECT_EQ(Checked(), c.selected);
        expected.push_back(c.selected);
    }
    EXPECT_EQ(seen, expected);
}

} // namespace

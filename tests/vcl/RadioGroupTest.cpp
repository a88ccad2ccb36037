// The radio group: one selection, OnClick whenever the selection changes, by the user or the
// program, and never for the index already selected.

#include "tests/support/FakeServices.h"
#include "tests/support/Gui.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"

#include <QRadioButton>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace {

class RadioGroupTest : public testing::Test {
protected:
    RadioGroupTest() {
        group.SetParent(form);
        group.SetBounds(10, 10, 97, 89);
        group.SetCaption("Time Scale");
        group.SetItems({"Real time", "2X", "4X", "8X "});
        group.OnClick = [this](TObject* sender) {
            EXPECT_EQ(sender, &group);
            seen.push_back(group.ItemIndex());
        };
    }

    std::vector<QRadioButton*> Buttons() const {
        const auto buttons = group.Widget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
        return {buttons.begin(), buttons.end()};
    }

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
    TRadioGroup& group = *new TRadioGroup(form);
    std::vector<Integer> seen;
};

TEST_F(RadioGroupTest, ProgramChangesRunOnClickOnlyWhenTheSelectionChanges) {
    EXPECT_EQ(group.ItemIndex(), -1);
    group.SetItemIndex(3);
    group.SetItemIndex(3);
    group.SetItemIndex(0);
    EXPECT_EQ(seen, (std::vector<Integer>{3, 0}));
    EXPECT_EQ(Checked(), 0);
}

TEST_F(RadioGroupTest, UserClicksRunOnClickOnlyWhenTheSelectionChanges) {
    group.SetItemIndex(1);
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
        if (i > 0) {
            EXPECT_EQ(buttons[i]->y() - buttons[i - 1]->y(), buttons[i]->height());
        }
    }
    EXPECT_LE(buttons.back()->geometry().bottom(), 89);
}

} // namespace

// What a screen reader is told: the edit field's value with one attribute run over the whole text,
// covered controls not at all, the image as a named graphic, a form as a frame.

#include "tests/support/FakeServices.h"
#include "tests/support/Gui.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

#include <QAccessible>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

QAccessibleInterface* Accessible(TControl& control) {
    return QAccessible::queryAccessibleInterface(control.Widget());
}

class AccessibilityTest : public testing::Test {
protected:
    AccessibilityTest() {
        form->SetClientWidth(400);
        form->SetClientHeight(300);
        form->SetCaption("Wobblix V2 - Displays detail data ");
        edit.SetParent(form);
        edit.SetBounds(10, 10, 49, 21);
    }

    TForm* form = new TForm(Application);
    TEdit& edit = *new TEdit(form);
};

// Every offset of the text, its end included, lies in the one run from 0 to the text's length, so a
// reader that builds the value from the runs reads all of it.
TEST_F(AccessibilityTest, FieldReportsOneAttributeRunOverTheWholeText) {
    ShowAndActivate(*form);
    for (const char* value : {"0.05", "100", "9.81", "0", ""}) {
        SCOPED_TRACE(value);
        edit.SetText(value);
        QAccessibleInterface* field = Accessible(edit);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->role(), QAccessible::EditableText);
        EXPECT_EQ(field->text(QAccessible::Value).toStdString(), value);
        QAccessibleTextInterface* text = field->textInterface();
        ASSERT_NE(text, nullptr);
        const int length = static_cast<int>(std::string(value).size());
        EXPECT_EQ(text->characterCount(), length);
        EXPECT_EQ(text->text(0, length).toStdString(), value);
        for (int offset = 0; offset <= length; ++offset) {
            SCOPED_TRACE(offset);
            int start = -2, end = -2;
            text->attributes(offset, &start, &end);
            EXPECT_EQ(start, 0);
            EXPECT_EQ(end, length);
        }
    }
}

TEST_F(AccessibilityTest, FieldCaretSelectionAndCharacterPlaces) {
    edit.SetText("0.05");
    ShowAndActivate(*form);
    edit.SetFocus();
    QAccessibleTextInterface* text = Accessible(edit)->textInterface();
    ASSERT_NE(text, nullptr);
    text->setSelection(0, 1, 3);
    EXPECT_EQ(edit.SelStart(), 1);
    EXPECT_EQ(edit.SelLength(), 2);
    int start = 0, end = 0;
    EXPECT_EQ(text->selectionCount(), 1);
    text->selection(0, &start, &end);
    EXPECT_EQ(start, 1);
    EXPECT_EQ(end, 3);
    text->setCursorPosition(2);
    EXPECT_EQ(text->cursorPosition(), 2);
    EXPECT_EQ(text->selectionCount(), 0);

    const QRect first = text->characterRect(0);
    const QRect second = text->characterRect(1);
    EXPECT_GT(first.width(), 0);
    EXPECT_EQ(second.left(), first.left() + first.width());
    EXPECT_TRUE(edit.Widget()->rect().translated(edit.Widget()->mapToGlobal(QPoint(0, 0))).contains(first));
    EXPECT_EQ(text->offsetAtPoint(second.center()), 1);
}

// A control that an opaque sibling covers is not announced: it is no longer shown at all.
TEST_F(AccessibilityTest, CoveredControlIsNotAnnounced) {
    TButton& stop = *new TButton(form);
    stop.SetParent(form);
    stop.SetBounds(20, 60, 97, 25);
    stop.SetCaption("Stop");
    TPanel& panel = *new TPanel(form);
    panel.SetParent(form);
    panel.SetBounds(10, 50, 200, 100);
    ShowAndActivate(*form);
    EXPECT_TRUE(Accessible(stop)->state().invisible);
    EXPECT_TRUE(stop.Visible()); // for the program it is there all along
    panel.SendToBack();
    EXPECT_FALSE(Accessible(stop)->state().invisible);
    EXPECT_TRUE(stop.Widget()->isVisible());
    panel.BringToFront();
    EXPECT_TRUE(Accessible(stop)->state().invisible);
    stop.SetVisible(true); // still covered
    EXPECT_TRUE(Accessible(stop)->state().invisible);
}

TEST_F(AccessibilityTest, FormIsAFrameAndImagesAreGraphicsNamedByTheirPanel) {
    TPanel& panel = *new TPanel(form);
    panel.SetParent(form);
    panel.SetAccessibleName("Spring drawing");
    auto* image = new TImage(&panel);
    image->SetParent(&panel);
    ShowAndActivate(*form);
    QAccessibleInterface* window = Accessible(*form);
    EXPECT_EQ(window->role(), QAccessible::Window);
    EXPECT_EQ(window->text(QAccessible::Name).toStdString(), "Wobblix V2 - Displays detail data ");
    EXPECT_EQ(Accessible(*image)->role(), QAccessible::Graphic);
    EXPECT_EQ(Accessible(*image)->text(QAccessible::Name).toStdString(), "Spring drawing");
    // The spring replaces its image at every resize: the old one's interface goes with it (else a
    // new image at the same address would be announced by it), and the new one is named as well.
    const QAccessible::Id old = QAccessible::uniqueId(Accessible(*image));
    delete image;
    EXPECT_EQ(QAccessible::accessibleInterface(old), nullptr);
    image = new TImage(&panel);
    image->SetParent(&panel);
    EXPECT_EQ(Accessible(*image)->text(QAccessible::Name).toStdString(), "Spring drawing");
    image->SetAccessibleName("Coil");
    EXPECT_EQ(Accessible(*image)->text(QAccessible::Name).toStdString(), "Coil");
}

} // namespace

// The focus in the lab's windows is plain to see: a frame round the focused plot, and a solid mark
// on the focused check box or page tab, from the moment the window opens.

#include "LabFixture.h"
#include "LabParts.h"
#include "lab/FocusMarks.h"
#include "lab/GraphWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QTabBar>
#include <QTabWidget>

namespace {

// Each test starts with the graph window shown and active, moves the focus between its parts with
// Focus, and looks for the mark in rendered pictures of them.
class LabFocusMarksTest : public LabTest {
protected:
    void SetUp() override {
        LabTest::SetUp();
        lab->ShowGraph();
        // Shown is not enough: Qt reports a focused widget only in the active window, so
        // hasFocus() and focusWidget() depend on this.
        QApplication::setActiveWindow(&lab->Graph());
        Application->ProcessMessages();
    }
    // Pixels of the mark's color in a picture of `part`.
    static int MarkPixels(QWidget& part) {
        const QImage picture = part.grab().toImage();
        // Only exact matches count, so pixels blended at the rim of a mark are left out.
        const QRgb mark = FocusMarkColor(part.palette()).rgb();
        int n = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                n += picture.pixel(x, y) == mark ? 1 : 0;
        return n;
    }
    static void Focus(QWidget& part) {
        part.setFocus(Qt::TabFocusReason);
        Application->ProcessMessages();
    }
};

TEST_F(LabFocusMarksTest, TheFocusedPlotIsFramedAndOnlyWhileFocused) {
    QWidget& plot = labparts::TimeView(lab->Graph());
    Focus(plot);
    ASSERT_TRUE(plot.hasFocus());
    const QImage focused = plot.grab().toImage();
    const QRgb mark = FocusMarkColor(plot.palette()).rgb();
    const int w = focused.width(), h = focused.height();
    // The middle of each edge, two pixels deep at the sides and one at top and bottom. A plot of
    // 400 by 300 is sampled at x = 0, 1, 399, 398 with y = 150, and at y = 0, 299 with x = 200.
    for (const QPoint at : {QPoint(0, h / 2), QPoint(1, h / 2), QPoint(w - 1, h / 2), QPoint(w - 2, h / 2),
                            QPoint(w / 2, 0), QPoint(w / 2, h - 1)}) {
        SCOPED_TRACE(testing::Message() << "at " << at.x() << ", " << at.y());
        EXPECT_EQ(focused.pixel(at), mark);
    }
    Focus(labparts::ExactBox(lab->Graph()));
    EXPECT_EQ(plot.grab().toImage().pixel(0, h / 2) == mark, false) << "no frame without the focus";
}

TEST_F(LabFocusMarksTest, CheckBoxesAndTabsShowASolidMarkFromTheStart) {
    // Read before any call of Focus, so this is where the window itself put the focus.
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr) << "the window opens with the focus on a part of it";
    auto* first = qobject_cast<QCheckBox*>(focused);
    ASSERT_NE(first, nullptr) << focused->objectName().toStdString();
    EXPECT_GT(MarkPixels(*first), 20) << "marked before any key was pressed";
    QCheckBox& exact = labparts::ExactBox(lab->Graph());
    // Zero here also shows that the box's ordinary drawing does not use the color, so the pixels
    // counted below come from the mark.
    EXPECT_EQ(MarkPixels(exact), 0) << "no mark without the focus";
    Focus(exact);
    EXPECT_GT(MarkPixels(exact), 20);
    EXPECT_EQ(MarkPixels(*first), 0);

    QTabBar* tabs = labparts::Find<QTabWidget>(lab->Graph(), QStringLiteral("views")).findChild<QTabBar*>();
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(MarkPixels(*tabs), 0);
    Focus(*tabs);
    EXPECT_GT(MarkPixels(*tabs), 20);
}

} // namespace

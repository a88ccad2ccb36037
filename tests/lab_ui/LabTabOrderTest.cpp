// Tab and Shift+Tab in the lab's windows: every focusable part in reading order, round and round,
// and no part that keeps the focus.

#include "LabFixture.h"
#include "lab/EnergyWindow.h"
#include "lab/GraphWindow.h"

#include <QApplication>
#include <QTabBar>
#include <QtTest/QTest>

#include <string>
#include <vector>

namespace {

class LabTabOrderTest : public LabTest {
protected:
    // A part by its object name; the page tabs by the name of the tab widget they belong to.
    static std::string NameOf(const QWidget* widget) {
        if (widget == nullptr)
            return "<none>";
        if (qobject_cast<const QTabBar*>(widget) != nullptr && widget->parentWidget() != nullptr)
            return widget->parentWidget()->objectName().toStdString() + " tabs";
        return widget->objectName().toStdString();
    }
    // Where the focus goes at each of `presses` presses of Tab (or Shift+Tab), from `first`.
    static std::vector<std::string> Walk(QWidget& window, QWidget& first, Qt::KeyboardModifiers modifiers,
                                         std::size_t presses) {
        QApplication::setActiveWindow(&window);
        first.setFocus(Qt::TabFocusReason);
        std::vector<std::string> seen;
        for (std::size_t i = 0; i < presses; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifiers);
            seen.push_back(NameOf(QApplication::focusWidget()));
        }
        return seen;
    }
    static void ExpectCycle(QWidget& window, const std::vector<std::string>& order) {
        QWidget* first = window.findChild<QWidget*>(QString::fromStdString(order.front()));
        ASSERT_NE(first, nullptr) << order.front();
        // Forward from the first: the rest, then the first again and once more round.
        std::vector<std::string> forward(order.begin() + 1, order.end());
        forward.insert(forward.end(), order.begin(), order.end());
        EXPECT_EQ(Walk(window, *first, Qt::NoModifier, forward.size()), forward) << "Tab";
        std::vector<std::string> backward(order.rbegin(), order.rend());
        backward.insert(backward.end(), order.rbegin(), order.rend() - 1);
        EXPECT_EQ(Walk(window, *first, Qt::ShiftModifier, backward.size()), backward) << "Shift+Tab";
    }
};

TEST_F(LabTabOrderTest, TheEnergyWindowsNumbersAndTextInTurnRoundAndRound) {
    lab->ShowEnergy();
    Application->ProcessMessages();
    ExpectCycle(lab->Energy(),
                {"value0", "value1", "value2", "value3", "value4", "value5", "value6", "help"});
}

TEST_F(LabTabOrderTest, TheGraphWindowsControlsInTurnRoundAndRound) {
    lab->ShowGraph();
    Application->ProcessMessages();
    ExpectCycle(lab->Graph(), {"displacementBox", "velocityBox", "accelerationBox", "previousRun",
                               "exactMotion", "views tabs", "timePlot", "measurements"});
}

} // namespace

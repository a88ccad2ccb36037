// The graph window after a run: zooming, panning and going back to the whole run by key, mouse and
// wheel; the traces' switches; the read-out under the pointer; the exact overlay; names for screen
// readers.

#include "LabFixture.h"

#include "lab/core/ExactMotion.h"
#include "lab/core/MeasurementText.h"
#include "tests/lab/Stepper.h"
#include "tests/lab_ui/LabPlotParts.h"

#include <QCheckBox>
#include <QLabel>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QWheelEvent>
#include <QtTest/QTest>

#include <qcustomplot.h>

namespace {

class GraphTest : public LabTest {
protected:
    void SetUp() override {
        LabTest::SetUp();
        lab->ShowGraph();
        Form1->StartBtnClick(Form1->StartBtn); // the start-up values, to rest
        graph = &lab->Graph();
        labparts::TimePlot(*graph).replot();
    }

    QCPRange X() const { return labparts::TimePlot(*graph).xAxis->range(); }
    QCheckBox* Box(const QString& text) const {
        for (QCheckBox* box : graph->findChildren<QCheckBox*>())
            if (QString(box->text()).remove(QLatin1Char('&')) == text)
                return box;
        return nullptr;
    }
    QCPGraph* Trace(const QString& name) const {
        QCustomPlot* plot = &labparts::TimePlot(*graph);
        for (int i = 0; i < plot->graphCount(); ++i)
            if (plot->graph(i)->name() == name)
                return plot->graph(i);
        return nullptr;
    }

    TGraphWindow* graph = nullptr;
};

TEST_F(GraphTest, AfterTheRunTheWholeRunIsInView) {
    const TRunRecord& record = lab->History().Current();
    const double last = static_cast<double>(record.StepTimeAt(record.Count() - 1));
    EXPECT_TRUE(graph->Following());
    EXPECT_DOUBLE_EQ(X().lower, 0);
    EXPECT_DOUBLE_EQ(X().upper, last);
}

// A follow fits only the tab on show; another tab, once shown, shows the whole run as well.
TEST_F(GraphTest, ATabShownAfterTheRunShowsTheWholeRun) {
    const TRunRecord& record = lab->History().Current();
    double lowest = 0, highest = 0;
    for (std::size_t i = 0; i < record.Count(); ++i) {
        lowest = std::min(lowest, static_cast<double>(record.DisplacementAt(i)));
        highest = std::max(highest, static_cast<double>(record.DisplacementAt(i)));
    }
    auto* tabs = graph->findChild<QTabWidget*>();
    tabs->setCurrentWidget(&labparts::EnergyPlot(*graph));
    EXPECT_DOUBLE_EQ(labparts::EnergyPlot(*graph).xAxis->range().lower, 0);
    EXPECT_DOUBLE_EQ(labparts::EnergyPlot(*graph).xAxis->range().upper, record.Last().Time);
    tabs->setCurrentWidget(&labparts::PhasePlot(*graph));
    EXPECT_DOUBLE_EQ(labparts::PhasePlot(*graph).xAxis->range().lower, lowest);
    EXPECT_DOUBLE_EQ(labparts::PhasePlot(*graph).xAxis->range().upper, highest);
}

TEST_F(GraphTest, KeysZoomPanAndGoBackToTheWholeRun) {
    const QCPRange whole = X();
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        double lower, upper; // as fractions of the whole run's time range
    };
    const Case cases[] = {
        {Qt::Key_Plus, Qt::NoModifier, 0.1, 0.9},         // zoom in by 0.8 about the middle
        {Qt::Key_Right, Qt::ControlModifier, 0.18, 0.98}, // a tenth of the view to the right
        {Qt::Key_Left, Qt::ControlModifier, 0.1, 0.9},
        {Qt::Key_Minus, Qt::NoModifier, 0.0, 1.0}, // and out again
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QKeySequence(c.key | c.modifiers).toString().toStdString());
        QTest::keyClick(&labparts::TimePlot(*graph), c.key, c.modifiers);
        EXPECT_NEAR(X().lower, whole.lower + c.lower * whole.size(), 1e-9 * whole.size());
        EXPECT_NEAR(X().upper, whole.lower + c.upper * whole.size(), 1e-9 * whole.size());
        EXPECT_FALSE(graph->Following()) << "the view stays where the user put it";
    }
    QTest::keyClick(&labparts::TimePlot(*graph), Qt::Key_Plus);
    QTest::keyClick(&labparts::TimePlot(*graph), Qt::Key_Home, Qt::ControlModifier);
    EXPECT_TRUE(graph->Following());
    EXPECT_EQ(X(), whole);
}

// The plain up and down arrows do not move the view, and a handled key goes no further: the
// cursor's keys (the plain arrows, Home, End, Page Up and Page Down) are the plot's as well.
TEST_F(GraphTest, PlainUpAndDownLeaveTheViewAndHandledKeysStopAtThePlot) {
    QCustomPlot* plot = &labparts::TimePlot(*graph);
    QTest::keyClick(plot, Qt::Key_Plus);
    const QCPRange zoomed = X();
    for (const Qt::Key key : {Qt::Key_Up, Qt::Key_Down}) {
        SCOPED_TRACE(QKeySequence(key).toString().toStdString());
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(plot, &press);
        EXPECT_EQ(X(), zoomed);
    }
    for (const auto& [key, modifiers] :
         {std::pair{Qt::Key_Plus, Qt::NoModifier}, std::pair{Qt::Key_Right, Qt::ControlModifier},
          std::pair{Qt::Key_Home, Qt::ControlModifier}, std::pair{Qt::Key_Left, Qt::NoModifier},
          std::pair{Qt::Key_Right, Qt::NoModifier}, std::pair{Qt::Key_Home, Qt::NoModifier},
          std::pair{Qt::Key_End, Qt::NoModifier}, std::pair{Qt::Key_PageUp, Qt::NoModifier},
          std::pair{Qt::Key_PageDown, Qt::NoModifier}}) {
        SCOPED_TRACE(QKeySequence(key | modifiers).toString().toStdString());
        QKeyEvent press(QEvent::KeyPress, key, modifiers);
        press.ignore();
        QCoreApplication::sendEvent(plot, &press);
        EXPECT_TRUE(press.isAccepted()) << "taken by the plot, not passed on to the window";
    }
}

TEST_F(GraphTest, WheelZoomsAndADoubleClickGoesBack) {
    const QCPRange whole = X();
    QCustomPlot* plot = &labparts::TimePlot(*graph);
    const QPointF centre = plot->axisRect()->rect().center();
    QWheelEvent wheel(centre, plot->mapToGlobal(centre), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(plot, &wheel);
    EXPECT_LT(X().size(), whole.size());
    EXPECT_FALSE(graph->Following());
    QTest::mouseDClick(plot, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    EXPECT_TRUE(graph->Following());
    EXPECT_EQ(X(), whole);
}

TEST_F(GraphTest, SwitchesHideAndShowEachTraceAndTheOverlay) {
    Form1->StartBtnClick(Form1->StartBtn); // the first run becomes an earlier one
    for (const char* name : {"Displacement", "Velocity", "Acceleration"}) {
        SCOPED_TRACE(name);
        QCheckBox* box = Box(name);
        ASSERT_NE(box, nullptr);
        QCPGraph* earlier = Trace(QString("%1, run 1: the same parameters").arg(name));
        ASSERT_NE(earlier, nullptr);
        EXPECT_TRUE(earlier->visible());
        box->setChecked(false);
        EXPECT_FALSE(Trace(name)->visible());
        EXPECT_FALSE(earlier->visible());
        box->setChecked(true);
        EXPECT_TRUE(Trace(name)->visible());
        EXPECT_TRUE(earlier->visible());
    }
    QCPGraph* exact = Trace("Displacement, exact motion");
    EXPECT_FALSE(exact->visible()) << "off until asked for";
    Box("Exact motion")->setChecked(true);
    EXPECT_TRUE(exact->visible());
    ASSERT_GT(exact->data()->size(), 100);
    // The overlay is the formula's motion at its sample times.
    const TSpringParameters& p = lab->History().Current().Parameters();
    for (int i = 0; i < exact->data()->size(); i += 97) {
        const QCPGraphData& point = *(exact->data()->constBegin() + i);
        EXPECT_DOUBLE_EQ(point.value, static_cast<double>(ExactMotion(p, point.key).Displacement));
    }
}

TEST_F(GraphTest, ThePullOnlyOverlayEndsWhereTheSpringLetsGo) {
    Form1->TypeRgrp->SetItemIndex(0);
    After(60000, [] { Form1->StopBtnClick(Form1->StopBtn); }); // the pull-only spring never rests
    Form1->StartBtnClick(Form1->StartBtn);
    labparts::ExactBox(*graph).setChecked(true);
    const std::optional<Extended> end = ExactMotionEnd(lab->History().Current());
    ASSERT_TRUE(end.has_value());
    QCPGraph* exact = Trace("Displacement, exact motion");
    ASSERT_FALSE(exact->data()->isEmpty());
    EXPECT_NEAR((exact->data()->constEnd() - 1)->key, static_cast<double>(*end), 1e-9);
}

TEST_F(GraphTest, ReadOutUnderThePointerAndNamesForScreenReaders) {
    QCustomPlot* plot = &labparts::TimePlot(*graph);
    const TRunRecord& record = lab->History().Current();
    const double x = plot->xAxis->coordToPixel(static_cast<double>(record.StepTimeAt(10)));
    const QPointF at(x, plot->yAxis->coordToPixel(static_cast<double>(record.DisplacementAt(10))));
    QMouseEvent move(QEvent::MouseMove, at, plot->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(plot, &move);
    const TRunEntry& e = record[10];
    EXPECT_EQ(labparts::ReadoutText(*graph),
              QString::fromUtf8("step 10   t = n\u00b7\u0394t = 10 s (list: 10 s)   x = %1   v = %2   a = %3 "
                                "  (Displacement, this run)")
                  .arg(SignificantText(record.DisplacementAt(10)), SignificantText(e.Vel),
                       SignificantText(e.Accel)));
    EXPECT_EQ(plot->accessibleName(), "Displacement, velocity and acceleration against time");
    EXPECT_EQ(labparts::PhasePlot(*graph).accessibleName(), "Phase view: velocity against displacement");
    EXPECT_TRUE(plot->accessibleDescription().contains("Horizontal axis: time in seconds"));
    EXPECT_TRUE(labparts::PhasePlot(*graph).accessibleDescription().contains("Vertical axis: velocity"));
    EXPECT_EQ(plot->xAxis->label(), "Time (s)");
    EXPECT_FALSE(labparts::PhasePlot(*graph).xAxis->label().isEmpty());
}

TEST(GraphReadout, ShowsTheStepAndBothItsTimes) {
    // At 0.01 the results list's Single sum of dt runs ahead of n x dt: the read-out shows both.
    TSpringParameters p = labtest::StartUp(0.01f);
    p.Damping = 0;
    TRunRecord record;
    labtest::Record(record, p, 75423);
    const std::size_t last = record.Count() - 1;
    const TRunEntry& e = record[last];
    EXPECT_EQ(ReadoutText(record, last),
              QString::fromUtf8(
                  "step 75423   t = n\u00b7\u0394t = 754.23 s (list: %1 s)   x = %2   v = %3   a = %4")
                  .arg(QString::number(e.Time, 'g', 7), SignificantText(record.DisplacementAt(last)),
                       SignificantText(e.Vel), SignificantText(e.Accel)));
    EXPECT_TRUE(QString::number(e.Time, 'g', 7).startsWith("754.65"));
}

// At scale 2 (run with QT_SCALE_FACTOR=2) the plot draws at the screen's density: a picture of it
// has twice the pixels each way, and a trace is a line of single device pixels, not of 2 x 2 blocks.
TEST_F(GraphTest, SharpAtScale2) {
    QCustomPlot* plot = &labparts::TimePlot(*graph);
    if (plot->devicePixelRatioF() != 2)
        GTEST_SKIP() << "needs QT_SCALE_FACTOR=2";
    plot->replot();
    EXPECT_EQ(plot->bufferDevicePixelRatio(), 2);
    const QImage image = plot->grab().toImage();
    ASSERT_EQ(image.size(), plot->size() * 2);
    // The time axis's line, one logical pixel below the plot area: drawn as one device row.
    const int y = 2 * plot->axisRect()->bottom();
    int dark = 0;
    for (int row = y - 3; row <= y + 3; ++row)
        dark += qGray(image.pixel(image.width() / 2, row)) < 100 ? 1 : 0;
    EXPECT_EQ(dark, 1) << "the axis line is one device pixel thick";
}

} // namespace

namespace {

// Every tab of the graph window, the energy tab included, with the one set of keys and gestures:
// each changes the view, and Ctrl+Home or a double click brings the whole run back, also from far
// away.
class GraphNavigationTest : public GraphTest {
protected:
    struct View {
        QCPRange x, y;
        bool operator==(const View& other) const { return x == other.x && y == other.y; }
    };
    static View ViewOf(QCustomPlot* plot) { return {plot->xAxis->range(), plot->yAxis->range()}; }
    static QPoint Centre(QCustomPlot* plot) { return plot->axisRect()->rect().center(); }

    static void Mouse(QCustomPlot* plot, QEvent::Type type, QPoint at, Qt::MouseButton button,
                      Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QMouseEvent event(type, at, plot->mapToGlobal(at), button, buttons, modifiers);
        QCoreApplication::sendEvent(plot, &event);
    }
    static void Drag(QCustomPlot* plot, QPoint by, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        const QPoint from = Centre(plot) - by / 2;
        Mouse(plot, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton, modifiers);
        for (int i = 1; i <= 4; ++i)
            Mouse(plot, QEvent::MouseMove, from + by * i / 4, Qt::NoButton, Qt::LeftButton, modifiers);
        Mouse(plot, QEvent::MouseButtonRelease, from + by, Qt::LeftButton, Qt::NoButton, modifiers);
    }
    static void Wheel(QCustomPlot* plot) {
        const QPointF at = Centre(plot);
        QWheelEvent wheel(at, plot->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(plot, &wheel);
    }
};

TEST_F(GraphNavigationTest, EveryTabZoomsPansAndShowsTheWholeRunWithTheSameKeysAndGestures) {
    Form1->StartBtnClick(Form1->StartBtn); // a previous run as well
    using Gesture = void (*)(QCustomPlot*);
    struct Case {
        const char* name;
        Gesture gesture;
    };
    const Case gestures[] = {
        {"the wheel", [](QCustomPlot* plot) { Wheel(plot); }},
        {"+", [](QCustomPlot* plot) { QTest::keyClick(plot, Qt::Key_Plus); }},
        {"-", [](QCustomPlot* plot) { QTest::keyClick(plot, Qt::Key_Minus); }},
        {"Shift+drag", [](QCustomPlot* plot) { Drag(plot, QPoint(80, 60), Qt::ShiftModifier); }},
        {"a drag", [](QCustomPlot* plot) { Drag(plot, QPoint(60, 40)); }},
        {"Ctrl+Left", [](QCustomPlot* plot) { QTest::keyClick(plot, Qt::Key_Left, Qt::ControlModifier); }},
        {"Ctrl+Right", [](QCustomPlot* plot) { QTest::keyClick(plot, Qt::Key_Right, Qt::ControlModifier); }},
        {"Ctrl+Up", [](QCustomPlot* plot) { QTest::keyClick(plot, Qt::Key_Up, Qt::ControlModifier); }},
        {"Ctrl+Down", [](QCustomPlot* plot) { QTest::keyClick(plot, Qt::Key_Down, Qt::ControlModifier); }},
        {"a far pan by keys",
         [](QCustomPlot* plot) {
             for (int i = 0; i < 60; ++i)
                 QTest::keyClick(plot, Qt::Key_Right, Qt::ControlModifier);
         }},
        {"a far pan by drags",
         [](QCustomPlot* plot) {
             for (int i = 0; i < 20; ++i)
                 Drag(plot, QPoint(-150, 100));
         }},
    };
    const Case wholeRun[] = {
        {"Ctrl+Home", [](QCustomPlot* plot) { QTest::keyClick(plot, Qt::Key_Home, Qt::ControlModifier); }},
        {"a double click",
         [](QCustomPlot* plot) { QTest::mouseDClick(plot, Qt::LeftButton, Qt::NoModifier, Centre(plot)); }},
    };
    auto* tabs = graph->findChild<QTabWidget*>();
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->count(), 3);
    for (int tab = 0; tab < tabs->count(); ++tab) {
        SCOPED_TRACE(tabs->tabText(tab).remove(QLatin1Char('&')).toStdString());
        tabs->setCurrentIndex(tab);
        auto* plot = qobject_cast<QCustomPlot*>(tabs->currentWidget());
        ASSERT_NE(plot, nullptr);
        plot->replot();
        QTest::keyClick(plot, Qt::Key_Home, Qt::ControlModifier);
        const View whole = ViewOf(plot);
        ASSERT_GT(whole.x.size(), 0);
        ASSERT_GT(whole.y.size(), 0);
        for (const Case& gesture : gestures) {
            for (const Case& back : wholeRun) {
                SCOPED_TRACE(std::string(gesture.name) + ", then " + back.name);
                gesture.gesture(plot);
                EXPECT_FALSE(ViewOf(plot) == whole) << "the view moved";
                EXPECT_FALSE(graph->Following());
                back.gesture(plot);
                EXPECT_TRUE(ViewOf(plot) == whole) << "the whole run again";
                EXPECT_TRUE(graph->Following());
            }
        }
    }
}

} // namespace

namespace {

// Ctrl with an arrow moves the view of every tab by a tenth of its size along the arrow's own
// axis, in the arrow's direction, and leaves the other axis as it is.
TEST_F(GraphNavigationTest, EachCtrlArrowPansItsOwnAxisByATenthOfTheView) {
    struct Case {
        Qt::Key key;
        double dx, dy; // in view sizes
    };
    const Case cases[] = {
        {Qt::Key_Left, -0.1, 0},
        {Qt::Key_Right, 0.1, 0},
        {Qt::Key_Up, 0, 0.1},
        {Qt::Key_Down, 0, -0.1},
    };
    auto* tabs = graph->findChild<QTabWidget*>();
    for (int tab = 0; tab < tabs->count(); ++tab) {
        SCOPED_TRACE(tabs->tabText(tab).remove(QLatin1Char('&')).toStdString());
        tabs->setCurrentIndex(tab);
        auto* plot = qobject_cast<QCustomPlot*>(tabs->currentWidget());
        for (const Case& c : cases) {
            SCOPED_TRACE(QKeySequence(c.key).toString().toStdString());
            const View before = ViewOf(plot);
            QTest::keyClick(plot, c.key, Qt::ControlModifier);
            const View after = ViewOf(plot);
            EXPECT_NEAR(after.x.lower, before.x.lower + c.dx * before.x.size(), 1e-9 * before.x.size());
            EXPECT_NEAR(after.x.upper, before.x.upper + c.dx * before.x.size(), 1e-9 * before.x.size());
            EXPECT_NEAR(after.y.lower, before.y.lower + c.dy * before.y.size(), 1e-9 * before.y.size());
            EXPECT_NEAR(after.y.upper, before.y.upper + c.dy * before.y.size(), 1e-9 * before.y.size());
        }
    }
}

} // namespace

namespace {

// The read-out under the pointer names the recorded step nearest to it: zoomed in so that a step
// spans many pixels, the pointer on the displacement trace a quarter of a step from a step reads
// that step, three quarters from it the next one.
TEST_F(GraphTest, TheReadOutNamesTheNearestStep) {
    struct Case {
        const char* name;
        int step;        // pointed at from here
        double fraction; // of the step to the next
        int read;
    };
    const Case cases[] = {
        {"at a step", 10, 0, 10},
        {"a quarter after it", 10, 0.25, 10},
        {"three quarters after it", 10, 0.75, 11},
        {"a quarter before the next", 11, -0.25, 11},
        {"three quarters before it", 12, -0.75, 11},
    };
    QCustomPlot* plot = &labparts::TimePlot(*graph);
    const TRunRecord& record = lab->History().Current();
    const auto time = [&record](int step) { return static_cast<double>(record.StepTimeAt(step)); };
    plot->xAxis->setRange(time(8), time(14));
    plot->replot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int towards = c.fraction >= 0 ? c.step + 1 : c.step - 1;
        const double fraction = std::abs(c.fraction);
        const double t = time(c.step) + fraction * (time(towards) - time(c.step));
        const double x =
            static_cast<double>(record.DisplacementAt(static_cast<std::size_t>(c.step))) * (1 - fraction) +
            static_cast<double>(record.DisplacementAt(static_cast<std::size_t>(towards))) * fraction;
        const QPointF at(plot->xAxis->coordToPixel(t), plot->yAxis->coordToPixel(x));
        QMouseEvent move(QEvent::MouseMove, at, plot->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(plot, &move);
        const QString readout = labparts::ReadoutText(*graph);
        EXPECT_TRUE(readout.contains(QRegularExpression(QStringLiteral("\\bstep %1\\b").arg(c.read))))
            << readout.toStdString();
    }
}

} // namespace

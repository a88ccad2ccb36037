// The graph window after a run: zooming, panning and going back to the whole run by key, mouse and
// wheel; the traces' switches; the read-out under the pointer; the exact overlay; names for screen
// readers.

#include "LabFixture.h"

#include "lab/core/ExactMotion.h"
#include "tests/lab_ui/LabPlotParts.h"

#include <QCheckBox>
#include <QLabel>
#include <QMouseEvent>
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
    const double last = lab->History().Current().Last().Time;
    EXPECT_TRUE(graph->Following());
    EXPECT_DOUBLE_EQ(X().lower, 0);
    EXPECT_DOUBLE_EQ(X().upper, last);
}

TEST_F(GraphTest, KeysZoomPanAndGoBackToTheWholeRun) {
    const QCPRange whole = X();
    struct Case {
        Qt::Key key;
        double lower, upper; // as fractions of the whole run's time range
    };
    const Case cases[] = {
        {Qt::Key_Plus, 0.1, 0.9},    // zoom in by 0.8 about the middle
        {Qt::Key_Right, 0.18, 0.98}, // a tenth of the view to the right
        {Qt::Key_Left, 0.1, 0.9},
        {Qt::Key_Minus, 0.0, 1.0}, // and out again
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QKeySequence(c.key).toString().toStdString());
        QTest::keyClick(&labparts::TimePlot(*graph), c.key);
        EXPECT_NEAR(X().lower, whole.lower + c.lower * whole.size(), 1e-9 * whole.size());
        EXPECT_NEAR(X().upper, whole.lower + c.upper * whole.size(), 1e-9 * whole.size());
        EXPECT_FALSE(graph->Following()) << "the view stays where the user put it";
    }
    QTest::keyClick(&labparts::TimePlot(*graph), Qt::Key_Plus);
    QTest::keyClick(&labparts::TimePlot(*graph), Qt::Key_Home);
    EXPECT_TRUE(graph->Following());
    EXPECT_EQ(X(), whole);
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
    for (const char* name : {"Displacement", "Velocity", "Acceleration"}) {
        SCOPED_TRACE(name);
        QCheckBox* box = Box(name);
        ASSERT_NE(box, nullptr);
        box->setChecked(false);
        EXPECT_FALSE(Trace(name)->visible());
        EXPECT_FALSE(Trace(QString("%1, previous run").arg(name))->visible());
        box->setChecked(true);
        EXPECT_TRUE(Trace(name)->visible());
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
    const int x = static_cast<int>(plot->xAxis->coordToPixel(record[10].Time));
    const QPointF at(x, plot->axisRect()->rect().center().y());
    QMouseEvent move(QEvent::MouseMove, at, plot->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(plot, &move);
    QLabel* readout = nullptr;
    for (QLabel* label : graph->findChildren<QLabel*>())
        if (label->accessibleName() == "Read-out under the pointer")
            readout = label;
    ASSERT_NE(readout, nullptr);
    const TRunEntry& e = record[10];
    EXPECT_EQ(readout->text(),
              QString("t = %1 s   x = %2   v = %3   a = %4")
                  .arg(QString::number(e.Time, 'f', 2),
                       QString::number(static_cast<double>(record.DisplacementAt(10)), 'f', 2),
                       QString::number(e.Vel, 'f', 2), QString::number(e.Accel, 'f', 2)));
    EXPECT_EQ(plot->accessibleName(), "Displacement, velocity and acceleration against time");
    EXPECT_EQ(labparts::PhasePlot(*graph).accessibleName(), "Phase view: velocity against displacement");
    EXPECT_TRUE(plot->accessibleDescription().contains("Horizontal axis: time in seconds"));
    EXPECT_TRUE(labparts::PhasePlot(*graph).accessibleDescription().contains("Vertical axis: velocity"));
    EXPECT_EQ(plot->xAxis->label(), "Time (s)");
    EXPECT_FALSE(labparts::PhasePlot(*graph).xAxis->label().isEmpty());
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

// The graph says what it shows: a caption with the run's parameters above every tab's data, a
// legend entry for every trace drawn (each earlier run named by what sets it apart, the exact
// motion), below the data where it covers none of it, and both in an exported drawing.

#include "LabFixture.h"
#include "lab/ExportGraph.h"
#include "lab/PlotStyle.h"
#include "tests/lab_ui/LabPlotParts.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <qcustomplot.h>

namespace {

class GraphLegendTest : public LabTest {
protected:
    void SetUp() override {
        LabTest::SetUp();
        lab->ShowGraph();
        Form1->StartBtnClick(Form1->StartBtn); // the start-up values
        Paste(Form1->DampEdt, "0.2");
        Form1->StartBtnClick(Form1->StartBtn);
        graph = &lab->Graph();
        labparts::ExactBox(*graph).setChecked(true);
        for (QCustomPlot* plot :
             {&labparts::TimePlot(*graph), &labparts::PhasePlot(*graph), &labparts::EnergyPlot(*graph)})
            plot->replot();
    }
    static QStringList Entries(QCustomPlot* plot) {
        QStringList names;
        for (int i = 0; i < plot->legend->itemCount(); ++i)
            if (auto* item = qobject_cast<QCPPlottableLegendItem*>(plot->legend->item(i)))
                names << item->plottable()->name();
        return names;
    }

    TGraphWindow* graph = nullptr;
};

const char* const StartUpCaption = "k 5, m 15, damping 0.2, g 9.81, V0 30, from rest, Push/Pull, Δt 1";

TEST_F(GraphLegendTest, EveryDrawnTraceHasAnEntryNamingItsRun) {
    EXPECT_EQ(
        Entries(&labparts::TimePlot(*graph)),
        QStringList({"Displacement", "Velocity", "Acceleration", "Displacement, run 1: damping 0.05",
                     "Velocity, run 1: damping 0.05", "Acceleration, run 1: damping 0.05",
                     "Displacement, exact motion", "Velocity, exact motion", "Acceleration, exact motion"}));
    EXPECT_EQ(Entries(&labparts::PhasePlot(*graph)),
              QStringList({"This run", "Run 1: damping 0.05", "Exact motion"}));

    // What is not drawn has no entry; this run's own entries stay, greyed, to be clicked back on.
    QCheckBox* previousBox = nullptr;
    for (QCheckBox* box : graph->findChildren<QCheckBox*>())
        if (box->text().remove(QLatin1Char('&')) == "Previous runs")
            previousBox = box;
    ASSERT_NE(previousBox, nullptr);
    previousBox->setChecked(false);
    labparts::ExactBox(*graph).setChecked(false);
    EXPECT_EQ(Entries(&labparts::TimePlot(*graph)),
              QStringList({"Displacement", "Velocity", "Acceleration"}));
    EXPECT_EQ(Entries(&labparts::PhasePlot(*graph)), QStringList({"This run"}));
}

TEST_F(GraphLegendTest, EveryTabHasTheRunsCaptionAndItsLegendOutsideTheData) {
    for (QCustomPlot* plot :
         {&labparts::TimePlot(*graph), &labparts::PhasePlot(*graph), &labparts::EnergyPlot(*graph)}) {
        SCOPED_TRACE(plot->accessibleName().toStdString());
        EXPECT_EQ(Caption(plot).toStdString(), StartUpCaption);
        ASSERT_TRUE(plot->legend->visible());
        EXPECT_GT(plot->legend->itemCount(), 1);
        EXPECT_FALSE(plot->legend->outerRect().intersects(plot->axisRect()->rect()))
            << "the legend covers no data";
    }
}

void Mouse(QCustomPlot* plot, QEvent::Type type, QPoint at, Qt::MouseButton button,
           Qt::MouseButtons buttons) {
    QMouseEvent event(type, at, plot->mapToGlobal(at), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(plot, &event);
}

// Dragged onto the data, the legend goes where it is dropped; the view neither pans nor stops
// following, and a click on an entry still hides its trace.
TEST_F(GraphLegendTest, TheLegendCanBeDraggedOverThePlot) {
    QCustomPlot* plot = &labparts::TimePlot(*graph);
    const QCPRange x = plot->xAxis->range(), y = plot->yAxis->range();
    const QRect before = plot->legend->outerRect();
    const QPoint from = before.center();
    const QPoint by(60, -150);
    Mouse(plot, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    for (int i = 1; i <= 5; ++i)
        Mouse(plot, QEvent::MouseMove, from + by * i / 5, Qt::NoButton, Qt::LeftButton);
    Mouse(plot, QEvent::MouseButtonRelease, from + by, Qt::LeftButton, Qt::NoButton);
    plot->replot();
    const QRect after = plot->legend->outerRect();
    EXPECT_EQ(plot->legend->layout(), plot->axisRect()->insetLayout());
    EXPECT_NEAR(after.left(), before.left() + by.x(), 1);
    EXPECT_NEAR(after.top(), before.top() + by.y(), 1);
    EXPECT_TRUE(after.intersects(plot->axisRect()->rect())) << "over the data, where it was dropped";
    EXPECT_EQ(plot->xAxis->range(), x) << "the view did not pan";
    EXPECT_EQ(plot->yAxis->range(), y);
    EXPECT_TRUE(graph->Following());

    QCPGraph* velocityTrace = &labparts::Trace(*graph, QStringLiteral("Velocity"));
    QCPAbstractLegendItem* velocity = plot->legend->itemWithPlottable(velocityTrace);
    ASSERT_NE(velocity, nullptr);
    const QPoint entry = velocity->outerRect().center();
    Mouse(plot, QEvent::MouseButtonPress, entry, Qt::LeftButton, Qt::LeftButton);
    Mouse(plot, QEvent::MouseButtonRelease, entry, Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(velocityTrace->visible()) << "a click on the entry hides the trace";
    EXPECT_TRUE(graph->Following());
}

TEST_F(GraphLegendTest, AnExportedDrawingHoldsTheCaptionAndEveryEntry) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = dir.filePath(QStringLiteral("two-runs.svg")).toStdString();
    ASSERT_TRUE(ExportGraph(labparts::TimePlot(*graph), path));
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The drawing's texts in order, run after run: a line of mixed scripts is written in pieces.
    const QString svg = QString::fromUtf8(file.readAll());
    QString written;
    static const QRegularExpression text(QStringLiteral(">([^<]*)</text>"));
    for (const QRegularExpressionMatch& match : text.globalMatch(svg))
        written += match.captured(1);
    QStringList texts = Entries(&labparts::TimePlot(*graph));
    texts.append(QString::fromUtf8(StartUpCaption));
    ASSERT_EQ(texts.size(), 10);
    for (const QString& expected : texts) {
        SCOPED_TRACE(expected.toStdString());
        EXPECT_TRUE(written.contains(expected.toHtmlEscaped()));
    }
}

} // namespace

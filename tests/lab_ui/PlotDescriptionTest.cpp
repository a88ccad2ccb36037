// The graph window's plots describe what is in view for a screen reader: the axes' ranges under
// their labels, the traces drawn and the run's parameters, on every tab, following zoom, pan,
// the traces' switches and the runs.

#include "LabFixture.h"

#include "lab/PlotDescription.h"
#include "lab/PlotStyle.h"
#include "tests/lab_ui/LabPlotParts.h"

#include <QTabWidget>
#include <QtTest/QTest>

#include <qcustomplot.h>

#include <ostream>

// GoogleTest finds this printer by the argument's namespace. QString lives in the global one, so
// the function has to stay outside the unnamed namespace below. With it a failed comparison shows
// the text itself in quotes.
static void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace {

class PlotDescriptionTest : public LabTest {
protected:
    // Two runs, so that the plots hold an earlier run beside the current one: the first keeps
    // damping 0.05 and its traces get the suffix "run 1: damping 0.05", the second runs with 0.2
    // and its traces have plain names.
    void SetUp() override {
        LabTest::SetUp();
        lab->ShowGraph();
        Form1->StartBtnClick(Form1->StartBtn); // the start-up values
        Paste(Form1->DampEdt, "0.2");
        Form1->StartBtnClick(Form1->StartBtn);
        graph = &lab->Graph();
    }
    // The description is renewed when the plot is drawn, so the replot has to come before a test
    // reads it.
    QCustomPlot* Show(const char* name) {
        auto* plot = &labparts::Find<QCustomPlot>(*graph, QString::fromLatin1(name));
        graph->findChild<QTabWidget*>()->setCurrentWidget(plot);
        plot->replot();
        return plot;
    }
    // Four significant digits, so 1000 stays "1000" and 12300 would become "1.23e+04". The
    // three-argument arg() fills all places in one pass, so a percent sign in a label is not taken
    // for a place.
    static QString InView(const QCPAxis* axis) {
        return QStringLiteral("%1 from %2 to %3")
            .arg(axis->label(), QString::number(axis->range().lower, 'g', 4),
                 QString::number(axis->range().upper, 'g', 4));
    }

    TGraphWindow* graph = nullptr;
};

// The second run of SetUp: the pasted damping, with the other fields as they were at start-up.
const char* const RunCaptionText = "k 5, m 15, damping 0.2, g 9.81, V0 30, from rest, Push/Pull, Δt 1";

TEST_F(PlotDescriptionTest, EveryTabSaysWhatIsInView) {
    const struct {
        const char* Plot;
        const char* About; // the description's start, which stays
        const char* Traces;
    } cases[] = {
        {"timePlot", "Traces: displacement (blue)",
         "Traces drawn: Displacement, run 1: damping 0.05; Velocity, run 1: damping 0.05; "
         "Acceleration, run 1: damping 0.05; Displacement; Velocity; Acceleration."},
        {"phasePlot", "Trace: this run", "Traces drawn: Run 1: damping 0.05; This run."},
        {"energyPlot", "Traces: the energies of the run",
         "Traces drawn: Kinetic ½·m·v²; Elastic ½·k·Pos²; Gravitational −m·g·Pos; Textbook total; E′ "
         "(conserved by "
         "the step); Lost to damping; E′ + lost to damping."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Plot);
        QCustomPlot* plot = Show(c.Plot);
        const QString text = plot->accessibleDescription();
        EXPECT_TRUE(text.startsWith(QString::fromUtf8(c.About))) << text.toStdString();
        // Compared with the ranges the axes have now, so no fixed numbers are needed here.
        EXPECT_TRUE(
            text.contains(QStringLiteral(" In view: %1; %2.").arg(InView(plot->xAxis), InView(plot->yAxis))))
            << text.toStdString();
        // Each expected list runs from "Traces drawn: " to its full stop, so a trace too many,
        // missing or out of order fails.
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.Traces))) << text.toStdString();
        EXPECT_TRUE(text.endsWith(QStringLiteral(" Run: %1.").arg(QString::fromUtf8(RunCaptionText))))
            << text.toStdString();
        // Cutting the text before " In view: " gives back the plot's fixed start. Building the
        // description anew from it must yield the same text, which shows that nothing in it is
        // stale.
        EXPECT_EQ(text, ViewDescription(plot, text.left(text.indexOf(QStringLiteral(" In view: ")))));
    }
}

// Zoom, pan and a trace switched off: the description follows at the next drawing.
TEST_F(PlotDescriptionTest, TheDescriptionFollowsTheView) {
    QCustomPlot* plot = Show("timePlot");
    const QString before = plot->accessibleDescription();
    EXPECT_TRUE(before.contains(QStringLiteral("Time (s) from 0 to ")));
    QTest::keyClick(plot, Qt::Key_Plus);
    plot->replot();
    const QString zoomed = plot->accessibleDescription();
    EXPECT_NE(zoomed, before);
    EXPECT_TRUE(zoomed.contains(InView(plot->xAxis))) << zoomed.toStdString();
    QTest::keyClick(plot, Qt::Key_Right, Qt::ControlModifier);
    plot->replot();
    EXPECT_TRUE(plot->accessibleDescription().contains(InView(plot->xAxis)));
    // The check above reads the live axis and would pass even if the key had moved nothing; the
    // difference from the zoomed text proves the pan.
    EXPECT_NE(plot->accessibleDescription(), zoomed);

    // The semicolons around the name pick out the current run's trace, since the earlier one reads
    // "Velocity, run 1: ...".
    labparts::Find<QCheckBox>(*graph, QStringLiteral("velocityBox")).setChecked(false);
    plot->replot();
    EXPECT_FALSE(plot->accessibleDescription().contains(QStringLiteral("; Velocity;")));
    EXPECT_TRUE(plot->accessibleDescription().contains(QStringLiteral("; Displacement; Acceleration.")));
}

// Before any run: the axes, no trace, no run.
TEST(PlotDescription, AnEmptyPlotSaysSo) {
    // Made without a parent, so the test deletes it at its end. EXPECT, unlike ASSERT, goes on
    // after a failure and still reaches the delete.
    QCustomPlot* plot =
        NewLabPlot(QStringLiteral("Time (s)"), QStringLiteral("Energy"), QStringLiteral("Energy"));
    plot->xAxis->setRange(0, 2.5);
    plot->yAxis->setRange(-1.125, 1000);
    EXPECT_EQ(ViewDescription(plot, QStringLiteral("About.")),
              "About. In view: Time (s) from 0 to 2.5; Energy from -1.125 to 1000. No trace drawn yet.");
    delete plot;
}

} // namespace

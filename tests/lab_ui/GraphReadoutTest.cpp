// The graph window's read-out and keyboard cursor on real widgets: the pointer reads the trace
// nearest it on every tab, this run's and the previous one's, the exact motion, the energies and
// traces the window does not know, each value the record's own; the keys step the cursor through
// the recorded steps and draw it; a new run clears it.

#include "LabFixture.h"

#include "lab/EnergyTraces.h"
#include "lab/ReadoutText.h"
#include "lab/TraceSource.h"
#include "lab/core/Measurements.h"
#include "tests/lab_ui/LabPlotParts.h"

#include <QMouseEvent>
#include <QTabWidget>
#include <QtTest/QTest>

#include <qcustomplot.h>

#include <cmath>
#include <functional>
#include <ostream>

// Read-outs printed as text when they differ.
static void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace {

const char* const Prompt = "Point at a trace, or use the arrow keys, Home, End, Page Up and Page Down on the "
                           "plot, to read the step, its times and its values.";

class GraphReadoutTest : public LabTest {
protected:
    void SetUp() override {
        LabTest::SetUp();
        lab->ShowGraph();
        Form1->StartBtnClick(Form1->StartBtn); // the start-up values
        Paste(Form1->DampEdt, "0.2");
        Form1->StartBtnClick(Form1->StartBtn); // this run; the start-up one is the previous
        graph = &lab->Graph();
        graph->resize(760, 760); // the plot as tall as before the runs list shared the window
        Application->ProcessMessages();
    }

    QCustomPlot* Show(QCustomPlot& plot) {
        graph->findChild<QTabWidget*>()->setCurrentWidget(&plot);
        plot.replot();
        return &plot;
    }
    static QCPAbstractPlottable* Named(QCustomPlot* plot, const QString& name) {
        for (int i = 0; i < plot->plottableCount(); ++i)
            if (plot->plottable(i)->name() == name)
                return plot->plottable(i);
        return nullptr;
    }
    static void MoveTo(QCustomPlot* plot, QPointF at) {
        QMouseEvent move(QEvent::MouseMove, at, plot->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(plot, &move);
    }
    // The pixel at which `trace` draws the point (key, value).
    static QPointF PixelOf(const QCPAbstractPlottable* trace, double key, double value) {
        return {trace->keyAxis()->coordToPixel(key), trace->valueAxis()->coordToPixel(value)};
    }
    static const QCPItemTracer* Marker(QCustomPlot* plot) {
        for (int i = 0; i < plot->itemCount(); ++i)
            if (auto* tracer = qobject_cast<QCPItemTracer*>(plot->item(i)))
                return tracer;
        return nullptr;
    }
    QString Readout() const { return labparts::ReadoutText(*graph); }
    const TRunRecord& Current() const { return lab->History().Current(); }
    const TRunRecord& Previous() const { return lab->History().Previous(); }

    TGraphWindow* graph = nullptr;
};

double Value(const TRunRecord& record, std::size_t entry, TTraceSample sample, std::size_t which) {
    double values[MostSampleValues] = {};
    sample(record, entry, values);
    return values[which];
}

// Every tab, every kind of trace: the pointer on a trace's point reads that trace's step of its
// run from the record, the trace and its run named.
TEST_F(GraphReadoutTest, ThePointerReadsTheNearestTraceOnEveryTab) {
    struct TCase {
        const char* Tab;
        const char* Trace;
        bool Previous;       // of the previous run, else this one
        TTraceSample Sample; // what the trace plots
        std::size_t Which;   // of the sample's values, against time
        const char* Title;   // in the read-out
        bool Energy;         // reads the energies
    };
    const TCase cases[] = {
        {"timePlot", "Displacement", false, MotionSample, 0, "Displacement, this run", false},
        {"timePlot", "Velocity", false, MotionSample, 1, "Velocity, this run", false},
        {"timePlot", "Acceleration", false, MotionSample, 2, "Acceleration, this run", false},
        {"timePlot", "Displacement, run 1: damping 0.05", true, MotionSample, 0,
         "Displacement, run 1: damping 0.05", false},
        {"timePlot", "Velocity, run 1: damping 0.05", true, MotionSample, 1, "Velocity, run 1: damping 0.05",
         false},
        {"phasePlot", "This run", false, MotionSample, 0, "This run", false},
        {"phasePlot", "Run 1: damping 0.05", true, MotionSample, 0, "Run 1: damping 0.05", false},
        {"energyPlot", "Kinetic ½·m·v²", false, EnergySample, 0, "Kinetic ½·m·v², this run", true},
        {"energyPlot", "Elastic ½·k·Pos²", false, EnergySample, 1, "Elastic ½·k·Pos², this run", true},
        {"energyPlot", "Lost to damping", false, EnergySample, 5, "Lost to damping, this run", true},
    };
    for (const TCase& c : cases)
        for (std::size_t entry : {std::size_t{7}, std::size_t{20}}) {
            SCOPED_TRACE(std::string(c.Trace) + " at entry " + std::to_string(entry));
            QCustomPlot* plot = Show(labparts::Find<QCustomPlot>(*graph, QString::fromLatin1(c.Tab)));
            QCPAbstractPlottable* trace = Named(plot, QString::fromUtf8(c.Trace));
            ASSERT_NE(trace, nullptr);
            const TRunRecord& record = c.Previous ? Previous() : Current();
            ASSERT_GT(record.Count(), entry);
            const bool curve = qobject_cast<QCPCurve*>(trace) != nullptr;
            const double key =
                curve ? Value(record, entry, c.Sample, 0) : static_cast<double>(record.StepTimeAt(entry));
            const double value = Value(record, entry, c.Sample, curve ? 1 : c.Which);
            MoveTo(plot, PixelOf(trace, key, value));
            const QString body = c.Energy ? EnergyReadoutText(record, entry) : ReadoutText(record, entry);
            EXPECT_EQ(Readout(), body + QStringLiteral("   (%1)").arg(QString::fromUtf8(c.Title)));
            const QCPItemTracer* marker = Marker(plot);
            ASSERT_NE(marker, nullptr);
            EXPECT_TRUE(marker->visible());
            EXPECT_EQ(marker->position->key(), key);
            EXPECT_EQ(marker->position->value(), value);
        }
}

// Between two traces the nearer one is read, also when the pointer is off every point.
TEST_F(GraphReadoutTest, BetweenTwoTracesTheNearerIsRead) {
    // This run's two traces alone: the earlier run's cross between them here.
    labparts::Find<QCheckBox>(*graph, QStringLiteral("previousRun")).setChecked(false);
    QCustomPlot* plot = Show(labparts::TimePlot(*graph));
    const TRunRecord& record = Current();
    const std::size_t entry = 20;
    const double t = static_cast<double>(record.StepTimeAt(entry));
    const double x = plot->xAxis->coordToPixel(t);
    const double displacement = plot->yAxis->coordToPixel(static_cast<double>(record.DisplacementAt(entry)));
    const double velocity = plot->yAxis->coordToPixel(record[entry].Vel);
    ASSERT_GT(std::fabs(displacement - velocity), 8);
    const double toward = velocity > displacement ? 1 : -1;
    const struct {
        double Along; // from the displacement's point toward the velocity's, in pixels
        const char* Title;
    } cases[] = {{2, "Displacement, this run"},
                 {std::fabs(displacement - velocity) - 2, "Velocity, this run"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Title);
        MoveTo(plot, {x + 0.3, displacement + toward * c.Along});
        EXPECT_TRUE(Readout().endsWith(QStringLiteral("   (%1)").arg(QString::fromLatin1(c.Title))))
            << Readout().toStdString();
        EXPECT_TRUE(Readout().startsWith(ReadoutText(record, entry))) << Readout().toStdString();
    }
}

// A trace with no record behind it is read from its own points: the exact motion, and one that
// the window does not know (imported data), with the digits to tell two runs apart.
TEST_F(GraphReadoutTest, TracesWithoutARecordAreReadFromTheirPoints) {
    labparts::ExactBox(*graph).setChecked(true);
    QCustomPlot* plot = Show(labparts::TimePlot(*graph));
    auto* exact = static_cast<QCPGraph*>(Named(plot, QStringLiteral("Displacement, exact motion")));
    ASSERT_NE(exact, nullptr);
    ASSERT_GT(exact->data()->size(), 100);
    const QCPGraphData point = *(exact->data()->constBegin() + exact->data()->size() / 3);
    MoveTo(plot, PixelOf(exact, point.key, point.value));
    EXPECT_EQ(Readout(), PointText(QStringLiteral("Time (s)"), point.key, exact->name(), point.value));

    QCPGraph* imported = plot->addGraph();
    imported->setName(QStringLiteral("Imported: spring.csv"));
    imported->data()->add(QCPGraphData(2.5, 1.23456789));
    imported->data()->add(QCPGraphData(3.5, -0.000123456789));
    plot->replot();
    MoveTo(plot, PixelOf(imported, 3.5, -0.000123456789));
    EXPECT_EQ(Readout(), "Time (s) = 3.5   Imported: spring.csv = -0.0001234568");
    MoveTo(plot, PixelOf(imported, 2.5, 1.23456789));
    EXPECT_EQ(Readout(), "Time (s) = 2.5   Imported: spring.csv = 1.234568");
}

// The read-out reads the record, not the points drawn: a trace that holds fewer points than the
// record (as it may, thinned for drawing) still reads, on its line, each step under the pointer
// with the record's values.
TEST_F(GraphReadoutTest, AThinnedTraceReadsTheRecord) {
    QCustomPlot* plot = Show(labparts::TimePlot(*graph));
    QCPGraph& displacement = labparts::Trace(*graph, QStringLiteral("Displacement"));
    const TRunRecord& record = Current();
    QVector<QCPGraphData> kept;
    for (auto it = displacement.data()->constBegin(); it != displacement.data()->constEnd(); ++it)
        if ((it - displacement.data()->constBegin()) % 8 == 0)
            kept << *it;
    displacement.data()->set(kept, true);
    for (std::size_t entry : {std::size_t{9}, std::size_t{13}, std::size_t{15}}) {
        SCOPED_TRACE(entry);
        // On the line drawn from kept step 8 to kept step 16, at the step's time.
        const double t = static_cast<double>(record.StepTimeAt(entry));
        const QPointF from = PixelOf(&displacement, kept[1].key, kept[1].value);
        const QPointF to = PixelOf(&displacement, kept[2].key, kept[2].value);
        const double x = displacement.keyAxis()->coordToPixel(t);
        MoveTo(plot, {x, from.y() + (to.y() - from.y()) * (x - from.x()) / (to.x() - from.x())});
        EXPECT_EQ(Readout(), ReadoutText(record, entry) + "   (Displacement, this run)");
    }
}

// The five significant digits (and more) that tell two runs apart, and no "-0".
TEST(ReadoutTextTest, SignificantDigits) {
    const struct {
        Extended Value;
        const char* Text;
    } cases[] = {
        {0, "0"},
        {-0.0L, "0"},
        {1.25L, "1.25"},
        {10.882796L, "10.8828"},
        {-0.00012345678L, "-0.0001234568"},
        {1307.1234567L, "1307.123"},
        {98765432.0L, "9.876543e+07"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SignificantText(c.Value), c.Text) << static_cast<double>(c.Value);
}

// The keys walk the cursor through the recorded steps, each read-out the record's own.
TEST_F(GraphReadoutTest, KeysStepTheCursorThroughTheRecordedSteps) {
    QCustomPlot* plot = Show(labparts::TimePlot(*graph));
    plot->setFocus();
    const TRunRecord& record = Current();
    const std::size_t last = record.Count() - 1;
    TRunMeasures measures;
    measures.Update(record);
    ASSERT_TRUE(measures.Period().has_value());
    const std::size_t period =
        static_cast<std::size_t>(std::llround(*measures.Period() / record.Parameters().Dt));
    ASSERT_GT(last, 3 * period);
    const struct {
        Qt::Key Key;
        std::size_t Entry; // where the cursor is after it
    } steps[] = {
        {Qt::Key_Right, 0},       {Qt::Key_Right, 1},          {Qt::Key_Right, 2},
        {Qt::Key_Left, 1},        {Qt::Key_Left, 0},           {Qt::Key_Left, 0},
        {Qt::Key_End, last},      {Qt::Key_Right, last},       {Qt::Key_Left, last - 1},
        {Qt::Key_Home, 0},        {Qt::Key_PageDown, period},  {Qt::Key_PageDown, 2 * period},
        {Qt::Key_PageUp, period}, {Qt::Key_Right, period + 1},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(QKeySequence(step.Key).toString().toStdString());
        QTest::keyClick(plot, step.Key);
        EXPECT_EQ(Readout(), ReadoutText(record, step.Entry) + "   (Displacement, this run)");
        const QCPItemTracer* marker = Marker(plot);
        ASSERT_NE(marker, nullptr);
        EXPECT_TRUE(marker->visible());
        EXPECT_EQ(marker->position->key(), static_cast<double>(record.StepTimeAt(step.Entry)));
        EXPECT_EQ(marker->position->value(), static_cast<double>(record.DisplacementAt(step.Entry)));
    }
}

// A step out of view brings the view along; the view then stays where the cursor put it.
TEST_F(GraphReadoutTest, TheCursorKeepsItselfInView) {
    QCustomPlot* plot = Show(labparts::TimePlot(*graph));
    const TRunRecord& record = Current();
    plot->xAxis->setRange(0, 5);
    QTest::keyClick(plot, Qt::Key_End);
    const double end = static_cast<double>(record.StepTimeAt(record.Count() - 1));
    EXPECT_TRUE(plot->xAxis->range().contains(end));
    EXPECT_DOUBLE_EQ(plot->xAxis->range().size(), 5);
    EXPECT_FALSE(graph->Following());
}

// The cursor goes on from its step on another tab: the phase curve, then the energies.
TEST_F(GraphReadoutTest, TheCursorGoesOnFromItsStepOnEveryTab) {
    const TRunRecord& record = Current();
    QCustomPlot* time = Show(labparts::TimePlot(*graph));
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(time, Qt::Key_Right);
    EXPECT_EQ(Readout(), ReadoutText(record, 4) + "   (Displacement, this run)");
    QCustomPlot* phase = Show(labparts::PhasePlot(*graph));
    QTest::keyClick(phase, Qt::Key_Right);
    EXPECT_EQ(Readout(), ReadoutText(record, 5) + "   (This run)");
    EXPECT_FALSE(Marker(time)->visible()) << "one cursor in the window";
    QCustomPlot* energy = Show(labparts::EnergyPlot(*graph));
    QTest::keyClick(energy, Qt::Key_Right);
    EXPECT_EQ(Readout(), EnergyReadoutText(record, 6) + "   (Kinetic ½·m·v², this run)");
    QTest::keyClick(energy, Qt::Key_Home);
    EXPECT_EQ(Readout(), EnergyReadoutText(record, 0) + "   (Kinetic ½·m·v², this run)");
    // Ctrl+arrows still pan: they are not the cursor's.
    const QCPRange before = energy->xAxis->range();
    QTest::keyClick(energy, Qt::Key_Right, Qt::ControlModifier);
    EXPECT_GT(energy->xAxis->range().lower, before.lower);
    EXPECT_EQ(Readout(), EnergyReadoutText(record, 0) + "   (Kinetic ½·m·v², this run)");
}

// A hidden trace is neither read nor stepped on.
TEST_F(GraphReadoutTest, HiddenTracesAreLeftOut) {
    QCustomPlot* plot = Show(labparts::TimePlot(*graph));
    labparts::Find<QCheckBox>(*graph, QStringLiteral("displacementBox")).setChecked(false);
    QTest::keyClick(plot, Qt::Key_Home);
    EXPECT_EQ(Readout(), ReadoutText(Current(), 0) + "   (Velocity, this run)");
}

// A run that starts clears the read-out and the cursor.
TEST_F(GraphReadoutTest, ANewRunClearsIt) {
    QCustomPlot* plot = Show(labparts::TimePlot(*graph));
    QTest::keyClick(plot, Qt::Key_End);
    ASSERT_NE(Readout(), QString::fromUtf8(Prompt));
    Form1->StartBtnClick(Form1->StartBtn);
    EXPECT_EQ(Readout(), QString::fromUtf8(Prompt));
    EXPECT_FALSE(Marker(plot)->visible());
}

} // namespace

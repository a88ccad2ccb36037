// An imported series in the graph window: its points on the time plot in a color and marker of
// their own, named by the file; the fitted curve over them; the residuals on a tab of their own;
// the first row at the start time typed in the import window; the data kept through a run and
// taken off when its window is closed.

#include "LabFixture.h"
#include "lab/LabWindows.h"
#include "lab/PlotStyle.h"
#include "lab/measured/ImportWindow.h"
#include "lab/measured/MeasuredImport.h"
#include "lab/measured/core/OverlayPoints.h"
#include "tests/lab_ui/LabPlotParts.h"

#include <QApplication>
#include <QHideEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>

#include <qcustomplot.h>

#include <cstdlib>

namespace {

using labparts::Find;
using labparts::TimePlot;

const QString SampleName = QStringLiteral("spring-sample.csv");

QCPGraph* TraceNamed(QCustomPlot& plot, const QString& name) {
    for (int i = 0; i < plot.graphCount(); ++i)
        if (plot.graph(i)->name() == name)
            return plot.graph(i);
    return nullptr;
}

bool InLegend(QCustomPlot& plot, QCPGraph* trace) {
    return plot.legend->itemWithPlottable(trace) != nullptr;
}

// Pixels of `color` inside the plot's data area, as the plot draws itself, near enough for the
// smoothed edges of its lines and markers.
int PixelsOf(QCustomPlot& plot, const QColor& color) {
    constexpr int Near = 24; // per channel
    plot.replot();
    const QImage image = plot.toPixmap(plot.width(), plot.height(), 1).toImage();
    const QRect area = plot.axisRect()->rect().adjusted(2, 2, -2, -2);
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor pixel(image.pixel(x, y));
            count += std::abs(pixel.red() - color.red()) <= Near &&
                             std::abs(pixel.green() - color.green()) <= Near &&
                             std::abs(pixel.blue() - color.blue()) <= Near
                         ? 1
                         : 0;
        }
    return count;
}

class MeasuredOverlayTest : public LabTest {
protected:
    TImportWindow* Import(const std::string& path) {
        Fake().OpenAnswer = path;
        Type(Qt::Key_I, Qt::ControlModifier);
        Application->ProcessMessages();
        return lab->Measured().Drawn();
    }
    static void Fit(TImportWindow& window) {
        Find<QPushButton>(window, QStringLiteral("fit")).click();
        Application->ProcessMessages();
    }
    QCustomPlot& Plot() { return TimePlot(lab->Graph()); }
    QCPGraph* Data() { return TraceNamed(Plot(), SampleName); }
    QCPGraph* FitTrace() { return TraceNamed(Plot(), QStringLiteral("fit: ") + SampleName); }
    QCustomPlot& Residuals() { return Find<QCustomPlot>(lab->Graph(), QStringLiteral("residualPlot")); }
};

TEST_F(MeasuredOverlayTest, TheSeriesIsDrawnAsPointsOfItsOwnNamedByTheFile) {
    TImportWindow* window = Import(WOBBLIX_MEASURED_SAMPLE);
    ASSERT_NE(window, nullptr);
    QCPGraph* data = Data();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->visible());
    EXPECT_TRUE(InLegend(Plot(), data));
    EXPECT_EQ(data->lineStyle(), QCPGraph::lsNone);
    EXPECT_EQ(data->scatterStyle().shape(), QCPScatterStyle::ssCircle);
    EXPECT_EQ(data->pen().color(), LabColors::MeasuredData);
    const TMeasuredSeries& series = window->File().series;
    ASSERT_EQ(static_cast<std::size_t>(data->data()->size()), series.time.size());
    EXPECT_EQ(data->data()->constBegin()->key, 0); // the first row at the run's t = 0
    // Not fitted yet: no curve, and the residuals' tab says so.
    ASSERT_NE(FitTrace(), nullptr);
    EXPECT_FALSE(FitTrace()->visible());
    EXPECT_FALSE(InLegend(Plot(), FitTrace()));
    // The whole view takes in the data before any run.
    lab->ShowGraph();
    Application->ProcessMessages();
    EXPECT_GE(Plot().xAxis->range().upper, series.time.back());
    EXPECT_GT(PixelsOf(Plot(), LabColors::MeasuredData), 100);
}

TEST_F(MeasuredOverlayTest, TheColorsStandOutAndDifferFromEveryRunsTrace) {
    for (const QColor& color : {LabColors::MeasuredData, LabColors::FittedCurve}) {
        EXPECT_GE(ContrastRatio(color, LabColors::PlotBackground), 3.0);
        for (const QColor& run : {LabColors::Displacement, LabColors::Velocity, LabColors::Acceleration})
            EXPECT_NE(color, run);
    }
    EXPECT_NE(LabColors::MeasuredData, LabColors::FittedCurve);
}

TEST_F(MeasuredOverlayTest, TheFitIsALineOverTheDataAndItsResidualsHaveATab) {
    TImportWindow* window = Import(WOBBLIX_MEASURED_SAMPLE);
    ASSERT_NE(window, nullptr);
    Fit(*window);
    ASSERT_TRUE(window->Fit() && window->Fit()->succeeded);
    QCPGraph* fit = FitTrace();
    ASSERT_NE(fit, nullptr);
    EXPECT_TRUE(fit->visible());
    EXPECT_TRUE(InLegend(Plot(), fit));
    EXPECT_NE(fit->lineStyle(), QCPGraph::lsNone);
    EXPECT_EQ(fit->pen().color(), LabColors::FittedCurve);
    EXPECT_EQ(fit->pen().widthF(), 1.0); // a wider pen is drawn as outlines, dear at every follow
    EXPECT_EQ(static_cast<std::size_t>(fit->data()->size()), FitCurvePoints);

    const TOverlay expected = MakeOverlay(window->File().series, &*window->Fit(), 0, 1);
    QCPGraph* residuals = Residuals().graph(0);
    EXPECT_TRUE(residuals->visible());
    ASSERT_EQ(static_cast<std::size_t>(residuals->data()->size()), expected.residuals.time.size());
    EXPECT_EQ((residuals->data()->constBegin() + 7)->value, expected.residuals.value[7]);
    // The data now counts from the fitted rest.
    EXPECT_EQ((Data()->data()->constBegin() + 7)->value, expected.data.value[7]);

    auto& tabs = Find<QTabWidget>(lab->Graph(), QStringLiteral("views"));
    const int tab = tabs.indexOf(&Residuals());
    ASSERT_GE(tab, 0);
    EXPECT_EQ(tabs.tabText(tab), QStringLiteral("Resid&uals"));
    lab->ShowGraph();
    EXPECT_GT(PixelsOf(Plot(), LabColors::FittedCurve), 100);
    EXPECT_GT(PixelsOf(Plot(), LabColors::MeasuredData), 100);
    tabs.setCurrentIndex(tab);
    Application->ProcessMessages();
    EXPECT_GT(PixelsOf(Residuals(), LabColors::MeasuredData), 100);
}

TEST_F(MeasuredOverlayTest, TheFirstRowLiesAtTheStartTimeTyped) {
    TImportWindow* window = Import(WOBBLIX_MEASURED_SAMPLE);
    ASSERT_NE(window, nullptr);
    Fit(*window);
    for (double start : {2.5, -1.0, 0.0}) {
        SCOPED_TRACE(start);
        window->SetStartTime(start);
        EXPECT_EQ(Data()->data()->constBegin()->key, start);
        EXPECT_EQ(FitTrace()->data()->constBegin()->key, start);
        EXPECT_EQ(Residuals().graph(0)->data()->constBegin()->key, start);
        EXPECT_EQ((Data()->data()->constEnd() - 1)->key, start + window->File().series.time.back());
    }
}

// The read-out reads the data's points and the residuals as any trace, by the file's name.
TEST_F(MeasuredOverlayTest, TheReadOutReadsThePointsByTheFilesName) {
    TImportWindow* window = Import(WOBBLIX_MEASURED_SAMPLE);
    ASSERT_NE(window, nullptr);
    Fit(*window);
    lab->ShowGraph();
    Application->ProcessMessages();
    auto& tabs = Find<QTabWidget>(lab->Graph(), QStringLiteral("views"));
    const auto readAt = [&](QCustomPlot& plot, QCPGraph* trace, int row) {
        tabs.setCurrentWidget(&plot);
        plot.replot();
        const QCPGraphData point = *(trace->data()->constBegin() + row);
        const QPointF at(trace->keyAxis()->coordToPixel(point.key),
                         trace->valueAxis()->coordToPixel(point.value));
        QMouseEvent move(QEvent::MouseMove, at, plot.mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(&plot, &move);
        return Find<QLabel>(lab->Graph(), QStringLiteral("readout")).text();
    };
    EXPECT_TRUE(readAt(Plot(), Data(), 40).contains(SampleName + QStringLiteral(" = ")));
    EXPECT_TRUE(
        readAt(Residuals(), Residuals().graph(0), 40).contains(QStringLiteral("residuals: ") + SampleName))
        << readAt(Residuals(), Residuals().graph(0), 40).toStdString();
}

// Model, fit and measurement together: a run keeps the data and the fit on the plot.
TEST_F(MeasuredOverlayTest, TheDataStaysThroughARun) {
    TImportWindow* window = Import(WOBBLIX_MEASURED_SAMPLE);
    ASSERT_NE(window, nullptr);
    Fit(*window);
    const int points = Data()->data()->size();
    lab->ShowGraph();
    Form1->StartBtnClick(Form1->StartBtn);
    EXPECT_GT(labparts::TracePoints(lab->Graph(), 0), 1);
    EXPECT_TRUE(Data()->visible());
    EXPECT_EQ(Data()->data()->size(), points);
    EXPECT_TRUE(FitTrace()->visible());
    EXPECT_TRUE(InLegend(Plot(), Data()));
    EXPECT_TRUE(InLegend(Plot(), FitTrace()));
    EXPECT_GT(PixelsOf(Plot(), LabColors::MeasuredData), 0);
    EXPECT_GT(PixelsOf(Plot(), LabColors::Displacement), 100);
}

TEST_F(MeasuredOverlayTest, ClosingTheImportWindowTakesItsDataOffAndTheNewestIsDrawn) {
    TImportWindow* first = Import(WOBBLIX_MEASURED_SAMPLE);
    ASSERT_NE(first, nullptr);
    TImportWindow* second = Import(std::string(WOBBLIX_MEASURED_FILES) + "/skipped.csv");
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(Data(), nullptr); // the sample's name has gone with its points
    QCPGraph* drawn = TraceNamed(Plot(), QStringLiteral("skipped.csv"));
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(static_cast<std::size_t>(drawn->data()->size()), second->File().series.time.size());

    // Minimized, a window is still open: the window system's hide event leaves its data drawn.
    QHideEvent minimized;
    QApplication::sendEvent(second, &minimized);
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(lab->Measured().Drawn(), second);
    EXPECT_TRUE(drawn->visible());

    // Closed, the window's data goes, and the one still open comes back.
    second->close();
    Application->ProcessMessages();
    EXPECT_EQ(lab->Measured().Drawn(), first);
    ASSERT_NE(Data(), nullptr);
    EXPECT_TRUE(Data()->visible());
    EXPECT_EQ(static_cast<std::size_t>(Data()->data()->size()), first->File().series.time.size());

    first->close();
    Application->ProcessMessages();
    EXPECT_EQ(lab->Measured().Drawn(), nullptr);
    EXPECT_FALSE(drawn->visible());
    EXPECT_TRUE(drawn->data()->isEmpty());
    EXPECT_FALSE(InLegend(Plot(), drawn));

    // Shown again, a window's data comes back.
    TLabWindows::Present(*second);
    Application->ProcessMessages();
    EXPECT_EQ(lab->Measured().Drawn(), second);
    EXPECT_TRUE(drawn->visible());
}

} // namespace

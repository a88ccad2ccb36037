// The lab's one look: every color it draws data in stands out at least 3:1 against the plots'
// background (WCAG's contrast ratio), and every trace of the graph window is drawn opaque in one.

#include "lab/PlotStyle.h"
#include "LabFixture.h"
#include "lab/EnergyQuantities.h"
#include "tests/lab_ui/LabPlotParts.h"

#include <qcustomplot.h>

#include <memory>

namespace {

constexpr double MinContrast = 3.0;

TEST(PlotStyle, ContrastRatioAsWcagDefinesIt) {
    struct Case {
        const char* name;
        QColor a, b;
        double ratio;
    };
    // The ratio is (lighter + 0.05) / (darker + 0.05) in relative luminance. White is 1 and black
    // 0, which gives 1.05 / 0.05 = 21, whichever of the two comes first. The tolerance of 0.005
    // fits values rounded to two decimals.
    const Case cases[] = {
        {"black on white", Qt::black, Qt::white, 21.0},
        {"a color on itself", QColor(0, 114, 178), QColor(0, 114, 178), 1.0},
        {"either way round", Qt::white, Qt::black, 21.0},
        {"Okabe and Ito's orange, too light on white", QColor(230, 159, 0), Qt::white, 2.25},
        {"mid grey", QColor(119, 119, 119), Qt::white, 4.48},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(ContrastRatio(c.a, c.b), c.ratio, 0.005);
    }
}

TEST(PlotStyle, EveryColorOfThePaletteStandsOutOnThePlotBackground) {
    const std::vector<TNamedColor> palette = LabPalette();
    // Without a least size, an empty palette would pass the loop below unchecked.
    ASSERT_GE(palette.size(), 10u);
    for (const TNamedColor& color : palette) {
        SCOPED_TRACE(color.Name);
        // A translucent color would blend with the background and stand out less than its own
        // value says.
        EXPECT_EQ(color.Color.alpha(), 255);
        EXPECT_GE(ContrastRatio(color.Color, LabColors::PlotBackground), MinContrast);
    }
    // The energies carry colors in a table of their own, so they are checked apart from the
    // palette.
    for (const TEnergyQuantity& quantity : EnergyQuantities()) {
        SCOPED_TRACE(quantity.Name);
        EXPECT_GE(ContrastRatio(quantity.Color, LabColors::PlotBackground), MinContrast);
    }
}

TEST(PlotStyle, ALabPlotIsDrawnOnThePaletteBackground) {
    std::unique_ptr<QCustomPlot> plot(NewLabPlot("x", "y", "a plot"));
    plot->resize(400, 300);
    // Lays the plot out at its new size, so that the axis rect read below fits the image. The
    // image is taken at scale 1, one pixel for each unit of the plot's coordinates.
    plot->replot();
    const QImage image = plot->toPixmap(400, 300, 1).toImage();
    const QRect area = plot->axisRect()->rect();
    EXPECT_EQ(QColor(image.pixel(area.center())), LabColors::PlotBackground);
    EXPECT_EQ(plot->accessibleName(), "a plot");
    EXPECT_EQ(plot->focusPolicy(), Qt::StrongFocus);
}

class PlotStyleOnTheGraphTest : public LabTest {};

// Both runs and the exact motion, on every tab: opaque pens, each 3:1 or more.
TEST_F(PlotStyleOnTheGraphTest, EveryTraceOnEveryTabStandsOut) {
    Form1->StartBtnClick(Form1->StartBtn);
    Form1->StartBtnClick(Form1->StartBtn);
    TGraphWindow& graph = lab->Graph();
    // Adds the exact motion to the traces that the two runs have left.
    labparts::ExactBox(graph).setChecked(true);
    for (QCustomPlot* plot :
         {&labparts::TimePlot(graph), &labparts::PhasePlot(graph), &labparts::EnergyPlot(graph)}) {
        SCOPED_TRACE(plot->accessibleName().toStdString());
        // Guards the loop, which would pass on a plot with no traces.
        ASSERT_GT(plot->plottableCount(), 1);
        // Plottables count whether visible or not, so a trace switched off has to keep to the rule
        // too.
        for (int i = 0; i < plot->plottableCount(); ++i) {
            const QCPAbstractPlottable* trace = plot->plottable(i);
            SCOPED_TRACE(trace->name().toStdString());
            EXPECT_EQ(trace->pen().color().alpha(), 255);
            EXPECT_GE(ContrastRatio(trace->pen().color(), LabColors::PlotBackground), MinContrast);
        }
    }
}

} // namespace

// Every text of the lab can be read: at least 4.5:1 against what it is drawn on, computed from the
// colors the windows and plots are given.

#include "LabFixture.h"
#include "LabParts.h"
#include "lab/Contrast.h"
#include "lab/EnergyWindow.h"
#include "lab/GraphWindow.h"
#include "lab/PlotStyle.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTabBar>

#include <qcustomplot.h>

namespace {

TEST(ContrastTest, ATextColorIsDarkenedJustEnough) {
    const QColor orange(230, 159, 0), background(239, 239, 239);
    const QColor readable = ReadableOn(orange, background);
    EXPECT_GE(ContrastRatio(readable, background), ReadableContrast);
    EXPECT_LT(ContrastRatio(readable.lighter(103), background), ReadableContrast) << "not darker than needed";
    EXPECT_EQ(readable.hue(), orange.hue()) << "the same hue";
    EXPECT_EQ(ReadableOn(Qt::black, Qt::white), QColor(Qt::black)) << "readable already: kept";
}

// Colors as colour-blind eyes see them, against the model's own figures worked by hand from its
// matrices (linear sRGB, severity 1), to within the rounding to 8 bits.
TEST(ContrastTest, ColorsAsColourBlindEyesSeeThem) {
    struct Case {
        const char* name;
        TColorVision vision;
        QColor color;
        QColor seen;
    };
    const Case cases[] = {
        {"red with protanopia turns a dark olive", TColorVision::Protanopia, QColor(255, 0, 0),
         QColor(109, 95, 0)},
        {"green with deuteranopia turns a light yellow", TColorVision::Deuteranopia, QColor(0, 255, 0),
         QColor(239, 214, 58)},
        {"grey stays grey", TColorVision::Protanopia, QColor(128, 128, 128), QColor(128, 128, 128)},
        {"white stays white", TColorVision::Deuteranopia, QColor(255, 255, 255), QColor(255, 255, 255)},
        {"black stays black", TColorVision::Tritanopia, QColor(0, 0, 0), QColor(0, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QColor seen = AsSeenWith(c.vision, c.color);
        EXPECT_NEAR(seen.red(), c.seen.red(), 1);
        EXPECT_NEAR(seen.green(), c.seen.green(), 1);
        EXPECT_NEAR(seen.blue(), c.seen.blue(), 1);
    }
}

TEST(ContrastTest, ColorDistanceTellsAnAmberFromAnOrangeOnlyForNormalEyes) {
    EXPECT_EQ(ColorDistance(Qt::red, Qt::red), 0);
    EXPECT_NEAR(ColorDistance(Qt::black, Qt::white), 100, 0.01) << "the whole lightness scale";
    // The amber and orange that stood side by side: apart for normal eyes, alike with red-green
    // colour blindness.
    const QColor amber(192, 120, 0), orange(213, 94, 0);
    EXPECT_GT(ColorDistance(amber, orange), TellApartAtAGlance);
    EXPECT_LT(ColorDistance(AsSeenWith(TColorVision::Protanopia, amber),
                            AsSeenWith(TColorVision::Protanopia, orange)),
              TellApartAtAGlance / 2);
    EXPECT_LT(ColorDistance(AsSeenWith(TColorVision::Deuteranopia, amber),
                            AsSeenWith(TColorVision::Deuteranopia, orange)),
              TellApartAtAGlance / 2);
}

class LabContrastTest : public LabTest {
protected:
    static void ExpectReadable(const QColor& text, const QColor& background, const std::string& what) {
        EXPECT_GE(ContrastRatio(text, background), ReadableContrast)
            << what << ": " << text.name().toStdString() << " on " << background.name().toStdString();
    }
    // The labels, check boxes and tabs of a window, on the window's own background.
    static void ExpectWidgetsReadable(QWidget& window) {
        const QColor background = window.palette().color(QPalette::Active, QPalette::Window);
        for (QWidget* part : window.findChildren<QWidget*>()) {
            const bool text = qobject_cast<QLabel*>(part) != nullptr ||
                              qobject_cast<QAbstractButton*>(part) != nullptr ||
                              qobject_cast<QTabBar*>(part) != nullptr;
            if (!text)
                continue;
            const QColor behind = part->autoFillBackground()
                                      ? part->palette().color(QPalette::Active, part->backgroundRole())
                                      : background;
            ExpectReadable(part->palette().color(QPalette::Active, part->foregroundRole()), behind,
                           window.windowTitle().toStdString() + " " + part->objectName().toStdString());
        }
    }
    // Axis labels, tick labels and legend entries, on the plot's background and the legend's brush.
    static void ExpectPlotReadable(QCustomPlot& plot) {
        const std::string name = plot.objectName().toStdString();
        for (QCPAxis* axis : plot.axisRect()->axes()) {
            ExpectReadable(axis->labelColor(), LabColors::PlotBackground, name + " axis label");
            ExpectReadable(axis->tickLabelColor(), LabColors::PlotBackground, name + " tick label");
        }
        for (int i = 0; i < plot.legend->itemCount(); ++i)
            if (auto* item = qobject_cast<QCPAbstractLegendItem*>(plot.legend->item(i)))
                ExpectReadable(item->textColor(), plot.legend->brush().color(), name + " legend entry");
    }
};

TEST_F(LabContrastTest, EveryTextOfTheLabIsReadable) {
    lab->ShowGraph();
    lab->ShowEnergy();
    Application->ProcessMessages();
    for (QCheckBox* box : lab->Graph().findChildren<QCheckBox*>())
        if (box->objectName().endsWith("Box"))
            box->setChecked(false); // a hidden trace's legend entry is greyed, and still readable
    ExpectWidgetsReadable(lab->Graph());
    ExpectWidgetsReadable(lab->Energy());
    const QList<QCustomPlot*> plots = lab->Graph().findChildren<QCustomPlot*>();
    EXPECT_GE(plots.size(), 2);
    for (QCustomPlot* plot : plots)
        ExpectPlotReadable(*plot);
}

} // namespace

// File > Export Graph and Copy Graph: the graph window's view as a PNG image at the screen's
// pixel density, as an SVG drawing, and on the clipboard.

#include "LabFixture.h"
#include "lab/ExportGraph.h"
#include "lab/PlotStyle.h"
#include "tests/lab_ui/LabPlotParts.h"
#include "tests/lab_ui/SaveFiles.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTabWidget>
#include <QTemporaryDir>

#include <qcustomplot.h>

namespace {

class LabExportTest : public LabTest {
protected:
    void SetUp() override {
        LabTest::SetUp();
        ASSERT_TRUE(dir_.isValid());
        Form1->StartBtnClick(Form1->StartBtn);
        lab->ShowGraph();
        Application->ProcessMessages();
    }
    std::string PathIn(const char* name) const {
        return dir_.filePath(QString::fromUtf8(name)).toStdString();
    }
    void Trigger(QAction* action) {
        lab->UpdateCommands(); // as a key or the menu's opening does
        action->trigger();
        Application->ProcessMessages();
    }
    QCustomPlot& Plot() const { return labparts::TimePlot(lab->Graph()); }
    // The boxes shown but the question of a PNG's size.
    static std::vector<TDialog> OtherBoxes() {
        std::vector<TDialog> boxes;
        for (const TDialog& dialog : Fake().Dialogs)
            if (dialog.Caption != "Export Graph")
                boxes.push_back(dialog);
        return boxes;
    }

    QTemporaryDir dir_;
};

TEST_F(LabExportTest, PngAtThePixelDensityAndSvgAsADrawing) {
    Fake().SaveAnswer = PathIn("graph.png");
    Trigger(lab->Menu().ExportGraph);
    ASSERT_EQ(Fake().SaveRequests.size(), 1u);
    EXPECT_EQ(Fake().SaveRequests[0].SuggestedName, "wobblix-graph.png");
    QImage png(QString::fromStdString(PathIn("graph.png")));
    ASSERT_FALSE(png.isNull());
    const double ratio = Plot().devicePixelRatioF();
    if (qEnvironmentVariable("QT_SCALE_FACTOR") == QStringLiteral("2")) {
        EXPECT_EQ(ratio, 2.0) << "the run at scale 2";
    }
    EXPECT_EQ(png.width(), qRound(Plot().width() * ratio));
    EXPECT_EQ(png.height(), qRound(Plot().height() * ratio));
    EXPECT_EQ(png, GraphImage(Plot()).convertToFormat(png.format())) << "the view as it is shown";

    Fake().SaveAnswer = PathIn("graph.svg");
    Trigger(lab->Menu().ExportGraph);
    QFile svg(QString::fromStdString(PathIn("graph.svg")));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    const QByteArray text = svg.readAll();
    EXPECT_TRUE(text.contains("<svg")) << text.left(200).toStdString();
    EXPECT_TRUE(text.contains("</svg>"));
    EXPECT_TRUE(text.contains("Time (s)")) << "the axis labels are text in the drawing";
    EXPECT_TRUE(OtherBoxes().empty());
}

// The name's ending chooses the format, in whatever case it is typed.
TEST_F(LabExportTest, TheNamesEndingChoosesTheFormatInAnyCase) {
    struct Case {
        const char* name;
        bool svg;
    };
    const Case cases[] = {
        {"lower.svg", true},    {"UPPER.SVG", true}, {"Mixed.Svg", true},
        {"picture.PNG", false}, {"svg.png", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fake().SaveAnswer = PathIn(c.name);
        Trigger(lab->Menu().ExportGraph);
        QFile file(QString::fromStdString(PathIn(c.name)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray content = file.readAll();
        EXPECT_EQ(content.contains("<svg"), c.svg);
        EXPECT_EQ(content.startsWith("\x89PNG"), !c.svg);
    }
    EXPECT_TRUE(OtherBoxes().empty());
}

TEST_F(LabExportTest, TheTabOnShowIsWhatIsExported) {
    lab->Graph().findChild<QTabWidget*>()->setCurrentWidget(&labparts::PhasePlot(lab->Graph()));
    Fake().SaveAnswer = PathIn("phase.svg");
    Trigger(lab->Menu().ExportGraph);
    QFile svg(QString::fromStdString(PathIn("phase.svg")));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    EXPECT_TRUE(svg.readAll().contains("Velocity"));
}

// On every tab, Export and Copy take that tab's plot: the drawing holds its own words and none of
// another tab's, the picture and the clipboard are its pixels.
TEST_F(LabExportTest, ExportAndCopyTakeThePlotOfTheTabOnShow) {
    struct Case {
        const char* tab;
        const char* has;    // a word only this tab's plot draws
        const char* hasNot; // one only another tab's plot draws
    };
    const Case cases[] = {
        {"timePlot", "Displacement, velocity, acceleration", "Displacement from rest"},
        {"phasePlot", "Displacement from rest", "Time (s)"},
        {"energyPlot", "Gravitational", "Displacement from rest"},
    };
    auto* tabs = lab->Graph().findChild<QTabWidget*>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        QCustomPlot& shown = labparts::Find<QCustomPlot>(lab->Graph(), QString::fromLatin1(c.tab));
        tabs->setCurrentWidget(&shown);
        Application->ProcessMessages();
        const QString name = QString::fromLatin1(c.tab);
        Fake().SaveAnswer = PathIn((name + ".svg").toStdString().c_str());
        Trigger(lab->Menu().ExportGraph);
        QFile svg(QString::fromStdString(Fake().SaveAnswer));
        ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
        const QByteArray drawing = svg.readAll();
        EXPECT_TRUE(drawing.contains(c.has));
        EXPECT_FALSE(drawing.contains(c.hasNot));

        Fake().SaveAnswer = PathIn((name + ".png").toStdString().c_str());
        Trigger(lab->Menu().ExportGraph);
        const QImage png(QString::fromStdString(Fake().SaveAnswer));
        const QImage view = GraphImage(shown);
        EXPECT_EQ(png, view.convertToFormat(png.format())) << "the tab's pixels";

        QGuiApplication::clipboard()->clear();
        Trigger(lab->Menu().CopyGraph);
        const QImage copied = QGuiApplication::clipboard()->image();
        ASSERT_FALSE(copied.isNull());
        EXPECT_EQ(copied.convertToFormat(QImage::Format_RGB32), view.convertToFormat(QImage::Format_RGB32));
        if (&shown != &Plot()) {
            EXPECT_NE(copied.convertToFormat(QImage::Format_RGB32),
                      GraphImage(Plot()).convertToFormat(QImage::Format_RGB32))
                << "not the time plot";
        }
    }
    EXPECT_TRUE(OtherBoxes().empty());
}

// The edges of what is drawn in a picture: its first and last columns and rows that are not white.
QRect InkBounds(const QImage& picture) {
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 160)
                bounds = bounds.united(QRect(x, y, 1, 1));
    return bounds;
}

// The drawing, drawn again at the plot's size, puts the axes, the labels and the traces where the
// window's picture has them: its view box is the plot's whole area, from the top left corner.
TEST_F(LabExportTest, TheSvgDrawingLiesWhereTheWindowsPictureDoes) {
    Fake().SaveAnswer = PathIn("graph.svg");
    Trigger(lab->Menu().ExportGraph);
    QSvgRenderer drawing(QString::fromStdString(PathIn("graph.svg")));
    ASSERT_TRUE(drawing.isValid());
    EXPECT_EQ(drawing.viewBox(), QRect(QPoint(0, 0), Plot().size()));
    QImage redrawn(Plot().size(), QImage::Format_RGB32);
    redrawn.fill(Qt::white);
    QPainter painter(&redrawn);
    drawing.render(&painter, QRectF(QPointF(0, 0), QSizeF(Plot().size())));
    painter.end();
    const QImage window = GraphImage(Plot()).scaled(Plot().size());
    const QRect shown = InkBounds(window), exported = InkBounds(redrawn);
    ASSERT_FALSE(shown.isEmpty());
    SCOPED_TRACE(QStringLiteral("window %1,%2 %3x%4, drawing %5,%6 %7x%8")
                     .arg(shown.x())
                     .arg(shown.y())
                     .arg(shown.width())
                     .arg(shown.height())
                     .arg(exported.x())
                     .arg(exported.y())
                     .arg(exported.width())
                     .arg(exported.height())
                     .toStdString());
    EXPECT_NEAR(exported.left(), shown.left(), 3);
    EXPECT_NEAR(exported.top(), shown.top(), 3);
    EXPECT_NEAR(exported.right(), shown.right(), 3);
    EXPECT_NEAR(exported.bottom(), shown.bottom(), 3);
}

TEST_F(LabExportTest, CancelWritesNothingAndAFailureShowsOneBox) {
    Fake().SaveAnswer.clear();
    Trigger(lab->Menu().ExportGraph);
    EXPECT_TRUE(QDir(dir_.path()).isEmpty());
    EXPECT_TRUE(Fake().Dialogs.empty());

    const std::string unwritable = PathIn("no such folder/graph.png");
    Fake().SaveAnswer = unwritable;
    Trigger(lab->Menu().ExportGraph);
    ASSERT_EQ(OtherBoxes().size(), 1u);
    EXPECT_NE(OtherBoxes()[0].Text.find("\"" + unwritable + "\": No such file or directory."),
              std::string::npos)
        << OtherBoxes()[0].Text;
}

TEST_F(LabExportTest, CopyGraphPutsTheViewOnTheClipboard) {
    QGuiApplication::clipboard()->clear();
    Trigger(lab->Menu().CopyGraph);
    const QImage copied = QGuiApplication::clipboard()->image();
    ASSERT_FALSE(copied.isNull());
    const QImage shown = GraphImage(Plot());
    EXPECT_EQ(copied.size(), shown.size());
}

// Where a picture of the plot draws in `color` (within a small distance, for antialiasing), in
// the logical pixels of `area`.
std::vector<QPoint> PixelsNear(const QImage& image, const QColor& color, const QRect& area) {
    const double ratio = image.devicePixelRatio();
    std::vector<QPoint> found;
    for (int y = qRound(area.top() * ratio); y <= qRound(area.bottom() * ratio); ++y)
        for (int x = qRound(area.left() * ratio); x <= qRound(area.right() * ratio); ++x) {
            const QColor at = image.pixelColor(x, y);
            if (std::abs(at.red() - color.red()) + std::abs(at.green() - color.green()) +
                    std::abs(at.blue() - color.blue()) <=
                24)
                found.emplace_back(x, y);
        }
    return found;
}

int RightmostX(const std::vector<QPoint>& points) {
    int right = -1;
    for (const QPoint& point : points)
        right = std::max(right, point.x());
    return right;
}

// The drawing, rendered at the window's size, against the window's own picture: text of the
// window's sizes, the legend's samples as long as in the window (not into their labels) and the
// grid's dots as sparse as the window's.
TEST_F(LabExportTest, TheDrawingLooksLikeTheWindow) {
    QCustomPlot& plot = Plot();
    plot.resize(700, 450);
    Application->ProcessMessages();
    const QImage shown = GraphImage(plot).convertToFormat(QImage::Format_RGB32);
    const QByteArray svg = GraphSvg(plot);
    QSvgRenderer drawing(svg);
    ASSERT_TRUE(drawing.isValid());
    EXPECT_EQ(drawing.viewBox(), QRect(0, 0, 700, 450));
    QImage rendered(shown.size(), QImage::Format_RGB32);
    rendered.setDevicePixelRatio(shown.devicePixelRatio());
    rendered.fill(Qt::white);
    QPainter painter(&rendered);
    drawing.render(&painter, QRectF(0, 0, 700, 450));
    painter.end();

    const QString legendSize = QString::number(plot.legend->font().pointSizeF() * plot.logicalDpiY() / 72.0);
    EXPECT_TRUE(svg.contains(("font-size=\"" + legendSize + "\"").toUtf8()))
        << "the legend's text in the window's size, " << legendSize.toStdString();

    const QRect legend = plot.legend->outerRect();
    const int shownEnd = RightmostX(PixelsNear(shown, LabColors::Displacement, legend));
    const int drawnEnd = RightmostX(PixelsNear(rendered, LabColors::Displacement, legend));
    ASSERT_GT(shownEnd, 0) << "a sample in the legend";
    EXPECT_NEAR(drawnEnd, shownEnd, 1.0 * shown.devicePixelRatio())
        << "the sample ends where the window's does";

    // The ink along a grid line, in the rows around it (antialiasing spreads a drawn dot).
    const int row = qRound(plot.yAxis->coordToPixel(plot.yAxis->tickVector().value(0)));
    const auto ink = [&](const QImage& image) {
        const double ratio = image.devicePixelRatio();
        double sum = 0;
        for (int y = qRound((row - 1) * ratio); y <= qRound((row + 1) * ratio); ++y)
            for (int x = qRound((plot.axisRect()->left() + 1) * ratio);
                 x < qRound(plot.axisRect()->right() * ratio); ++x)
                sum += 255 - qGray(image.pixel(x, y));
        return sum;
    };
    const double shownDots = ink(shown);
    const double drawnDots = ink(rendered);
    ASSERT_GT(shownDots, 0) << "a grid line at the first tick";
    EXPECT_NEAR(drawnDots / shownDots, 1.0, 0.2)
        << shownDots << " dots in the window, " << drawnDots << " drawn";
    // Viewers draw a dash's caps past its length: a dot with square caps shows as a dash.
    const QString text = QString::fromUtf8(svg);
    const QRegularExpression dotted(QStringLiteral("<g [^>]*stroke-dasharray[^>]*>"));
    int dottedGroups = 0;
    for (const QRegularExpressionMatch& group : dotted.globalMatch(text)) {
        ++dottedGroups;
        EXPECT_TRUE(group.captured(0).contains(QStringLiteral("stroke-linecap=\"butt\"")))
            << group.captured(0).toStdString();
    }
    EXPECT_GT(dottedGroups, 0) << "the grid is dotted";
}

// Export Graph asks for a PNG's size after its name: each choice gives the pixels its box states,
// the print size at 300 dots per inch across the width typed, and Cancel writes nothing.
TEST_F(LabExportTest, TheSizeChoicesGiveTheStatedPixelSizes) {
    const QSize logical = Plot().size();
    const double ratio = Plot().devicePixelRatioF();
    const QSize screen(qRound(logical.width() * ratio), qRound(logical.height() * ratio));
    const auto printed = [&](double centimetres) {
        const int width = qRound(centimetres / 2.54 * 300);
        return QSize(width, qRound(logical.height() * (static_cast<double>(width) / logical.width())));
    };
    struct Case {
        const char* name;
        int button;
        const char* width; // typed for the print size
        QSize pixels;      // empty: no file
        int dotsPerMetre;  // 0: not asked for
    };
    const Case cases[] = {
        {"as on the screen", 0, nullptr, screen, 0},
        {"twice the size", 1, nullptr, screen * 2, 0},
        {"16 cm at 300 dpi", 2, "16", printed(16), 11811},
        {"12,5 cm at 300 dpi", 2, "12,5", printed(12.5), 11811},
        {"50 cm at 300 dpi", 2, "50", printed(50), 11811},
        {"cancelled", 3, nullptr, QSize(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = PathIn((std::string(c.name) + ".png").c_str());
        Fake().Dialogs.clear();
        Fake().SaveAnswer = path;
        Fake().DialogAnswer = [&c](const TDialog&) { return c.button; };
        if (c.width != nullptr)
            Fake().TextAnswer = c.width;
        Trigger(lab->Menu().ExportGraph);
        Fake().DialogAnswer = nullptr;
        Fake().TextAnswer.reset();
        ASSERT_EQ(Fake().Dialogs.size(), 1u) << "the size's box alone";
        const std::string& text = Fake().Dialogs[0].Text;
        for (const QSize& stated : {screen, screen * 2}) {
            const std::string size =
                std::to_string(stated.width()) + " × " + std::to_string(stated.height()) + " pixels";
            EXPECT_NE(text.find(size), std::string::npos) << text;
        }
        EXPECT_EQ(Fake().Dialogs[0].Buttons, (std::vector<std::string>{"As on the screen", "Twice the size",
                                                                       "300 dpi at a width…", "Cancel"}));
        const QImage png(QString::fromStdString(path));
        if (c.pixels.isEmpty()) {
            EXPECT_FALSE(QFile::exists(QString::fromStdString(path)));
            continue;
        }
        ASSERT_FALSE(png.isNull());
        EXPECT_EQ(png.size(), c.pixels);
        if (c.dotsPerMetre != 0) {
            EXPECT_EQ(png.dotsPerMeterX(), c.dotsPerMetre);
            EXPECT_EQ(png.dotsPerMeterY(), c.dotsPerMetre);
        }
    }
}

// A width that is no number from 1 to 50 cm is refused with the program's message; no file.
TEST_F(LabExportTest, APrintWidthOutsideItsRangeIsRefused) {
    for (const char* typed : {"0", "0.5", "50.5", "1e9", "sixteen", "16 cm", "", "nan", "-16"}) {
        SCOPED_TRACE(typed);
        const std::string path = PathIn("refused.png");
        Fake().Dialogs.clear();
        Fake().SaveAnswer = path;
        Fake().DialogAnswer = [](const TDialog& dialog) { return dialog.Caption == "Export Graph" ? 2 : 0; };
        Fake().TextAnswer = typed;
        Trigger(lab->Menu().ExportGraph);
        Fake().DialogAnswer = nullptr;
        Fake().TextAnswer.reset();
        ASSERT_EQ(Fake().Dialogs.size(), 2u);
        EXPECT_EQ(Fake().Dialogs[1].Text, "The width must be a number of centimetres from 1 to 50.");
        EXPECT_FALSE(QFile::exists(QString::fromStdString(path)));
    }
}

// Copy Graph offers the view as an image, as PNG data and as an SVG drawing.
TEST_F(LabExportTest, CopyGraphOffersPngAndSvg) {
    QGuiApplication::clipboard()->clear();
    Trigger(lab->Menu().CopyGraph);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    ASSERT_TRUE(data->hasFormat(QStringLiteral("image/png")));
    ASSERT_TRUE(data->hasFormat(QStringLiteral("image/svg+xml")));
    const QImage png = QImage::fromData(data->data(QStringLiteral("image/png")), "PNG");
    EXPECT_EQ(png, GraphImage(Plot()).convertToFormat(png.format()));
    const QByteArray svg = data->data(QStringLiteral("image/svg+xml"));
    EXPECT_TRUE(svg.contains("</svg>"));
    for (const QString& piece : Caption(&Plot()).split(QStringLiteral("Δ"))) // a run of text per font
        EXPECT_TRUE(svg.contains(piece.toUtf8())) << "the caption as text: " << piece.toStdString();
}

// The keyboard cursor's ring stays on the screen and out of every picture made for a report: on
// every tab the exported image and drawing and the copied data are those with the ring hidden.
TEST_F(LabExportTest, ExportAndCopyLeaveTheKeyboardCursorsRingOut) {
    struct Pictures {
        std::string png;
        std::string svg;
        QImage copied;
        QByteArray copiedPng;
        QByteArray copiedSvg;
    };
    const auto take = [this](const QString& name) {
        Pictures pictures;
        Fake().SaveAnswer = PathIn((name + QStringLiteral(".png")).toStdString().c_str());
        Trigger(lab->Menu().ExportGraph);
        pictures.png = ReadFile(Fake().SaveAnswer);
        Fake().SaveAnswer = PathIn((name + QStringLiteral(".svg")).toStdString().c_str());
        Trigger(lab->Menu().ExportGraph);
        pictures.svg = ReadFile(Fake().SaveAnswer);
        QGuiApplication::clipboard()->clear();
        Trigger(lab->Menu().CopyGraph);
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        pictures.copied = QGuiApplication::clipboard()->image();
        pictures.copiedPng = data->data(QStringLiteral("image/png"));
        pictures.copiedSvg = data->data(QStringLiteral("image/svg+xml"));
        return pictures;
    };
    auto* tabs = lab->Graph().findChild<QTabWidget*>();
    for (const char* tab : {"timePlot", "phasePlot", "energyPlot"}) {
        SCOPED_TRACE(tab);
        QCustomPlot& plot = labparts::Find<QCustomPlot>(lab->Graph(), QString::fromLatin1(tab));
        tabs->setCurrentWidget(&plot);
        Application->ProcessMessages();
        QCPItemTracer& ring = labparts::PlaceCursorRing(plot);
        Application->ProcessMessages(); // a view moved along with the cursor redraws
        const QImage screenWithRing = plot.grab().toImage();
        const Pictures withRing = take(QStringLiteral("with-%1").arg(QLatin1String(tab)));
        EXPECT_TRUE(ring.visible()) << "still shown on the screen";
        EXPECT_TRUE(plot.grab().toImage() == screenWithRing) << "the screen as it was";

        labparts::HideCursorRing(ring);
        EXPECT_FALSE(plot.grab().toImage() == screenWithRing) << "the ring is drawn on the screen";
        const Pictures withoutRing = take(QStringLiteral("without-%1").arg(QLatin1String(tab)));
        ASSERT_FALSE(withoutRing.png.empty());
        ASSERT_FALSE(withoutRing.svg.empty());
        EXPECT_TRUE(withRing.png == withoutRing.png) << "the exported image";
        EXPECT_TRUE(withRing.svg == withoutRing.svg) << "the exported drawing";
        EXPECT_TRUE(withRing.copied == withoutRing.copied) << "the copied image";
        EXPECT_TRUE(withRing.copiedPng == withoutRing.copiedPng) << "the copied PNG data";
        EXPECT_TRUE(withRing.copiedSvg == withoutRing.copiedSvg) << "the copied SVG data";
    }
    EXPECT_TRUE(OtherBoxes().empty());
}

TEST(LabExportCommands, NoGraphNoExport) {
    Application->CreateForm(Form1);
    const std::unique_ptr<TLab> attached = AttachLab(*Form1);
    TLab& lab = *attached;
    lab.UpdateCommands();
    EXPECT_FALSE(lab.Menu().ExportGraph->isEnabled());
    EXPECT_FALSE(lab.Menu().CopyGraph->isEnabled());
    lab.Graph();
    lab.UpdateCommands();
    EXPECT_TRUE(lab.Menu().ExportGraph->isEnabled());
    Application->Reset();
}

} // namespace

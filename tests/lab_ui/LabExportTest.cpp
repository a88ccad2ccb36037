// File > Export Graph and Copy Graph: the graph window's view as a PNG image at the screen's
// pixel density, as an SVG drawing, and on the clipboard.

#include "LabFixture.h"
#include "lab/ExportGraph.h"
#include "tests/lab_ui/LabPlotParts.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QSvgRenderer>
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
    EXPECT_TRUE(Fake().Dialogs.empty());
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
    EXPECT_TRUE(Fake().Dialogs.empty());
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
    EXPECT_TRUE(Fake().Dialogs.empty());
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

    Fake().SaveAnswer = "/proc/graph.png";
    Trigger(lab->Menu().ExportGraph);
    ASSERT_EQ(Fake().Dialogs.size(), 1u);
    EXPECT_NE(Fake().Dialogs[0].Text.find("\"/proc/graph.png\""), std::string::npos)
        << Fake().Dialogs[0].Text;
}

TEST_F(LabExportTest, CopyGraphPutsTheViewOnTheClipboard) {
    QGuiApplication::clipboard()->clear();
    Trigger(lab->Menu().CopyGraph);
    const QImage copied = QGuiApplication::clipboard()->image();
    ASSERT_FALSE(copied.isNull());
    const QImage shown = GraphImage(Plot());
    EXPECT_EQ(copied.size(), shown.size());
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

// File > Print: the graph's page, its caption with it, after a preview; printed to a PDF file it
// is written by the program's own save (every byte through its writes), not by the print system.

#include "LabFixture.h"
#include "SaveFiles.h"
#include "lab/PlotStyle.h"
#include "lab/PrintGraph.h"
#include "tests/lab_ui/LabPlotParts.h"

#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <qcustomplot.h>

#include <unistd.h>

#include <memory>

namespace {

class LabPrintTest : public LabTest {
protected:
    void SetUp() override {
        LabTest::SetUp();
        ASSERT_TRUE(dir_.isValid());
        Form1->StartBtnClick(Form1->StartBtn);
        lab->ShowGraph();
        Application->ProcessMessages();
    }
    QCustomPlot& Plot() const { return labparts::TimePlot(lab->Graph()); }

    QTemporaryDir dir_;
};

// The page's text as a reader of PDF files extracts it.
std::string PdfText(const std::string& path) {
    QProcess extract;
    extract.start(QStringLiteral("pdftotext"), {QString::fromStdString(path), QStringLiteral("-")});
    EXPECT_TRUE(extract.waitForFinished(30000)) << "pdftotext (poppler-utils, from scripts/setup)";
    EXPECT_EQ(extract.exitCode(), 0) << extract.readAllStandardError().toStdString();
    return extract.readAllStandardOutput().toStdString();
}

TEST_F(LabPrintTest, APdfPrintedHeadlessHoldsTheCaptionAndIsWrittenByTheSave) {
    const std::string path = dir_.filePath(QStringLiteral("printed.pdf")).toStdString();
    auto written = std::make_shared<long long>(0);
    Fake().OnWriteFile = [written](int descriptor, const void* data, std::size_t size) -> long long {
        const long long count = ::write(descriptor, data, size);
        *written += count > 0 ? count : 0;
        return count;
    };
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(path));

    EXPECT_TRUE(PrintGraph(Plot(), printer));
    Fake().OnWriteFile = nullptr;
    EXPECT_TRUE(Fake().Dialogs.empty());
    const std::string pdf = ReadFile(path);
    EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
    EXPECT_EQ(*written, static_cast<long long>(pdf.size())) << "every byte through the atomic save";
    const std::string text = PdfText(path);
    const QString caption = Caption(&Plot());
    ASSERT_FALSE(caption.isEmpty());
    EXPECT_NE(text.find(caption.toStdString()), std::string::npos) << "the caption in:\n" << text;
    ASSERT_GT(Plot().legend->itemCount(), 0);
    for (int i = 0; i < Plot().legend->itemCount(); ++i)
        if (auto* entry = qobject_cast<QCPPlottableLegendItem*>(Plot().legend->item(i))) {
            const std::string name = entry->plottable()->name().toStdString();
            EXPECT_NE(text.find(name), std::string::npos) << "the legend's " << name;
        }
    EXPECT_NE(text.find("Time (s)"), std::string::npos) << "the axis' label";
}

// The page as a reader of PDF files draws it, at the screen's resolution.
QImage PdfPage(const std::string& pdf) {
    const QString prefix = QString::fromStdString(pdf + "-page");
    QProcess draw;
    draw.start(QStringLiteral("pdftoppm"),
               {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-png"),
                QStringLiteral("-singlefile"), QString::fromStdString(pdf), prefix});
    EXPECT_TRUE(draw.waitForFinished(30000)) << "pdftoppm (poppler-utils, from scripts/setup)";
    EXPECT_EQ(draw.exitCode(), 0) << draw.readAllStandardError().toStdString();
    return QImage(prefix + QStringLiteral(".png"));
}

// The keyboard cursor's ring stays on the screen and off the printed page.
TEST_F(LabPrintTest, ThePrintedPageLeavesTheKeyboardCursorsRingOut) {
    const auto print = [this](const char* name) {
        const std::string path = dir_.filePath(QString::fromLatin1(name)).toStdString();
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(path));
        EXPECT_TRUE(PrintGraph(Plot(), printer));
        return PdfPage(path);
    };
    QCPItemTracer& ring = labparts::PlaceCursorRing(Plot());
    const QImage withRing = print("with-ring.pdf");
    EXPECT_TRUE(ring.visible()) << "still shown on the screen";
    labparts::HideCursorRing(ring);
    const QImage withoutRing = print("without-ring.pdf");
    ASSERT_FALSE(withoutRing.isNull());
    EXPECT_TRUE(withRing == withoutRing) << "the page as printed with the ring hidden";
}

// Ctrl+P opens the page's preview, titled, with the page painted; closing it prints nothing.
TEST_F(LabPrintTest, PrintOpensAPreviewOfThePage) {
    EXPECT_EQ(lab->Menu().PrintGraph->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
    lab->UpdateCommands();
    ASSERT_TRUE(lab->Menu().PrintGraph->isEnabled());
    QString title;
    bool previewed = false;
    // Looked for until it shows: the preview lays out its page before it opens.
    QTimer look;
    int tries = 0;
    QObject::connect(&look, &QTimer::timeout, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* preview = qobject_cast<QPrintPreviewDialog*>(widget); preview && preview->isVisible()) {
                title = preview->windowTitle();
                previewed = true;
                preview->reject();
            }
        if (previewed || ++tries == 1000)
            look.stop();
    });
    look.start(10);
    lab->Menu().PrintGraph->trigger();
    Application->ProcessMessages();
    EXPECT_TRUE(previewed);
    EXPECT_EQ(title.toStdString(), "Print Graph");
    EXPECT_TRUE(QDir(dir_.path()).isEmpty());
    EXPECT_TRUE(Fake().Dialogs.empty());
}

} // namespace

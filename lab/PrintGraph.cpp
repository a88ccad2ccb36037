#include "lab/PrintGraph.h"

#include "lab/AtomicSave.h"
#include "lab/DrawingLook.h"
#include "lab/PlotStyle.h"
#include "lab/ScreenOnly.h"
#include "vcl/Services.h"

#include <QApplication>
#include <QBuffer>
#include <QByteArray>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include <qcustomplot.h>

#include <algorithm>
#include <string>

namespace {

// The plot's window layout, scaled to the page's printable area and centred at its top. The page
// has the screen's resolution (set by the callers), so that the text measures on the page what it
// does in the window relative to the rest; a resolution of its own would lay out the text in its
// points at that resolution, larger than the boxes made for it. Text and lines stay vectors.
bool PaintPage(QCustomPlot& plot, QPagedPaintDevice& page) {
    const TDrawingLook look(plot, TDrawingLook::Clipped);
    const TWithoutScreenOnly report(plot);
    QCPPainter painter;
    if (!painter.begin(&page))
        return false;
    const double scale = std::min(static_cast<double>(page.width()) / plot.width(),
                                  static_cast<double>(page.height()) / plot.height());
    painter.translate((page.width() - plot.width() * scale) / 2, 0);
    painter.scale(scale, scale);
    plot.toPainter(&painter, plot.width(), plot.height());
    return painter.end();
}

bool PrintsToPdfFile(const QPrinter& printer) {
    return printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty();
}

// The PDF file in memory, with the printer's page and the caption as its title.
QByteArray PdfOf(QCustomPlot& plot, const QPrinter& printer) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    pdf.setPageLayout(printer.pageLayout());
    pdf.setResolution(plot.logicalDpiX());
    pdf.setTitle(Caption(&plot));
    pdf.setCreator(QApplication::applicationName());
    return PaintPage(plot, pdf) ? bytes : QByteArray();
}

} // namespace

bool PrintGraph(QCustomPlot& plot, QPrinter& printer) {
    if (!PrintsToPdfFile(printer)) {
        printer.setResolution(plot.logicalDpiX());
        return PaintPage(plot, printer);
    }
    const std::string path = printer.outputFileName().toStdString();
    const std::string failure = "The graph could not be printed to";
    const QByteArray pdf = PdfOf(plot, printer);
    if (pdf.isEmpty()) {
        ReportSaveFailure(path, failure, "the page could not be made");
        return false;
    }
    return AtomicSave(path, failure, std::string_view(pdf.constData(), static_cast<std::size_t>(pdf.size())));
}

void PrintGraphWithPreview(QCustomPlot& plot) {
    const TCloseWait closeWaits; // until a failure's box has been answered
    QPrinter printer(QPrinter::ScreenResolution);
    printer.setPageOrientation(plot.width() > plot.height() ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setDocName(QStringLiteral("Wobblix graph"));
    QPrintPreviewDialog preview(&printer, QApplication::activeWindow());
    preview.setWindowTitle(QStringLiteral("Print Graph"));
    // The preview paints its pages with a file name still unset; the Print button's file, if any,
    // comes with the last request, which PrintGraph turns into a save.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&plot](QPrinter* target) { PrintGraph(plot, *target); });
    RunModal([&preview] { preview.exec(); });
}

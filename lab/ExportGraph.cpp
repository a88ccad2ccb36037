/*
 * Renders the plot into memory as PNG or SVG, then saves the bytes or puts them on the clipboard.
 * The file name's ending picks the format in GraphFile, and an empty byte array stands for a
 * failed encoding all the way to WriteGraphFile, which reports it. ExportGraphAs asks for the name
 * and size first; ExportGraph takes a path and asks nothing.
 */
#include "lab/ExportGraph.h"

#include "lab/AtomicSave.h"
#include "lab/DrawingLook.h"
#include "lab/ScreenOnly.h"
#include "vcl/Services.h"

#include <QApplication>
#include <QBuffer>
#include <QByteArray>
#include <QClipboard>
#include <QMimeData>
#include <QSvgGenerator>

#include <functional>
#include <optional>

#include <qcustomplot.h>

namespace {

// "graph.SVG" counts as well; a name with any other ending, or none, gets PNG content.
bool IsSvgName(const std::string& path) {
    return QString::fromStdString(path).endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive);
}

bool WriteSvg(QCustomPlot& plot, QIODevice& device) {
    const TDrawingLook look(plot, TDrawingLook::Unclipped);
    const TWithoutScreenOnly report(plot);
    QSvgGenerator svg;
    svg.setOutputDevice(&device);
    // Size, view box, resolution and title have to be set before the painter begins, as the
    // generator refuses changes while it is drawing. With the view box equal to the size, one
    // drawing unit is one logical pixel of the plot.
    svg.setSize(plot.size());
    svg.setViewBox(QRect(QPoint(0, 0), plot.size()));
    // The screen's resolution: the text's point sizes come out as large as in the window, and the
    // drawing's size in millimetres is the window's.
    svg.setResolution(plot.logicalDpiX());
    svg.setTitle(plot.accessibleName());
    QCPPainter painter;
    if (!painter.begin(&svg))
        return false;
    plot.toPainter(&painter, plot.width(), plot.height());
    return painter.end();
}

} // namespace

QImage GraphImage(QCustomPlot& plot) {
    const double ratio = plot.devicePixelRatioF();
    const TWithoutScreenOnly report(plot);
    QImage image = plot.toPixmap(plot.width(), plot.height(), ratio).toImage();
    // Keeps the picture's logical size: a 600 × 400 plot at ratio 2 gives 1200 × 800 pixels that
    // still count as 600 × 400.
    image.setDevicePixelRatio(ratio);
    return image;
}

QImage GraphImage(QCustomPlot& plot, const TExportSize& size) {
    const TWithoutScreenOnly report(plot);
    // Width and height stay the window's and only the scale changes, so the layout is the same
    // with more or fewer pixels.
    QImage image = plot.toPixmap(plot.width(), plot.height(), size.Scale).toImage();
    if (size.DotsPerInch > 0) {
        // PNG stores its density per metre: 300 dots per inch become 300 / 0.0254 ≈ 11811.
        const int perMetre = qRound(size.DotsPerInch / 0.0254);
        image.setDotsPerMeterX(perMetre);
        image.setDotsPerMeterY(perMetre);
    }
    return image;
}

namespace {

QByteArray Encoded(const std::function<bool(QIODevice&)>& encode) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Drops whatever was encoded before a failure, so a partial picture never passes for a whole
    // one.
    return encode(buffer) ? bytes : QByteArray();
}

QByteArray Png(const QImage& image) {
    // The format is named because a buffer has no file name to tell it from.
    return Encoded([&image](QIODevice& device) { return image.save(&device, "PNG"); });
}

} // namespace

QByteArray GraphSvg(QCustomPlot& plot) {
    return Encoded([&plot](QIODevice& device) { return WriteSvg(plot, device); });
}

// In memory: neither encoder reports a write that fell short, so neither writes to the disk.
QByteArray GraphFile(QCustomPlot& plot, const std::string& path, const std::optional<TExportSize>& size) {
    if (IsSvgName(path))
        return GraphSvg(plot);
    return Png(size ? GraphImage(plot, *size) : GraphImage(plot));
}

bool WriteGraphFile(const std::string& path, const QByteArray& file) {
    const std::string failure = "The graph could not be exported to";
    // Without this check an empty content would go to AtomicSave and replace an existing file.
    if (file.isEmpty()) {
        ReportSaveFailure(path, failure, "the picture could not be made");
        return false;
    }
    return AtomicSave(path, failure,
                      std::string_view(file.constData(), static_cast<std::size_t>(file.size())));
}

bool ExportGraph(QCustomPlot& plot, const std::string& path) {
    return WriteGraphFile(path, GraphFile(plot, path));
}

bool ExportGraphAs(QCustomPlot& plot) {
    const TCloseWait closeWaits; // until a failure's box has been answered
    const std::string path = ChooseSaveFile(
        TSaveRequest{"Export Graph", "wobblix-graph.png", "PNG image (*.png);;SVG drawing (*.svg)"});
    // False here and after the size question means cancelled, with no error box shown, so a caller
    // can't take false for a failure.
    if (path.empty())
        return false;
    if (IsSvgName(path)) // a drawing has no pixels to choose
        return WriteGraphFile(path, GraphSvg(plot));
    // An unusable width leaves this function as an exception from PrintWidthOf, before anything is
    // rendered or written.
    const std::optional<TExportSize> size = AskExportSize(plot.size(), plot.devicePixelRatioF());
    if (!size)
        return false;
    return WriteGraphFile(path, GraphFile(plot, path, size));
}

void CopyGraph(QCustomPlot& plot) {
    const QImage image = GraphImage(plot);
    auto* data = new QMimeData; // the clipboard's from here on
    data->setImageData(image);
    // Made from the same image as above, so both have the same pixels. All three forms are made
    // now, so later changes to the plot don't reach the clipboard.
    data->setData(QStringLiteral("image/png"), Png(image));
    data->setData(QStringLiteral("image/svg+xml"), GraphSvg(plot));
    QApplication::clipboard()->setMimeData(data);
}

#include "lab/ExportGraph.h"

#include "lab/AtomicSave.h"
#include "vcl/Services.h"

#include <QApplication>
#include <QBuffer>
#include <QByteArray>
#include <QClipboard>
#include <QSvgGenerator>

#include <qcustomplot.h>

namespace {

bool WriteSvg(QCustomPlot& plot, QIODevice& device) {
    QSvgGenerator svg;
    svg.setOutputDevice(&device);
    svg.setSize(plot.size());
    svg.setViewBox(QRect(QPoint(0, 0), plot.size()));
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
    QImage image = plot.toPixmap(plot.width(), plot.height(), ratio).toImage();
    image.setDevicePixelRatio(ratio);
    return image;
}

// In memory: neither encoder reports a write that fell short, so neither writes to the disk.
QByteArray GraphFile(QCustomPlot& plot, const std::string& path) {
    const bool svg = QString::fromStdString(path).endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const bool made = svg ? WriteSvg(plot, buffer) : GraphImage(plot).save(&buffer, "PNG");
    return made ? bytes : QByteArray();
}

bool WriteGraphFile(const std::string& path, const QByteArray& file) {
    const std::string failure = "The graph could not be exported to";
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
    if (path.empty())
        return false;
    return ExportGraph(plot, path);
}

void CopyGraph(QCustomPlot& plot) {
    QApplication::clipboard()->setImage(GraphImage(plot));
}

#include "lab/ExportGraph.h"

#include "lab/AtomicSave.h"
#include "vcl/Services.h"

#include <QApplication>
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

bool ExportGraph(QCustomPlot& plot, const std::string& path) {
    const bool svg = QString::fromStdString(path).endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive);
    return AtomicSave(path, "The graph could not be exported to", [&](QIODevice& file) {
        return svg ? WriteSvg(plot, file) : GraphImage(plot).save(&file, "PNG");
    });
}

bool ExportGraphAs(QCustomPlot& plot) {
    const std::string path = ChooseSaveFile(
        TSaveRequest{"Export Graph", "wobblix-graph.png", "PNG image (*.png);;SVG drawing (*.svg)"});
    if (path.empty())
        return false;
    return ExportGraph(plot, path);
}

void CopyGraph(QCustomPlot& plot) {
    QApplication::clipboard()->setImage(GraphImage(plot));
}

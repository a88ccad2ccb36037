#include "lab/ExportGraph.h"

#include "vcl/Dialogs.h"
#include "vcl/Services.h"

#include <QApplication>
#include <QClipboard>
#include <QSaveFile>
#include <QSvgGenerator>

#include <qcustomplot.h>

namespace {

void ReportFailure(const std::string& path, const QString& reason) {
    std::string why = reason.toStdString();
    if (why.empty())
        why = "unknown error";
    MessageDlg("The graph could not be exported to \"" + path + "\": " + why + ".", mtError, {mbOK}, 0);
}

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
    const QString name = QString::fromStdString(path);
    QSaveFile file(name);
    if (!file.open(QIODevice::WriteOnly)) {
        ReportFailure(path, file.errorString());
        return false;
    }
    const bool svg = name.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive);
    const bool written = (svg ? WriteSvg(plot, file) : GraphImage(plot).save(&file, "PNG")) && file.flush();
    if (!written) {
        const QString reason = file.errorString();
        file.cancelWriting();
        ReportFailure(path, reason);
        return false;
    }
    if (!file.commit()) {
        ReportFailure(path, file.errorString());
        return false;
    }
    return true;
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

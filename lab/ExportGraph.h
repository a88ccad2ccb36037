#pragma once
// The graph window's view as a picture: a PNG image at the screen's pixel density or an SVG
// drawing, made in memory and then written atomically like the results, and an image on the
// clipboard.

#include "lab/ExportSize.h"

#include <QByteArray>
#include <QImage>

#include <string>

class QCustomPlot;

// The plot as it is on the screen, at its device pixel ratio.
QImage GraphImage(QCustomPlot& plot);
// The plot's layout at another size.
QImage GraphImage(QCustomPlot& plot, const TExportSize& size);
// The plot as an SVG drawing of its size on the screen; empty when the encoder failed.
QByteArray GraphSvg(QCustomPlot& plot);
// The file's content for `path`: an SVG drawing for a name ending in .svg, a PNG image otherwise
// (at `size`, or as on the screen); empty when the encoder failed.
QByteArray GraphFile(QCustomPlot& plot, const std::string& path, const std::optional<TExportSize>& size = {});
// Writes a made picture to `path`; false once the error box was shown.
bool WriteGraphFile(const std::string& path, const QByteArray& file);
// Both: the plot as a picture at `path`.
bool ExportGraph(QCustomPlot& plot, const std::string& path);
// Asks for the file and, for a PNG, its size (Cancel writes nothing, false) and exports there.
bool ExportGraphAs(QCustomPlot& plot);
// The view on the clipboard as an image, and as PNG and SVG data for programs that take those.
void CopyGraph(QCustomPlot& plot);

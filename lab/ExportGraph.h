#pragma once
// The graph window's view as a picture: a PNG image at the screen's pixel density or an SVG
// drawing, written atomically like the results, and an image on the clipboard.

#include <QImage>

#include <string>

class QCustomPlot;

// The plot as it is on the screen, at its device pixel ratio.
QImage GraphImage(QCustomPlot& plot);
// Writes the plot to `path`: an SVG drawing for a name ending in .svg, a PNG image otherwise;
// false once the error box was shown.
bool ExportGraph(QCustomPlot& plot, const std::string& path);
// Asks for the file (Cancel writes nothing, false) and exports there.
bool ExportGraphAs(QCustomPlot& plot);
void CopyGraph(QCustomPlot& plot);

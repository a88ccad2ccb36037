#pragma once
// The accessible description of a lab plot: what it shows, then what is in view now (each axis's
// range under its label, the traces drawn, the run's parameters from the caption), brought up to
// date at each drawing, so as the view zooms or pans and as runs and traces come and go. A screen
// reader has no other way to learn what the plot draws.

#include <QString>

class QCustomPlot;

// `about` says once what the plot shows; the rest follows the plot.
void DescribeView(QCustomPlot* plot, const QString& about);

// The description as it stands now.
QString ViewDescription(QCustomPlot* plot, const QString& about);

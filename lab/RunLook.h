#pragma once
// How a run of the history is drawn: the newest with solid lines, each older one in a dash
// pattern of its own, in the same colors, so that runs are told apart by their dashes and every
// trace keeps its contrast against the background.

#include <QPen>
#include <QString>
#include <QVector>

// The patterns of the older runs (dash and gap lengths in pixels), by the history's dash number.
QVector<qreal> RunDashPattern(int dash);
// A one-pixel pen of `color`: solid for dash -1 (the newest run), else that pattern.
QPen RunPen(const QColor& color, int dash);

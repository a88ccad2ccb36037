#include "lab/RunLook.h"

#include "lab/core/RunHistory.h"

#include <array>

namespace {
// Told apart by their rhythm, not by their lightness: dashes, dots, and mixtures of both.
const std::array<QVector<qreal>, TRunHistory::Dashes> Patterns = {{
    {6, 3},
    {2, 2},
    {9, 3, 2, 3},
    {14, 5},
    {9, 3, 2, 3, 2, 3},
    {1, 4},
    {14, 3, 5, 3},
}};
} // namespace

QVector<qreal> RunDashPattern(int dash) {
    return dash >= 0 && dash < TRunHistory::Dashes ? Patterns[static_cast<std::size_t>(dash)]
                                                   : QVector<qreal>{};
}

QPen RunPen(const QColor& color, int dash) {
    QPen pen(color, 1);
    if (dash >= 0)
        pen.setDashPattern(RunDashPattern(dash));
    return pen;
}

#include "lab/Contrast.h"

#include "lab/PlotStyle.h"

QColor ReadableOn(const QColor& text, const QColor& background, double ratio) {
    QColor color = text;
    // Each step takes 2 % off the value; black reaches any ratio up to 21 on white.
    for (int i = 0; i < 200 && ContrastRatio(color, background) < ratio; ++i) {
        const QColor darker = color.darker(102);
        if (darker == color) {
            color = QColor(Qt::black);
            break;
        }
        color = darker;
    }
    return color;
}

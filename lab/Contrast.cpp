#include "lab/Contrast.h"

#include "lab/PlotStyle.h"

QColor ReadableOn(const QColor& text, const QColor& background, double ratio) {
    QColor colour = text;
    // Each step takes 2 % off the value; black reaches any ratio up to 21 on white.
    for (int i = 0; i < 200 && ContrastRatio(colour, background) < ratio; ++i) {
        const QColor darker = colour.darker(102);
        if (darker == colour) {
            colour = QColor(Qt::black);
            break;
        }
        colour = darker;
    }
    return colour;
}

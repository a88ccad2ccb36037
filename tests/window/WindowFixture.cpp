/*
 * Answers the fixture's questions about the shown window: the widget tree tells what lies over a
 * button's centre, and pixel scans of the spring's bitmap stop at the first deciding pixel.
 */
#include "WindowFixture.h"

#include <QPoint>
#include <QWidget>

bool WindowTest::StopCovered() {
    QWidget* stop = Form1->StopBtn->Widget();
    QWidget* window = stop->window();
    const QPoint centre = stop->mapTo(window, stop->rect().center());
    QWidget* there = window->childAt(centre);
    // Null means bare window there; a child of Stop counts as Stop.
    return there != nullptr && there != stop && !stop->isAncestorOf(there);
}

bool WindowTest::SpringBlank() {
    TBitmap& bitmap = Form1->Spring->Image->Bitmap();
    for (Integer y = 0; y < bitmap.Height(); ++y)
        for (Integer x = 0; x < bitmap.Width(); ++x)
            if (bitmap.Pixel(x, y) != Form1->Spring->Color())
                return false;
    // A bitmap without pixels also counts as blank.
    return true;
}

bool WindowTest::WeightDrawn() {
    TBitmap& bitmap = Form1->Spring->Image->Bitmap();
    for (Integer y = 0; y < bitmap.Height(); ++y)
        for (Integer x = 0; x < bitmap.Width(); ++x)
            if (bitmap.Pixel(x, y) == clBlue)
                return true;
    return false;
}

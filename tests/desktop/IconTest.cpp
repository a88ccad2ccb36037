// The application icon as the program sets it: the pictures come out of the compiled-in resource
// (which a static library could lose at link time) and show the blue weight under the coil, and
// the desktop entry the window system is told about is the one in data/.

#include "vcl/Icon.h"

#include <QColor>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QList>
#include <QSize>

#include <gtest/gtest.h>

namespace {

QImage Picture(int size) {
    return QGuiApplication::windowIcon().pixmap(QSize(size, size), 1.0).toImage();
}

TEST(ApplicationIcon, ComesInBothSizesFromTheResource) {
    SetApplicationIcon();
    const QIcon icon = QGuiApplication::windowIcon();
    ASSERT_FALSE(icon.isNull());
    const QList<QSize> sizes = icon.availableSizes();
    EXPECT_TRUE(sizes.contains(QSize(32, 32)));
    EXPECT_TRUE(sizes.contains(QSize(64, 64)));
}

// Points on the 32 x 32 grid, scaled to each size: the tile's transparent corner, the fixed bar,
// the coil where it leaves the bar, and the middle of the weight.
TEST(ApplicationIcon, ShowsTheCoilAndTheBlueWeight) {
    SetApplicationIcon();
    for (int size : {32, 64}) {
        SCOPED_TRACE(size);
        const QImage image = Picture(size);
        ASSERT_EQ(image.size(), QSize(size, size));
        const int scale = size / 32;
        auto at = [&](int x, int y) { return image.pixelColor(x * scale, y * scale); };

        EXPECT_EQ(at(0, 0).alpha(), 0) << "corner";
        EXPECT_LT(at(16, 4).lightness(), 80) << "bar";
        EXPECT_LT(at(16, 6).lightness(), 80) << "top of the coil";
        const QColor weight = at(16, 25);
        EXPECT_GT(weight.blue(), 200) << "weight";
        EXPECT_LT(weight.red(), 80) << "weight";
        EXPECT_EQ(weight.alpha(), 255) << "weight";
    }
}

TEST(ApplicationIcon, NamesTheInstalledDesktopEntry) {
    SetApplicationIcon();
    EXPECT_EQ(QGuiApplication::desktopFileName(), QString(DesktopFileName));
    EXPECT_TRUE(QFileInfo::exists(QString(WOBBLIX_DATA_DIR "/") + DesktopFileName + ".desktop"))
        << "no data/" << DesktopFileName << ".desktop";
}

} // namespace

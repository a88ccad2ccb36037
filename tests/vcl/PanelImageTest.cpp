// Panels and images: what reaches the screen, and when the panel's resize event runs.

#include "tests/support/FakeServices.h"
#include "tests/support/Gui.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

#include <QCoreApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <functional>

#include <gtest/gtest.h>

namespace {

constexpr TColor Face = RGB(212, 208, 200);
constexpr TColor Light = RGB(255, 255, 255);
constexpr TColor Shadow = RGB(160, 160, 160);

TEST(Panel, PaintsItsColorAndItsBevel) {
    struct Case {
        const char* name;
        TBevelCut outer;
        TColor topLeft, bottomRight;
    };
    const Case cases[] = {
        {"raised", bvRaised, Light, Shadow},
        {"lowered", bvLowered, Shadow, Light},
        {"none", bvNone, Face, Face},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TForm form(Application);
        TPanel panel(&form);
        panel.SetParent(&form);
        panel.SetBounds(0, 0, 40, 30);
        panel.SetColor(Face);
        panel.SetBevelOuter(c.outer);
        const QImage shown = Rendering(panel);
        EXPECT_EQ(PixelOf(shown, 0, 0), c.topLeft);
        EXPECT_EQ(PixelOf(shown, 38, 0), c.topLeft);
        EXPECT_EQ(PixelOf(shown, 0, 28), c.topLeft);
        EXPECT_EQ(PixelOf(shown, 39, 0), c.bottomRight); // the corners belong to the shadow side
        EXPECT_EQ(PixelOf(shown, 0, 29), c.bottomRight);
        EXPECT_EQ(PixelOf(shown, 39, 29), c.bottomRight);
        EXPECT_EQ(PixelOf(shown, 1, 1), Face);
        EXPECT_EQ(PixelOf(shown, 20, 15), Face);
        EXPECT_EQ(PixelOf(shown, 38, 28), Face);
    }
}

TEST(Panel, ResizeRunsAtFirstShowAndAtEverySizeChange) {
    TForm form(Application);
    TPanel panel(&form);
    panel.SetParent(&form);
    panel.SetBounds(10, 10, 50, 100); // before the handler is bound, as the spring does
    std::vector<QSize> sizes;
    panel.OnResize = [&](TObject* sender) {
        EXPECT_EQ(sender, &panel);
        sizes.emplace_back(panel.Width(), panel.Height());
    };
    panel.SetHeight(120); // hidden: the toolkit keeps the change for the first show
    EXPECT_TRUE(sizes.empty());
    ShowAndActivate(form);
    EXPECT_EQ(sizes, std::vector<QSize>{QSize(50, 120)});
    panel.SetWidth(60);
    panel.SetLeft(30); // a move is not a resize
    EXPECT_EQ(sizes, (std::vector<QSize>{QSize(50, 120), QSize(60, 120)}));
}

// The spring replaces its image inside the resize event of the first show.
TEST(Panel, ControlsCreatedInTheFirstResizeAreShown) {
    TForm form(Application);
    TPanel panel(&form);
    panel.SetParent(&form);
    TImage* image = new TImage(&panel);
    panel.OnResize = [&](TObject*) {
        delete image;
        image = new TImage(&panel);
        image->SetParent(&panel);
        image->SetBounds(1, 1, panel.Width() - 2, panel.Height() - 2);
    };
    ShowAndActivate(form);
    EXPECT_TRUE(image->Widget()->isVisible());
    EXPECT_EQ(image->Width(), panel.Width() - 2);
}

TEST(Panel, DisabledPanelDisablesWhatItHolds) {
    TForm form(Application);
    TPanel panel(&form);
    panel.SetParent(&form);
    TEdit edit(&panel);
    edit.SetParent(&panel);
    ShowAndActivate(form);
    panel.SetEnabled(false);
    EXPECT_TRUE(edit.Enabled()); // its own setting is kept
    EXPECT_FALSE(edit.Widget()->isEnabled());
    panel.SetEnabled(true);
    EXPECT_TRUE(edit.Widget()->isEnabled());
}

class ImageTest : public testing::Test {
protected:
    ImageTest() {
        form->SetColor(clRed);
        image.SetParent(form);
        image.SetBounds(5, 5, 30, 20);
    }
    TForm* form = new TForm(Application);
    TImage& image = *new TImage(form);
};

TEST_F(ImageTest, StartsAtTheDefaultSizeAndTakesItsSizeForTheBitmap) {
    TImage fresh(form);
    EXPECT_EQ(fresh.Width(), 105);
    EXPECT_EQ(fresh.Height(), 105);
    EXPECT_FALSE(image.HasBitmap());
    EXPECT_EQ(image.Bitmap().Width(), 30);
    EXPECT_EQ(image.Bitmap().Height(), 20);
}

TEST_F(ImageTest, BitmapPixelsReachTheRendering) {
    TCanvas& canvas = image.Canvas();
    canvas.SetBrushColor(clYellow);
    canvas.FillRect({0, 0, 30, 20});
    canvas.SetPenColor(clBlue);
    canvas.MoveTo(2, 3);
    canvas.LineTo(12, 3);
    canvas.SetBrushColor(RGB(1, 2, 3));
    canvas.FillRect({20, 10, 22, 12});
    const QImage shown = Rendering(image);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x)
            ASSERT_EQ(PixelOf(shown, x, y), image.Bitmap().Pixel(x, y)) << x << "," << y;
    EXPECT_EQ(PixelOf(shown, 11, 3), clBlue);
    EXPECT_EQ(PixelOf(shown, 12, 3), clYellow);
}

TEST_F(ImageTest, EachPixelIsACrispBlockAtDoubleResolution) {
    image.Canvas().SetBrushColor(clBlack);
    image.Canvas().FillRect({0, 0, 30, 20});
    image.Canvas().SetBrushColor(clWhite);
    image.Canvas().FillRect({3, 4, 4, 5}); // one white pixel
    QImage shown(60, 40, QImage::Format_RGB32);
    shown.setDevicePixelRatio(2);
    image.Widget()->render(&shown);
    for (int y = 6; y < 12; ++y)
        for (int x = 4; x < 10; ++x) {
            const bool inside = x >= 6 && x < 8 && y >= 8 && y < 10;
            EXPECT_EQ(PixelOf(shown, x, y), inside ? clWhite : clBlack) << x << "," << y;
        }
}

// Records the areas that the image widget is asked to paint.
class PaintSpy : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            areas.push_back(static_cast<QPaintEvent*>(event)->rect());
        return false;
    }
    std::vector<QRect> areas;
};

TEST_F(ImageTest, AChangeRepaintsOnlyTheChangedArea) {
    ShowAndActivate(*form);
    TCanvas& canvas = image.Canvas();
    QCoreApplication::processEvents();
    PaintSpy spy;
    image.Widget()->installEventFilter(&spy);
    canvas.SetBrushColor(clBlue);
    canvas.FillRect({4, 5, 8, 7});
    QCoreApplication::processEvents();
    ASSERT_FALSE(spy.areas.empty());
    for (const QRect& area : spy.areas)
        EXPECT_EQ(area, QRect(4, 5, 4, 2));
}

// The image and a margin of two pixels around it as the window system has them: what the
// window's paints put into its backing store, not a fresh rendering.
QImage ShownAround(TImage& image) {
    QCoreApplication::processEvents();
    QWidget* window = image.Widget()->window();
    const QPoint at = image.Widget()->mapTo(window, QPoint(-2, -2));
    return window->windowHandle()
        ->screen()
        ->grabWindow(window->winId(), at.x(), at.y(), image.Width() + 4, image.Height() + 4)
        .toImage();
}

// Every change reaches the window exactly, and nothing of it beyond the image's bitmap.
TEST_F(ImageTest, TheWindowShowsTheBitmapAfterEveryChange) {
    image.SetBounds(5, 5, 34, 24); // the bitmap is made 30 x 20 first, the image then grows
    image.SetBounds(5, 5, 30, 20);
    ShowAndActivate(*form);
    image.Bitmap();
    image.SetBounds(5, 5, 34, 24);
    TCanvas& canvas = image.Canvas();
    const std::function<void()> rounds[] = {
        [&] {
            canvas.SetBrushColor(clYellow);
            canvas.FillRect({0, 0, 30, 20});
        },
        [&] {
            canvas.SetPenColor(clBlue);
            canvas.MoveTo(1, 1);
            canvas.LineTo(28, 17);
            canvas.LineTo(29, 0);
            canvas.MoveTo(-4, 30);
            canvas.LineTo(40, -6);
        },
        [&] {
            canvas.SetBrushColor(RGB(1, 2, 3));
            canvas.FillRect({12, 8, 19, 30});
            image.Bitmap().SetPixel(0, 19, RGB(250, 251, 252));
        },
        [&] {
            canvas.SetPenColor(clYellow); // retraced: erased again
            canvas.MoveTo(1, 1);
            canvas.LineTo(28, 17);
        },
    };
    int round = 0;
    for (const std::function<void()>& draw : rounds) {
        SCOPED_TRACE(testing::Message() << "round " << round++);
        draw();
        const QImage shown = ShownAround(image);
        ASSERT_EQ(shown.size(), QSize(38, 28));
        for (int y = -2; y < 26; ++y)
            for (int x = -2; x < 36; ++x) {
                const bool onBitmap = x >= 0 && y >= 0 && x < 30 && y < 20;
                ASSERT_EQ(PixelOf(shown, x + 2, y + 2), onBitmap ? image.Bitmap().Pixel(x, y) : clRed)
                    << x << "," << y;
            }
    }
}

// Beneath an image that its bitmap covers nothing is painted again when the bitmap changes; where
// the image has grown beyond its bitmap, what lies beneath still shows around it.
TEST_F(ImageTest, PaintsWhatLiesBeneathOnlyWhereTheBitmapDoesNotCover) {
    ShowAndActivate(*form);
    TCanvas& canvas = image.Canvas();
    canvas.SetBrushColor(clYellow);
    canvas.FillRect({0, 0, 30, 20});
    QCoreApplication::processEvents();
    PaintSpy beneath;
    form->Widget()->installEventFilter(&beneath);
    canvas.SetBrushColor(clBlue);
    canvas.FillRect({4, 5, 8, 7});
    QCoreApplication::processEvents();
    EXPECT_TRUE(beneath.areas.empty()) << "the form was painted beneath the covered image";

    image.SetBounds(5, 5, 40, 30); // the bitmap keeps its 30 x 20
    canvas.FillRect({0, 0, 2, 2});
    QCoreApplication::processEvents();
    const QImage shown = Rendering(*form);
    EXPECT_EQ(PixelOf(shown, 5 + 29, 5 + 19), clYellow);
    EXPECT_EQ(PixelOf(shown, 5 + 6, 5 + 6), clBlue);
    EXPECT_EQ(PixelOf(shown, 5 + 35, 5 + 10), clRed) << "beside the bitmap";
    EXPECT_EQ(PixelOf(shown, 5 + 10, 5 + 25), clRed) << "below the bitmap";
}

} // namespace

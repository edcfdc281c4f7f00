#include "platform/FocusRect.h"
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// A picture with a different colour in every pixel, so that any pixel changed twice or left
// changed shows.
QImage Pattern(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgb(x * 7 % 256, y * 11 % 256, (x * y) % 256));
    return image;
}

bool Inverted(const QImage& now, const QImage& before, int x, int y)
{
    return (now.pixel(x, y) & 0xFFFFFF) == (~before.pixel(x, y) & 0xFFFFFF);
}

void Frame(QImage& image, int l, int t, int r, int b)
{
    QPainter painter(&image);
    painter.scale(3, 3); // device pixels, whatever the painter's transform
    DrawFocusRect(painter, l, t, r, b);
}

} // namespace

TEST(FocusRectTest, InvertsEveryOtherBorderPixelOnceAndASecondDrawingRestoresThePicture)
{
    const QImage before = Pattern(40, 30);
    QImage image = before;
    Frame(image, 15, 5, 4, 20); // corners in any order: pixels 4..14 across, 5..19 down
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 40; ++x) {
            const bool onBorder = ((x == 4 || x == 14) && y >= 5 && y <= 19) ||
                                  ((y == 5 || y == 19) && x >= 4 && x <= 14);
            if (onBorder && (x + y) % 2 == 0)
                EXPECT_TRUE(Inverted(image, before, x, y)) << x << "," << y;
            else
                EXPECT_EQ(image.pixel(x, y), before.pixel(x, y)) << x << "," << y;
        }
    }
    Frame(image, 15, 5, 4, 20);
    EXPECT_EQ(image, before);
}

TEST(FocusRectTest, ThinAndEmptyRectangles)
{
    const QImage before = Pattern(20, 20);
    QImage image = before;
    Frame(image, 2, 2, 2, 10); // no width: nothing
    EXPECT_EQ(image, before);
    Frame(image, 2, 4, 10, 5); // one pixel high: each pixel once
    EXPECT_TRUE(Inverted(image, before, 2, 4));
    EXPECT_EQ(image.pixel(3, 4), before.pixel(3, 4));
    EXPECT_TRUE(Inverted(image, before, 4, 4));
    Frame(image, 2, 4, 10, 5);
    EXPECT_EQ(image, before);
}

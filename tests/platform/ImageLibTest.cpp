#include "platform/ImageLib.h"
#include "platform/RuntimeError.h"
#include <gtest/gtest.h>
#include <cmath>

namespace {

// A 5 x 3 picture whose every pixel has its own colour, so any misplaced pixel shows.
QImage Numbered()
{
    QImage image(5, 3, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 40, y * 80, 7));
    return image;
}

} // namespace

TEST(DovikRotateImage, NullSourceGivesNullImage)
{
    EXPECT_TRUE(DovikRotateImage(QImage(), 0).isNull());
    EXPECT_TRUE(DovikRotateImage(QImage(), 4500).isNull());
}

// A thin strip turned by 45 degrees needs a square of more than 2 GiB: the turn is refused
// rather than allocated.
TEST(DovikRotateImage, ATurnLargerThanCanBeDrawnIsRefused)
{
    QImage strip(32767, 16, QImage::Format_RGB32);
    strip.fill(Qt::black);
    try {
        DovikRotateImage(strip, 4500);
        ADD_FAILURE() << "turned";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.Number(), errOutOfMemory);
    }
    EXPECT_EQ(DovikRotateImage(strip, 9000).size(), QSize(16, 32767));
}

TEST(DovikRotateImage, AngleZeroIsAPlainScreenCompatibleCopy)
{
    QImage mono(8, 4, QImage::Format_Mono);
    mono.fill(1);
    mono.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    mono.setPixel(2, 1, 0);
    const QImage copy = DovikRotateImage(mono, 0);
    ASSERT_EQ(copy.format(), QImage::Format_RGB32);
    ASSERT_EQ(copy.size(), mono.size());
    EXPECT_EQ(copy.pixel(2, 1), qRgb(255, 255, 255));
    EXPECT_EQ(copy.pixel(3, 1), qRgb(0, 0, 0));
    EXPECT_EQ(DovikRotateImage(Numbered(), 36000), Numbered());
}

// Counter-clockwise as seen: the right edge goes to the top for a quarter turn.
TEST(DovikRotateImage, QuarterTurnsMoveWholePixels)
{
    const QImage source = Numbered();
    const int w = source.width();
    const int h = source.height();
    struct Case {
        std::int32_t angle;
        QSize size;
        QPoint (*to)(int x, int y, int w, int h);
    };
    const Case cases[] = {
        {9000, {3, 5}, [](int x, int y, int w, int) { return QPoint(y, w - 1 - x); }},
        {-27000, {3, 5}, [](int x, int y, int w, int) { return QPoint(y, w - 1 - x); }},
        {18000, {5, 3}, [](int x, int y, int w, int h) { return QPoint(w - 1 - x, h - 1 - y); }},
        {27000, {3, 5}, [](int x, int y, int, int h) { return QPoint(h - 1 - y, x); }},
        {-9000, {3, 5}, [](int x, int y, int, int h) { return QPoint(h - 1 - y, x); }},
        {45000, {3, 5}, [](int x, int y, int w, int) { return QPoint(y, w - 1 - x); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        const QImage turned = DovikRotateImage(source, c.angle);
        ASSERT_EQ(turned.size(), c.size);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                EXPECT_EQ(turned.pixel(c.to(x, y, w, h)), source.pixel(x, y)) << x << "," << y;
    }
}

TEST(DovikRotateImage, OddAngleFitsTheTurnedBoundingBoxWithWhiteCorners)
{
    // A black square with a red mark in the middle of its right edge.
    QImage source(100, 60, QImage::Format_RGB32);
    source.fill(Qt::black);
    for (int y = 25; y < 35; ++y)
        for (int x = 90; x < 100; ++x)
            source.setPixel(x, y, qRgb(255, 0, 0));
    const QImage before = source.copy();

    const QImage turned = DovikRotateImage(source, 4500);
    const double side = (100 + 60) * std::sqrt(0.5);
    ASSERT_EQ(turned.size(), QSize(int(std::lround(side)), int(std::lround(side))));
    EXPECT_EQ(turned.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(turned.pixel(turned.width() - 1, turned.height() - 1), qRgb(255, 255, 255));
    EXPECT_EQ(turned.pixel(turned.width() / 2, turned.height() / 2), qRgb(0, 0, 0));
    // The mark, 45 pixels right of the centre, now lies up and to the right of it.
    const double r = 45 * std::sqrt(0.5);
    EXPECT_EQ(turned.pixel(int(turned.width() / 2.0 + r), int(turned.height() / 2.0 - r)), qRgb(255, 0, 0));
    EXPECT_EQ(source, before);
}

namespace {

constexpr QRgb kBlue = qRgb(0, 0, 255);
constexpr QRgb kRed = qRgb(255, 0, 0);
constexpr QRgb kWhite = qRgb(255, 255, 255);

// 4 x 2 pixels: the top row red, white, red, white; the bottom row white.
QImage RedMarks()
{
    QImage image(4, 2, QImage::Format_RGB32);
    image.fill(kWhite);
    image.setPixel(0, 0, kRed);
    image.setPixel(2, 0, kRed);
    return image;
}

QImage BlueCanvas()
{
    QImage canvas(8, 4, QImage::Format_RGB32);
    canvas.fill(kBlue);
    return canvas;
}

} // namespace

TEST(DovikDrawTransparentBitmap, StretchesAndLeavesTheLeftOutColourOut)
{
    QImage canvas = BlueCanvas();
    {
        Dc dc(canvas);
        EXPECT_EQ(DovikDrawTransparentBitmap(dc, 0, 0, 8, 4, RedMarks(), 0, 0, 4, 2, 0xFFFFFF, -1), 0);
    }
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(canvas.pixel(x, y), y < 2 && (x / 2) % 2 == 0 ? kRed : kBlue) << x << "," << y;

    // Another left-out colour (a colour value is red in the low byte): the white is drawn.
    QImage second = BlueCanvas();
    {
        Dc dc(second);
        EXPECT_EQ(DovikDrawTransparentBitmap(dc, 0, 0, 8, 4, RedMarks(), 0, 0, 4, 2, 0x0000FF, 0), 0);
    }
    EXPECT_EQ(second.pixel(0, 0), kBlue);
    EXPECT_EQ(second.pixel(2, 0), kWhite);
    EXPECT_EQ(second.pixel(0, 3), kWhite);
}

// On a page whose y grows upward callers pass the negated height; the top row stays on top.
TEST(DovikDrawTransparentBitmap, KeepsTheTopRowOnTopOfAnUpwardPage)
{
    QImage canvas = BlueCanvas();
    {
        Dc dc(canvas);
        dc.SetMapMode(MM_ISOTROPIC);
        dc.SetWindowExt(8, 4);
        dc.SetViewportExt(8, -4);
        dc.SetViewportOrg(0, 4);
        EXPECT_EQ(DovikDrawTransparentBitmap(dc, 0, 4, 8, -4, RedMarks(), 0, 0, 4, 2, 0xFFFFFF, -1), 0);
    }
    EXPECT_EQ(canvas.pixel(0, 0), kRed);
    EXPECT_EQ(canvas.pixel(0, 3), kBlue);
    EXPECT_EQ(canvas.pixel(2, 0), kBlue);
}

TEST(DovikDrawTransparentBitmap, RefusesWhatItCannotDrawAndDrawsNothing)
{
    struct Case {
        const char* name;
        QImage bitmap;
        std::int32_t xSrc, ySrc, cxSrc, cySrc;
    } cases[] = {
        {"no bitmap", QImage(), 0, 0, 4, 2},
        {"source beyond the right edge", RedMarks(), 1, 0, 4, 2},
        {"source above the top", RedMarks(), 0, -1, 4, 2},
        {"source extent past 32 bits", RedMarks(), INT32_MAX, 0, INT32_MAX, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QImage canvas = BlueCanvas();
        {
            Dc dc(canvas);
            EXPECT_NE(DovikDrawTransparentBitmap(dc, 0, 0, 8, 4, c.bitmap, c.xSrc, c.ySrc, c.cxSrc, c.cySrc,
                                                 0xFFFFFF, -1),
                      0);
        }
        EXPECT_EQ(canvas, BlueCanvas());
    }
}

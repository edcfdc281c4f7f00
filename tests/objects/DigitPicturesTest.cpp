#include "objects/DigitPictures.h"
#include <gtest/gtest.h>

namespace {

int BlackPixels(const QImage& glyph)
{
    const QImage rgb = glyph.convertToFormat(QImage::Format_RGB32);
    int n = 0;
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x)
            n += rgb.pixel(x, y) == qRgb(0, 0, 0);
    return n;
}

} // namespace

TEST(DigitPictures, TenOneBitGlyphsOfTheGivenSize)
{
    LoadDigitPictures();
    for (int d = 0; d <= 9; ++d) {
        SCOPED_TRACE(d);
        const PicturePtr& picture = g_DigitPictures[d];
        ASSERT_NE(picture, nullptr);
        const QImage& glyph = picture->Handle();
        EXPECT_EQ(glyph.size(), QSize(94, 130));
        EXPECT_EQ(glyph.depth(), 1);
        EXPECT_EQ(glyph.dotsPerMeterX(), 3780);
        EXPECT_EQ(glyph.dotsPerMeterY(), 3780);
        EXPECT_EQ(picture->Width(), 2487);
        EXPECT_EQ(picture->Height(), 3439);
        // A black digit on white: the edges are white, and the digit is a real part of it.
        for (const QPoint p : {QPoint(0, 0), QPoint(93, 0), QPoint(0, 129), QPoint(93, 129), QPoint(47, 0)})
            EXPECT_EQ(glyph.pixel(p), qRgb(255, 255, 255));
        const int black = BlackPixels(glyph);
        EXPECT_GT(black, 94 * 130 / 20);
        EXPECT_LT(black, 94 * 130 / 2);
        for (int e = 0; e < d; ++e)
            EXPECT_NE(glyph, g_DigitPictures[e]->Handle()) << "same as " << e;
    }
    ReleaseDigitPictures();
    for (const PicturePtr& picture : g_DigitPictures)
        EXPECT_EQ(picture, nullptr);
}

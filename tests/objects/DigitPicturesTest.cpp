#include "objects/DigitPictures.h"
#include <QString>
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

// The dark runs along one row (bRow) or column of the glyph.
int InkRuns(const QImage& glyph, bool bRow, int at)
{
    const int n = bRow ? glyph.width() : glyph.height();
    int runs = 0;
    bool bFormer = false;
    for (int i = 0; i < n; ++i) {
        const bool bInk = glyph.pixel(bRow ? i : at, bRow ? at : i) == qRgb(0, 0, 0);
        runs += bInk && !bFormer;
        bFormer = bInk;
    }
    return runs;
}

} // namespace

TEST(DigitPictures, TenOneBitGlyphsOfTheGivenSize)
{
    LoadDigitPictures();
    for (int d = 0; d <= 9; ++d) {
        SCOPED_TRACE(d);
        const PicturePtr& picture = g_DigitPictures[d];
        ASSERT_NE(picture, nullptr);
        const QImage& glyph = picture->Bitmap();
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
            EXPECT_NE(glyph, g_DigitPictures[e]->Bitmap()) << "same as " << e;
    }
    ReleaseDigitPictures();
    for (const PicturePtr& picture : g_DigitPictures)
        EXPECT_EQ(picture, nullptr);
}

// The zero is the standard's plain oval: every line through its middle crosses the ring twice
// and nothing inside it, so it cannot be taken for an eight or a crossed-out figure.
TEST(DigitPictures, TheZeroIsAnEmptyRing)
{
    LoadDigitPictures();
    const QImage zero = g_DigitPictures[0]->Bitmap().convertToFormat(QImage::Format_RGB32);
    QString strOther;
    for (int y = 35; y <= 95; ++y)
        if (InkRuns(zero, true, y) != 2)
            strOther += QStringLiteral(" row %1").arg(y);
    for (int x = 35; x <= 59; ++x)
        if (InkRuns(zero, false, x) != 2)
            strOther += QStringLiteral(" column %1").arg(x);
    EXPECT_TRUE(strOther.isEmpty()) << "not two strokes across:" << strOther.toStdString();
    ReleaseDigitPictures();
}

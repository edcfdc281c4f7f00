/*
 * Checks the reduction of a picture to an indexed one of at most 256 colours by turning the result
 * back to RGB and comparing it with the source pixel by pixel. White fills half of each picture,
 * so it must be in the table.
 */
#include "pictures/IndexedColours.h"
#include <QSet>
#include <gtest/gtest.h>
#include <cmath>
#include <cstdint>
#include <functional>

namespace {

// A picture whose left half is white and whose right half is coloured by colour(x, y).
QImage HalfWhite(int w, int h, const std::function<QRgb(int, int)>& colour)
{
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, x < w / 2 ? qRgb(255, 255, 255) : colour(x, y));
    return image;
}

} // namespace

TEST(IndexedColoursTest, ColoursTheTableHoldsStayAndTheOthersEvenOut)
{
    struct Row {
        const char* what;
        QImage image;
        bool bExact;
    } rows[] = {
        {"four colours", HalfWhite(64, 64, [](int x, int y) { return qRgb(x % 2 * 255, y % 2 * 200, 9); }), true},
        {"a smooth gradient", HalfWhite(512, 256, [](int x, int y) { return qRgb(x / 2, y, 128); }), false},
        // More colours than are counted one by one: each pixel its own.
        {"a million colours",
         HalfWhite(2048, 1024, [](int x, int y) { return qRgb(x & 255, y & 255, (x >> 8) << 5 | (y >> 8) << 2); }),
         false},
    };
    for (const Row& r : rows) {
        const QImage indexed = ToIndexedColours(r.image);
        ASSERT_EQ(indexed.format(), QImage::Format_Indexed8) << r.what;
        // The loops below read the source at the result's coordinates, so a differing size ends
        // the test here.
        ASSERT_EQ(indexed.size(), r.image.size()) << r.what;
        ASSERT_LE(indexed.colorCount(), 256) << r.what;
        QSet<QRgb> table;
        for (const QRgb c : indexed.colorTable())
            table.insert(c);
        const QImage back = indexed.convertToFormat(QImage::Format_RGB32);
        int nChanged = 0;
        double sum[3] = {};
        for (int y = 0; y < back.height(); ++y)
            for (int x = 0; x < back.width(); ++x) {
                const QRgb a = r.image.pixel(x, y), b = back.pixel(x, y);
                nChanged += a != b && table.contains(a);
                // Differences keep their sign, so errors up and down cancel while a general shift
                // of a channel adds up.
                sum[0] += qRed(b) - qRed(a);
                sum[1] += qGreen(b) - qGreen(a);
                sum[2] += qBlue(b) - qBlue(a);
            }
        EXPECT_TRUE(table.contains(qRgb(255, 255, 255))) << r.what;
        EXPECT_EQ(nChanged, 0) << r.what;
        // Four colours and white fit the table; the gradient's right half alone has 128 * 256 =
        // 32768, so some must change.
        EXPECT_EQ(back == r.image, r.bExact) << r.what;
        const double nPixels = double(back.width()) * back.height();
        // White pixels add nothing, so the coloured half may be off by just under 1 level on
        // average.
        for (const double s : sum)
            EXPECT_LT(std::fabs(s / nPixels), 0.5) << r.what;
    }
}

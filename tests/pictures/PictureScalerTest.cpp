#include "pictures/PictureScaler.h"
#include "support/EncodedPicture.h"
#include "support/PillowDecode.h"
#include <QBuffer>
#include <QImage>
#include <algorithm>
#include <gtest/gtest.h>
#include <numeric>
#include <vector>

namespace {

// w x h pixels of four flat quarters: red, green / blue, a colour half transparent over white.
QImage Quarters(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool left = x < w / 2, top = y < h / 2;
            image.setPixel(x, y, top ? (left ? qRgb(255, 0, 0) : qRgb(0, 255, 0))
                                     : (left ? qRgb(0, 0, 255) : qRgba(0, 0, 0, 128)));
        }
    return image;
}

// What the scaler makes of image's rows, handed on in the order given.
QImage Scale(const QImage& image, const QSize& out, PictureScaler::Resampling resampling, const std::vector<int>& order)
{
    PictureScaler scaler(image.size(), out, resampling);
    EXPECT_FALSE(scaler.IsNull());
    for (const int y : order)
        EXPECT_TRUE(scaler.TakeRow(y, reinterpret_cast<const QRgb*>(image.constScanLine(y))));
    return scaler.Result();
}

std::vector<int> Rows(int h, bool bUp)
{
    std::vector<int> rows(std::size_t(h), 0);
    std::iota(rows.begin(), rows.end(), 0);
    if (bUp)
        std::reverse(rows.begin(), rows.end());
    return rows;
}

// The area average of picture at each size given, as Pillow makes it: each source pixel
// repeated out/g times each way and the result reduced by whole blocks of source/g (g the
// greatest common divisor of the source and output sides), so every source pixel counts in each
// output pixel for the part of it that pixel's area covers. Pillow's BOX resize counts a source
// pixel whole in the output pixel that holds its centre, which is not an area average.
std::vector<QImage> PillowAreaAverages(const QImage& picture, const std::vector<QSize>& sizes)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(picture.save(&buffer, "PNG"));
    QTemporaryFile file;
    EXPECT_TRUE(file.open() && file.write(png) == png.size() && file.flush());
    QStringList args{file.fileName()};
    for (const QSize& size : sizes)
        args << QString::number(size.width()) << QString::number(size.height());
    const QString script = QStringLiteral(R"(
import sys
from math import gcd
from PIL import Image
%1
im = Image.open(sys.argv[1]).convert('RGB')
sizes = [int(v) for v in sys.argv[2:]]
for w, h in zip(sizes[0::2], sizes[1::2]):
    gx, gy = gcd(im.width, w), gcd(im.height, h)
    fine = im.resize((im.width * w // gx, im.height * h // gy), Image.Resampling.NEAREST)
    write_picture(fine.reduce((im.width // gx, im.height // gy)))
)").arg(QLatin1String(kWritePicture));
    return PillowPictures(RunPillow(script, args));
}

// Half-transparent black over white: 255 * 127 / 255, rounded.
constexpr QRgb kHalfGrey = qRgb(127, 127, 127);

} // namespace

// Both resamplings keep flat areas exactly, put transparent parts on white, and give the same
// output whichever way the rows come.
TEST(PictureScaler, KeepsFlatAreasAndOrientationInAnyRowOrder)
{
    const QImage quarters = Quarters(40, 20);
    const struct {
        PictureScaler::Resampling resampling;
        QSize out;
    } cases[] = {
        {PictureScaler::Resampling::Average, {4, 2}},
        {PictureScaler::Resampling::Average, {10, 6}},
        {PictureScaler::Resampling::Pick, {4, 2}},
        {PictureScaler::Resampling::Pick, {7, 3}},
        {PictureScaler::Resampling::Pick, {40, 20}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.out.width() << " x " << c.out.height());
        const QImage down = Scale(quarters, c.out, c.resampling, Rows(20, false));
        ASSERT_EQ(down.size(), c.out);
        EXPECT_EQ(down.format(), QImage::Format_RGB32);
        EXPECT_EQ(down, Scale(quarters, c.out, c.resampling, Rows(20, true)));
        EXPECT_EQ(down.pixel(0, 0), qRgb(255, 0, 0));
        EXPECT_EQ(down.pixel(c.out.width() - 1, 0), qRgb(0, 255, 0));
        EXPECT_EQ(down.pixel(0, c.out.height() - 1), qRgb(0, 0, 255));
        EXPECT_EQ(down.pixel(c.out.width() - 1, c.out.height() - 1), kHalfGrey);
    }
}

// Averaging gives the mean of the area each output pixel covers; picking gives the source pixel
// nearest its centre, never a colour the source lacks.
TEST(PictureScaler, AveragesOrPicks)
{
    QImage stripes(6, 2, QImage::Format_RGB32);
    for (int x = 0; x < 6; ++x)
        for (int y = 0; y < 2; ++y)
            stripes.setPixel(x, y, x % 2 ? qRgb(200, 100, 0) : qRgb(0, 0, 0));
    const QImage averaged = Scale(stripes, {3, 1}, PictureScaler::Resampling::Average, Rows(2, false));
    const QImage picked = Scale(stripes, {3, 1}, PictureScaler::Resampling::Pick, Rows(2, false));
    for (int x = 0; x < 3; ++x) {
        EXPECT_EQ(averaged.pixel(x, 0), qRgb(100, 50, 0));
        EXPECT_EQ(picked.pixel(x, 0), qRgb(200, 100, 0)); // columns 1, 3, 5
    }
}

// An interlaced source brings each row in parts, every xStep-th pixel from xFirst, in passes:
// the output is the same as from whole rows.
TEST(PictureScaler, TakesRowsInPassesOfEveryNthPixel)
{
    const QImage quarters = Quarters(16, 8);
    for (const auto resampling : {PictureScaler::Resampling::Average, PictureScaler::Resampling::Pick}) {
        PictureScaler scaler(quarters.size(), {5, 3}, resampling);
        for (const int xFirst : {0, 1})
            for (int y = 7; y >= 0; --y)
                ASSERT_TRUE(scaler.TakeRow(y, reinterpret_cast<const QRgb*>(quarters.constScanLine(y)), xFirst, 2));
        EXPECT_EQ(scaler.Result(), Scale(quarters, {5, 3}, resampling, Rows(8, false)));
    }
}

// A reader that hands on rows outside the picture or more pixels than it has has gone wrong, and
// one that stops short has not decoded the picture: there is no output.
TEST(PictureScaler, RefusesRowsTheSourceDoesNotHave)
{
    const QImage quarters = Quarters(8, 4);
    const auto row = [&](int y) { return reinterpret_cast<const QRgb*>(quarters.constScanLine(y)); };
    for (const auto resampling : {PictureScaler::Resampling::Average, PictureScaler::Resampling::Pick}) {
        PictureScaler scaler(quarters.size(), {2, 2}, resampling);
        EXPECT_FALSE(scaler.TakeRow(-1, row(0)));
        EXPECT_FALSE(scaler.TakeRow(4, row(0)));
        EXPECT_FALSE(scaler.TakeRow(0, row(0), 8));
        for (int y = 0; y < 3; ++y)
            ASSERT_TRUE(scaler.TakeRow(y, row(y)));
        EXPECT_TRUE(scaler.Result().isNull());
        ASSERT_TRUE(scaler.TakeRow(3, row(3)));
        EXPECT_FALSE(scaler.TakeRow(3, row(3)));
    }
    EXPECT_TRUE(PictureScaler({8, 4}, {9, 4}, PictureScaler::Resampling::Pick).IsNull());
    EXPECT_TRUE(PictureScaler({8, 4}, {0, 4}, PictureScaler::Resampling::Average).IsNull());
}

// Picking needs only the rows it picks: a reader may leave the others unconverted.
TEST(PictureScaler, PickingNeedsOnlyTheRowsItPicks)
{
    PictureScaler pick({100, 100}, {10, 10}, PictureScaler::Resampling::Pick);
    PictureScaler average({100, 100}, {10, 10}, PictureScaler::Resampling::Average);
    int picked = 0;
    for (int y = 0; y < 100; ++y) {
        picked += pick.NeedsRow(y);
        EXPECT_TRUE(average.NeedsRow(y));
    }
    EXPECT_EQ(picked, 10);
}

TEST(PictureScaler, RescaledMakesASmallerCopy)
{
    const QImage quarters = Quarters(40, 20).convertToFormat(QImage::Format_RGB32);
    const QImage copy = Rescaled(quarters, {4, 2}, PictureScaler::Resampling::Average);
    EXPECT_EQ(copy, Scale(quarters, {4, 2}, PictureScaler::Resampling::Average, Rows(20, false)));
    EXPECT_EQ(Rescaled(quarters, quarters.size(), PictureScaler::Resampling::Pick), quarters);
}

// A bitmap in memory is averaged over the same areas as its rows one by one: within a step of
// their means (a mean on a half may round either way) at every ratio, whatever the number of
// source pixels an output pixel takes and whether the output's width is odd or even; exactly
// theirs where the shares are halves.
TEST(PictureScaler, RescaledAveragesTheAreasTheRowsDo)
{
    const QImage picture = Noise(91, 63).convertToFormat(QImage::Format_RGB32);
    const std::vector<QSize> sizes = {
        {90, 62}, // two source pixels to each output one
        {61, 42}, // two or three
        {46, 32}, // just under 2 : 1, up to three
        {45, 31}, // just over 2 : 1, up to four
        {13, 9},  // 7 : 1
        {91, 20}, // one side kept
        {1, 1},
    };
    for (const QSize& size : sizes) {
        SCOPED_TRACE(testing::Message() << size.width() << " x " << size.height());
        const QImage copy = Rescaled(picture, size, PictureScaler::Resampling::Average);
        ASSERT_EQ(copy.size(), size);
        EXPECT_LE(LargestChannelDifference(copy, Scale(picture, size, PictureScaler::Resampling::Average, Rows(63, false))), 1);
        const auto* lastRow = reinterpret_cast<const QRgb*>(copy.constScanLine(size.height() - 1));
        EXPECT_EQ(qAlpha(lastRow[size.width() - 1]), 255);
    }
    const QImage even = picture.copy(0, 0, 90, 62);
    EXPECT_EQ(Rescaled(even, {45, 31}, PictureScaler::Resampling::Average),
              Scale(even, {45, 31}, PictureScaler::Resampling::Average, Rows(62, false)));
}

// Averaging at ratios that are not whole numbers counts every source pixel for the part of it
// each output pixel covers, as an area average does: the output is within a step of Pillow's
// for each ratio of the table, whichever way the rows come; at a whole ratio it is the exact mean.
TEST(PictureScaler, AveragesTheAreaEachOutputPixelCovers)
{
    // One-pixel lines over noise, so a source pixel dropped or counted twice shows.
    QImage picture = Noise(91, 63);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (x % 7 == 3 || y % 5 == 1)
                picture.setPixel(x, y, qRgb(10, 20, 30));
    const std::vector<QSize> sizes = {
        {80, 55}, // about 8 : 7, 400 dpi to 350
        {77, 53}, // about 300 dpi to 254, no common divisor with the source
        {61, 42}, // about 3 : 2
        {45, 31}, // just over 2 : 1
        {13, 9},  // 7 : 1
        {90, 62}, // a pixel less each way
        {91, 20}, // one side kept
    };
    const std::vector<QImage> expected = PillowAreaAverages(picture, sizes);
    ASSERT_EQ(expected.size(), sizes.size());
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        SCOPED_TRACE(testing::Message() << sizes[i].width() << " x " << sizes[i].height());
        const QImage down = Scale(picture, sizes[i], PictureScaler::Resampling::Average, Rows(63, false));
        EXPECT_LE(LargestChannelDifference(down, expected[i]), 1);
        EXPECT_EQ(down, Scale(picture, sizes[i], PictureScaler::Resampling::Average, Rows(63, true)));
    }
    const QImage whole = Scale(picture, {13, 9}, PictureScaler::Resampling::Average, Rows(63, false));
    for (const QPoint at : {QPoint(0, 0), QPoint(5, 4), QPoint(12, 8)}) {
        int sum[3] = {};
        for (int y = at.y() * 7; y < at.y() * 7 + 7; ++y)
            for (int x = at.x() * 7; x < at.x() * 7 + 7; ++x) {
                const QRgb p = picture.pixel(x, y);
                sum[0] += qRed(p);
                sum[1] += qGreen(p);
                sum[2] += qBlue(p);
            }
        EXPECT_EQ(whole.pixel(at), qRgb((sum[0] + 24) / 49, (sum[1] + 24) / 49, (sum[2] + 24) / 49));
    }
}

// A picture too large for exact shares in 32-bit sums is still averaged, its borders placed to a
// fraction of a pixel: a one-pixel line keeps its darkness, spread over the two output columns
// it straddles, and white stays white.
TEST(PictureScaler, AveragesPicturesTooLargeForExactShares)
{
    const int side = 4099; // prime: no common divisor with the output side
    QImage picture(side, side, QImage::Format_RGB32);
    picture.fill(Qt::white);
    for (int y = 0; y < side; ++y)
        picture.setPixel(2049, y, qRgb(0, 0, 0));
    const QImage down = Rescaled(picture, {side - 1, side - 1}, PictureScaler::Resampling::Average);
    ASSERT_EQ(down.size(), QSize(side - 1, side - 1));
    for (const int y : {0, 1000, side - 2}) {
        const auto* line = reinterpret_cast<const QRgb*>(down.constScanLine(y));
        int darkness = 0, darkest = 0;
        for (int x = 0; x < side - 1; ++x) {
            darkness += 255 - qRed(line[x]);
            darkest = std::max(darkest, 255 - qRed(line[x]));
        }
        EXPECT_NEAR(darkness, 255, 2) << y;
        EXPECT_LT(darkest, 200) << y;
        EXPECT_EQ(line[0], qRgb(255, 255, 255));
    }
}

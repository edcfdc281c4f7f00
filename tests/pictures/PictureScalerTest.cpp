#include "pictures/PictureScaler.h"
#include "support/EncodedPicture.h"
#include "support/PillowDecode.h"
#include <QDir>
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
QImage Scale(const QImage& image, const QSize& out, const std::vector<int>& order, const KeyColour& key = {})
{
    PictureScaler scaler(image.size(), out, key);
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

// Pillow's BOX reduction of picture to each size given, a centre on a border going to the
// output pixel before it.
std::vector<QImage> PillowBoxes(const QImage& picture, const std::vector<QSize>& sizes)
{
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/XXXXXX.png"));
    EXPECT_TRUE(file.open() && picture.save(&file, "PNG") && file.flush());
    return PillowAreaReductions(file.fileName(), sizes, true);
}

// Half-transparent black over white: 255 * 127 / 255, rounded.
constexpr QRgb kHalfGrey = qRgb(127, 127, 127);

} // namespace

// Flat areas stay exact, transparent parts go on white, and the output is the same whichever way
// the rows come.
TEST(PictureScaler, KeepsFlatAreasAndOrientationInAnyRowOrder)
{
    const QImage quarters = Quarters(40, 20);
    for (const QSize out : {QSize(4, 2), QSize(10, 6), QSize(7, 3), QSize(40, 20)}) {
        SCOPED_TRACE(testing::Message() << out.width() << " x " << out.height());
        const QImage down = Scale(quarters, out, Rows(20, false));
        ASSERT_EQ(down.size(), out);
        EXPECT_EQ(down.format(), QImage::Format_RGB32);
        EXPECT_EQ(down, Scale(quarters, out, Rows(20, true)));
        EXPECT_EQ(down.pixel(0, 0), qRgb(255, 0, 0));
        EXPECT_EQ(down.pixel(out.width() - 1, 0), qRgb(0, 255, 0));
        EXPECT_EQ(down.pixel(0, out.height() - 1), qRgb(0, 0, 255));
        EXPECT_EQ(down.pixel(out.width() - 1, out.height() - 1), kHalfGrey);
    }
}

// An interlaced source brings each row in parts, every xStep-th pixel from xFirst, in passes:
// the output is that of whole rows.
TEST(PictureScaler, TakesRowsInPassesOfEveryNthPixel)
{
    const QImage picture = Noise(16, 8);
    PictureScaler scaler(picture.size(), {5, 3});
    for (const int xFirst : {0, 1})
        for (int y = 7; y >= 0; --y)
            ASSERT_TRUE(scaler.TakeRow(y, reinterpret_cast<const QRgb*>(picture.constScanLine(y)), xFirst, 2));
    EXPECT_LE(LargestChannelDifference(scaler.Result(), Scale(picture, {5, 3}, Rows(8, false))), 1);
}

// A reader that hands on rows outside the picture or more pixels than it has has gone wrong, and
// one that stops short has not decoded the picture: there is no output.
TEST(PictureScaler, RefusesRowsTheSourceDoesNotHave)
{
    const QImage quarters = Quarters(8, 4);
    const auto row = [&](int y) { return reinterpret_cast<const QRgb*>(quarters.constScanLine(y)); };
    PictureScaler scaler(quarters.size(), {2, 2});
    EXPECT_FALSE(scaler.TakeRow(-1, row(0)));
    EXPECT_FALSE(scaler.TakeRow(4, row(0)));
    EXPECT_FALSE(scaler.TakeRow(0, row(0), 8));
    for (int y = 0; y < 3; ++y)
        ASSERT_TRUE(scaler.TakeRow(y, row(y)));
    EXPECT_TRUE(scaler.Result().isNull());
    ASSERT_TRUE(scaler.TakeRow(3, row(3)));
    EXPECT_FALSE(scaler.TakeRow(3, row(3)));
    EXPECT_TRUE(PictureScaler({8, 4}, {9, 4}).IsNull());
    EXPECT_TRUE(PictureScaler({8, 4}, {0, 4}).IsNull());
}

// A copy of a bitmap in memory is made as a reader's rows would be, its transparent parts on
// white whatever its format; at its own size an opaque bitmap is itself.
TEST(PictureScaler, RescaledMakesASmallerCopyOnWhite)
{
    const QImage quarters = Quarters(40, 20);
    const QImage copy = Rescaled(quarters, {4, 2});
    EXPECT_EQ(copy, Scale(quarters, {4, 2}, Rows(20, false)));
    EXPECT_EQ(copy.pixel(3, 1), kHalfGrey);
    for (const auto format : {QImage::Format_ARGB32_Premultiplied, QImage::Format_ARGB32}) {
        const QImage same = Rescaled(quarters.convertToFormat(format), quarters.size());
        EXPECT_EQ(same.format(), QImage::Format_RGB32);
        EXPECT_EQ(same.pixel(39, 19), kHalfGrey);
    }
    const QImage opaque = quarters.convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(Rescaled(opaque, opaque.size()).constBits(), opaque.constBits());
}

// Each source pixel counts whole in the output pixel whose span holds its centre, as in Pillow's
// BOX reduction, a centre on a border (a source side odd, an output side even) going to the
// pixel before it: the output is within a step of Pillow's for each ratio of the table, whichever
// way the rows come and however many source pixels an output pixel takes, and so is a copy of
// the bitmap in memory; at a whole ratio it is the exact mean.
TEST(PictureScaler, CountsEachSourcePixelWhereItsCentreFalls)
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
        {61, 42}, // about 3 : 2, two or three source pixels to an output one
        {46, 32}, // just under 2 : 1, up to three
        {45, 31}, // just over 2 : 1, up to four
        {13, 9},  // 7 : 1
        {90, 62}, // a pixel less each way
        {91, 20}, // one side kept
        {1, 1},
    };
    const std::vector<QImage> expected = PillowBoxes(picture, sizes);
    ASSERT_EQ(expected.size(), sizes.size());
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        SCOPED_TRACE(testing::Message() << sizes[i].width() << " x " << sizes[i].height());
        const QImage down = Scale(picture, sizes[i], Rows(63, false));
        EXPECT_LE(LargestChannelDifference(down, expected[i]), 1);
        EXPECT_LE(LargestChannelDifference(down, Scale(picture, sizes[i], Rows(63, true))), 1);
        EXPECT_LE(LargestChannelDifference(down, Rescaled(picture.convertToFormat(QImage::Format_RGB32), sizes[i])), 1);
        const auto* lastRow = reinterpret_cast<const QRgb*>(down.constScanLine(sizes[i].height() - 1));
        EXPECT_EQ(qAlpha(lastRow[sizes[i].width() - 1]), 255);
    }
    const QImage whole = Scale(picture, {13, 9}, Rows(63, false));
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

// A large picture's borders are placed exactly: a pixel less each way joins two source pixels in
// the middle only, one of them a centre on a border, so one-pixel lines before and after them
// stay one black pixel each, in their places, the two joined are their mean, and white stays
// white.
TEST(PictureScaler, KeepsLinesWholeInLargePictures)
{
    const int side = 4099; // prime: no common divisor with the output side
    QImage picture(side, side, QImage::Format_RGB32);
    picture.fill(Qt::white);
    for (int y = 0; y < side; ++y)
        for (const int x : {1, 2049, 4097})
            picture.setPixel(x, y, qRgb(0, 0, 0));
    const QImage down = Rescaled(picture, {side - 1, side - 1});
    ASSERT_EQ(down.size(), QSize(side - 1, side - 1));
    // Source centres 2048.5 and 2049.5 share output pixel 2048, whose span ends on the second.
    const QRgb black = qRgb(0, 0, 0), joined = qRgb(128, 128, 128), white = qRgb(255, 255, 255);
    for (const int y : {0, 1000, side - 2}) {
        const auto* line = reinterpret_cast<const QRgb*>(down.constScanLine(y));
        for (int x = 0; x < side - 1; ++x)
            ASSERT_EQ(line[x], x == 1 || x == 4096 ? black : x == 2048 ? joined : white) << x << ", " << y;
    }
}

// A picture drawn without its key colour averages only its other pixels: an output pixel is the
// key where the key covers more than half of it, and otherwise a mean of the other colours with
// no part of the key in it, nudged a step off the key where it lands on it. Transparent parts are
// on white first, so a white key takes them too.
TEST(PictureScaler, KeepsTheKeyColourOutOfTheAverage)
{
    const QRgb white = qRgb(255, 255, 255);
    // Columns of 12 x 1: key, key, red, blue, key, red | key, key, key, blue, red, transparent.
    QImage row(12, 1, QImage::Format_ARGB32);
    const QRgb columns[] = {white, white, qRgb(255, 0, 0), qRgb(0, 0, 255), white, qRgb(255, 0, 0),
                            white, white, white, qRgb(0, 0, 255), qRgb(255, 0, 0), qRgba(9, 9, 9, 0)};
    for (int x = 0; x < 12; ++x)
        row.setPixel(x, 0, columns[x]);
    const struct {
        QSize out;
        std::vector<QRgb> expected;
    } cases[] = {
        // Pairs: half the key is not more than half, so the other pixel shows whole (the
        // transparent pixel on white is the key too).
        {{6, 1}, {white, qRgb(128, 0, 128), qRgb(255, 0, 0), white, qRgb(0, 0, 255), qRgb(255, 0, 0)}},
        // Threes: two keys of three make the key; red and blue average without white.
        {{4, 1}, {white, qRgb(128, 0, 128), white, qRgb(128, 0, 128)}},
        // Fours: 2 of 4, 3 of 4, 2 of 4 in the key.
        {{3, 1}, {qRgb(128, 0, 128), white, qRgb(128, 0, 128)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.out.width());
        const QImage down = Scale(row, c.out, {0}, white);
        ASSERT_EQ(down.size(), c.out);
        for (int x = 0; x < c.out.width(); ++x)
            EXPECT_EQ(down.pixel(x, 0), c.expected[std::size_t(x)]) << x;
        EXPECT_EQ(Rescaled(row, c.out, white), down);
    }
    // Black and white stripes average to the grey key, which would vanish.
    QImage stripes(4, 1, QImage::Format_RGB32);
    for (int x = 0; x < 4; ++x)
        stripes.setPixel(x, 0, x % 2 ? qRgb(255, 255, 255) : qRgb(1, 1, 1));
    const QRgb grey = qRgb(128, 128, 128);
    const QImage mean = Rescaled(stripes, {1, 1}, grey);
    EXPECT_NE(mean.pixel(0, 0), grey);
    EXPECT_LE(LargestChannelDifference(mean, Rescaled(stripes, {1, 1})), 1);
}

#include "pictures/PictureScaler.h"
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

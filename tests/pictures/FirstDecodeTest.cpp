#include "pictures/BoxPixels.h"
#include "pictures/FirstDecode.h"
#include "pictures/PictureLimits.h"
#include "pictures/PictureLoader.h"
#include "platform/Bitmap.h"
#include <gtest/gtest.h>

// The decode kept for a picture's first draw keeps the picture's proportions. It covers the box
// at the first draw's resolution up to as many pixels as an A4 sheet holds at that resolution,
// and is never smaller than a JPEG's eighth or any other picture brought within 1600 pixels a
// side, nor longer than a bitmap can be: only a side longer than that is shortened.
TEST(FirstDecodeSize, KeepsThePicturesProportionsAndServesItsBox)
{
    const QSize noBox;
    const QSize sheet = FirstDrawPixels(21000, 29700);
    ASSERT_EQ(sheet, QSize(3307, 4677));
    const struct {
        const char* name;
        PictureKind kind;
        QSize sizPicture;
        QSize sizBox;
        QSize expected;
    } cases[] = {
        {"JPEG without a box: its eighth", PictureKind::Jpeg, {6000, 4000}, noBox, {750, 500}},
        {"PNG without a box: within 1600 a side", PictureKind::Png, {3000, 2000}, noBox, {1600, 1067}},
        {"tall GIF without a box: within 1600 a side", PictureKind::Gif, {2000, 3000}, noBox, {1067, 1600}},
        {"small BMP without a box: all of it", PictureKind::Bmp, {640, 480}, noBox, {640, 480}},
        {"JPEG in a 10 mm box: its eighth", PictureKind::Jpeg, {6000, 4000}, FirstDrawPixels(1000, 1000), {750, 500}},
        {"BMP in a 10 mm box: within 1600 a side", PictureKind::Bmp, {3000, 2000}, FirstDrawPixels(1000, 1000),
         {1600, 1067}},
        {"JPEG in a 50 mm box", PictureKind::Jpeg, {6000, 4000}, FirstDrawPixels(5000, 5000), {1181, 787}},
        {"JPEG in a 117 mm box", PictureKind::Jpeg, {6000, 4000}, FirstDrawPixels(11700, 11700), {2765, 1843}},
        {"JPEG in a 200 mm box", PictureKind::Jpeg, {6000, 4000}, FirstDrawPixels(20000, 20000), {4725, 3150}},
        {"PNG in a 200 mm box", PictureKind::Png, {6000, 4000}, FirstDrawPixels(20000, 20000), {4725, 3150}},
        {"PNG in a 200 x 20 mm box", PictureKind::Png, {6000, 4000}, FirstDrawPixels(20000, 2000), {3150, 2100}},
        {"icon in a 200 mm box: all of it", PictureKind::Icon, {256, 256}, FirstDrawPixels(20000, 20000), {256, 256}},
        {"scan behind a whole A4 sheet", PictureKind::Jpeg, {6614, 9354}, sheet, {3307, 4677}},
        {"panorama in a 200 mm box: no more pixels than the sheet", PictureKind::Jpeg, {8000, 2000},
         FirstDrawPixels(20000, 20000), {7865, 1966}},
        // A picture longer than a bitmap can be is decoded the longest a bitmap holds, its short
        // side as the box asks.
        {"widest GIF in a 50 mm box", PictureKind::Gif, {65535, 1}, FirstDrawPixels(5000, 5000), {32767, 1}},
        {"tallest GIF in a 50 mm box", PictureKind::Gif, {1, 65535}, FirstDrawPixels(5000, 5000), {1, 32767}},
        {"red over blue GIF in a 50 mm box", PictureKind::Gif, {65535, 2}, FirstDrawPixels(5000, 5000), {32767, 2}},
        {"long PNG in a 50 mm box", PictureKind::Png, {61441, 3}, FirstDrawPixels(5000, 5000), {32767, 3}},
        {"long JPEG in a 200 x 40 mm box", PictureKind::Jpeg, {40000, 400}, FirstDrawPixels(20000, 4000),
         {32767, 393}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QSize size = DecodedSize(c.sizPicture, FirstDecodeSize(c.kind, c.sizBox));
        EXPECT_EQ(size, c.expected) << size.width() << " x " << size.height();
        // The shorter side follows the longer one, unless that was shortened to what a bitmap holds.
        if (std::max(size.width(), size.height()) < kMaxBitmapSide) {
            if (c.sizPicture.width() >= c.sizPicture.height())
                EXPECT_NEAR(double(size.width()) * c.sizPicture.height() / c.sizPicture.width(), size.height(), 1.0);
            else
                EXPECT_NEAR(double(size.height()) * c.sizPicture.width() / c.sizPicture.height(), size.width(), 1.0);
        }
        EXPECT_LE(qint64(size.width()) * size.height(), qint64(sheet.width()) * sheet.height());
    }
}

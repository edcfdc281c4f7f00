#include "platform/PictureLoader.h"
#include "support/EncodedPicture.h"
#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

QImage Sample(int w, int h, int dotsPerMetre)
{
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, (x / 4 + y / 4) % 2 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    return image;
}

void PutLE32(QByteArray& bytes, int at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = char(value >> (8 * i));
}

// A 4 x 4 GIF whose transparent colour is green, with a blue and a red pixel.
const QByteArray kTransparentGif(
    "GIF89a\x04\x00\x04\x00\x91\x00\x00\x00\xff\x00\x00\x00\xff\xff\x00\x00\x00\x00\x00\x21\xf9\x04\x01"
    "\x00\x00\x00\x00\x2c\x00\x00\x00\x00\x04\x00\x04\x00\x00\x02\x05\x84\x1d\x72\x6b\x05\x00\x3b",
    52);

} // namespace

TEST(LoadPicture, SizeComesFromTheStoredResolution)
{
    QByteArray bmpNoResolution = EncodedPicture(Sample(300, 200, 11811), "bmp");
    PutLE32(bmpNoResolution, 38, 0);
    PutLE32(bmpNoResolution, 42, 0);
    QByteArray jpegAspectOnly = EncodedPicture(Sample(350, 175, 13780), "jpeg");
    jpegAspectOnly[13] = 0;
    QByteArray jpegPerCentimetre = EncodedPicture(Sample(254, 127, 13780), "jpeg");
    jpegPerCentimetre[13] = 2;
    jpegPerCentimetre[14] = 0, jpegPerCentimetre[15] = 100, jpegPerCentimetre[16] = 0, jpegPerCentimetre[17] = 100;

    struct Case {
        const char* name;
        QByteArray bytes;
        QSize pixels;
        std::int32_t width, height;
    } cases[] = {
        {"bmp 300 dpi", EncodedPicture(Sample(300, 200, 11811), "bmp"), {300, 200}, 2540, 1693},
        {"bmp without resolution is 96 dpi", bmpNoResolution, {300, 200}, 7938, 5292},
        {"jpeg 350 dpi", EncodedPicture(Sample(350, 175, 13780), "jpeg"), {350, 175}, 2540, 1270},
        {"jpeg aspect ratio only is 96 dpi", jpegAspectOnly, {350, 175}, 9260, 4630},
        {"jpeg dots per centimetre", jpegPerCentimetre, {254, 127}, 2540, 1270},
        {"gif is always 96 dpi", EncodedPicture(Sample(96, 48, 11811), "gif"), {96, 48}, 2540, 1270},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PicturePtr picture = LoadPicture(c.bytes);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->Handle().size(), c.pixels);
        EXPECT_EQ(picture->Handle().format(), QImage::Format_RGB32);
        EXPECT_EQ(picture->Width(), c.width);
        EXPECT_EQ(picture->Height(), c.height);
    }
}

TEST(LoadPicture, KeepsThePixelsOfLosslessFormats)
{
    const QImage sample = Sample(40, 30, 3780);
    for (const char* format : {"bmp", "gif"}) {
        SCOPED_TRACE(format);
        const PicturePtr picture = LoadPicture(EncodedPicture(sample, format));
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->Handle(), sample.convertToFormat(QImage::Format_RGB32));
    }
}

TEST(LoadPicture, TransparentPartsComeOutWhite)
{
    const QImage bitmap = DecodePictureBitmap(kTransparentGif);
    ASSERT_EQ(bitmap.size(), QSize(4, 4));
    EXPECT_EQ(bitmap.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(bitmap.pixel(1, 1), qRgb(0, 0, 255));
    EXPECT_EQ(bitmap.pixel(2, 1), qRgb(255, 0, 0));
}

TEST(LoadPicture, RefusesWhatIsNoBmpGifOrJpeg)
{
    EXPECT_EQ(LoadPicture(QByteArray()), nullptr);
    EXPECT_EQ(LoadPicture("not a picture at all"), nullptr);
    EXPECT_EQ(LoadPicture(EncodedPicture(Sample(8, 8, 3780), "png")), nullptr);
    EXPECT_EQ(LoadPicture(EncodedPicture(Sample(8, 8, 3780), "ppm")), nullptr);
    EXPECT_EQ(LoadPicture(QByteArray("BM")), nullptr);
}

TEST(LoadPicture, HostileHeadersGiveNoPicture)
{
    // A BMP header that claims 30000 x 30000 pixels in a file of a few bytes.
    QByteArray huge = EncodedPicture(Sample(4, 4, 3780), "bmp");
    PutLE32(huge, 18, 30000);
    PutLE32(huge, 22, 30000);
    EXPECT_EQ(LoadPicture(huge), nullptr);

    // A resolution so low that the natural size would not fit a Long.
    QByteArray tiny = EncodedPicture(Sample(30000, 1, 3780), "bmp");
    PutLE32(tiny, 38, 1);
    EXPECT_EQ(LoadPicture(tiny), nullptr);
}

// Damaged files: each either decodes or gives no picture, and nothing else happens (the
// sanitizer build runs this too).
TEST(LoadPicture, SurvivesTruncatedAndBitFlippedFiles)
{
    QImage sample = Sample(37, 23, 3780);
    sample.setPixel(3, 3, qRgb(200, 30, 90));
    QRandomGenerator random(20240611);
    for (const char* format : {"bmp", "gif", "jpeg"}) {
        SCOPED_TRACE(format);
        const QByteArray good = EncodedPicture(sample, format);
        for (int cut = 0; cut < good.size(); cut += 3) {
            const PicturePtr picture = LoadPicture(good.left(cut));
            if (picture) {
                EXPECT_GT(picture->Handle().width(), 0);
            }
        }
        for (int round = 0; round < 400; ++round) {
            QByteArray bad = good;
            for (int flips = 1 + round % 4; flips > 0; --flips) {
                const int at = random.bounded(int(bad.size()));
                bad[at] = char(bad[at] ^ (1 << random.bounded(8)));
            }
            const PicturePtr picture = LoadPicture(bad);
            if (picture) {
                EXPECT_EQ(picture->Handle().format(), QImage::Format_RGB32);
            }
        }
    }
}

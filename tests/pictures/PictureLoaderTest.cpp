#include "pictures/PictureLoader.h"
#include "pictures/BoxPixels.h"
#include "pictures/PictureLimits.h"
#include "platform/FileBytes.h"
#include "platform/RuntimeError.h"
#include "support/ChildBounds.h"
#include "support/EncodedPicture.h"
#include "support/HostilePictures.h"
#include <gtest/gtest.h>
#include <iostream>
#include <vector>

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

// w x h pixels whose top half is white on the left and black on the right, and whose bottom
// half is the other way round: any flip or mirror of it shows.
QImage Halves(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, (x < w / 2) == (y < h / 2) ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    return image;
}

// The run-length codes of Halves(8, 4), from the bottom row up: black is colour 0, and white
// the colour given.
QByteArray HalvesRuns(char white)
{
    const QByteArray bottom = QByteArray("\x04\x00\x04", 3) + white + QByteArray("\0\0", 2);
    const QByteArray top = QByteArray("\x04", 1) + white + QByteArray("\x04\x00\0\0", 4);
    return bottom + bottom + top + top + QByteArray("\0\1", 2);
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
        EXPECT_EQ(picture->Bitmap().size(), c.pixels);
        EXPECT_EQ(picture->Bitmap().format(), QImage::Format_RGB32);
        EXPECT_EQ(picture->Width(), c.width);
        EXPECT_EQ(picture->Height(), c.height);
    }
}

TEST(LoadPicture, KeepsThePixelsOfLosslessFormats)
{
    const QImage sample = Sample(40, 30, 3780);
    for (const char* format : {"bmp", "gif", "png"}) {
        SCOPED_TRACE(format);
        const PicturePtr picture = LoadPicture(EncodedPicture(sample, format), PictureReader::AnyPhotograph);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->Bitmap(), sample.convertToFormat(QImage::Format_RGB32));
    }
}

TEST(LoadPicture, TransparentPartsComeOutWhite)
{
    const PicturePtr picture = LoadPicture(kTransparentGif);
    ASSERT_NE(picture, nullptr);
    const QImage bitmap = picture->Bitmap();
    ASSERT_EQ(bitmap.size(), QSize(4, 4));
    EXPECT_EQ(bitmap.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(bitmap.pixel(1, 1), qRgb(0, 0, 255));
    EXPECT_EQ(bitmap.pixel(2, 1), qRgb(255, 0, 0));
}

// The kind is read from the bytes, never from a name; a picture recorded as JPEG may also be a
// PNG or an icon.
TEST(LoadPicture, EachLoaderTakesItsKinds)
{
    const QImage sample = Sample(16, 8, 3780);
    struct Row {
        const char* format;
        bool bBmpGifJpeg, bAnyPhotograph;
    } rows[] = {
        {"bmp", true, true}, {"gif", true, true}, {"jpeg", true, true}, {"png", false, true},
        {"ico", false, true}, {"ppm", false, false}, {"xpm", false, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.format);
        const QByteArray bytes = EncodedPicture(sample, r.format);
        EXPECT_EQ(LoadPicture(bytes) != nullptr, r.bBmpGifJpeg);
        const PicturePtr any = LoadPicture(bytes, PictureReader::AnyPhotograph);
        ASSERT_EQ(any != nullptr, r.bAnyPhotograph);
        if (any) {
            EXPECT_EQ(any->Pixels(), sample.size());
            EXPECT_EQ(any->Bitmap().format(), QImage::Format_RGB32);
        }
    }
    for (const QByteArray& bytes : {QByteArray(), QByteArray("not a picture at all"), QByteArray("BM"),
                                    QByteArray("\xff\xd8\xff"), QByteArray("GIF89a")}) {
        EXPECT_EQ(LoadPicture(bytes, PictureReader::AnyPhotograph), nullptr) << bytes.toHex().toStdString();
    }
}

// Every output gets exactly the pixels it asks for, never more than the picture has.
TEST(LoadPicture, PixelsComeAtTheSizeAsked)
{
    QImage quarters(6000, 4000, QImage::Format_RGB32);
    quarters.fill(qRgb(220, 30, 30));
    for (int y = 2000; y < 4000; ++y)
        std::fill_n(reinterpret_cast<QRgb*>(quarters.scanLine(y)), 6000, qRgb(30, 30, 220));
    for (const char* format : {"jpeg", "png", "bmp"}) {
        SCOPED_TRACE(format);
        const PicturePtr picture = LoadPicture(EncodedPicture(quarters, format), PictureReader::AnyPhotograph);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->Pixels(), QSize(6000, 4000));
        const QImage small = picture->Bitmap(QSize(600, 300));
        ASSERT_EQ(small.size(), QSize(600, 300));
        EXPECT_EQ(small.format(), QImage::Format_RGB32);
        EXPECT_LT(std::abs(qRed(small.pixel(300, 50)) - 220), 8);
        EXPECT_LT(std::abs(qBlue(small.pixel(300, 250)) - 220), 8);
        EXPECT_EQ(picture->Bitmap(QSize(9000, 100)).size(), QSize(6000, 100));
        EXPECT_EQ(picture->Bitmap().size(), QSize(6000, 4000));
    }
}

// Pictures as programs write them are drawn the right way up and in their colours: BMPs whose
// rows run from the top, run-length BMPs that code every pixel, a PNG and an icon holding one
// where a JPEG record may hold them, and a GIF.
TEST(LoadPicture, EveryKindIsDrawnTheRightWayUp)
{
    const QImage halves = Halves(8, 4);
    const QImage indexed = halves.convertToFormat(QImage::Format_Indexed8, {qRgb(0, 0, 0), qRgb(255, 255, 255)});
    const struct {
        const char* name;
        QByteArray bytes;
        PictureReader reader;
        QSize size;
    } cases[] = {
        {"24-bit BMP from the top", PictureFiles::TopDown(EncodedPicture(halves, "bmp")), PictureReader::BmpGifJpeg,
         {8, 4}},
        {"8-bit BMP from the top", PictureFiles::TopDown(EncodedPicture(indexed, "bmp")), PictureReader::BmpGifJpeg,
         {8, 4}},
        {"run-length BMP", PictureFiles::RunLengthBmp(HalvesRuns('\xff'), 8, 4), PictureReader::BmpGifJpeg, {8, 4}},
        {"4-bit run-length BMP", PictureFiles::RunLengthBmp(HalvesRuns('\xff'), 8, 4, true),
         PictureReader::BmpGifJpeg, {8, 4}},
        {"GIF", EncodedPicture(halves, "gif"), PictureReader::BmpGifJpeg, {8, 4}},
        {"PNG", EncodedPicture(Halves(300, 200), "png"), PictureReader::AnyPhotograph, {300, 200}},
        {"icon of 256 x 256 holding a PNG", PictureFiles::Icon({EncodedPicture(Halves(256, 256), "png")}),
         PictureReader::AnyPhotograph, {256, 256}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(c.bytes.startsWith("BM") && Int32LE(c.bytes, 22) < 0, QByteArray(c.name).contains("from the top"));
        const PicturePtr picture = LoadPicture(c.bytes, c.reader);
        ASSERT_NE(picture, nullptr);
        const QImage bitmap = picture->Bitmap();
        ASSERT_EQ(bitmap.size(), c.size);
        EXPECT_EQ(bitmap.format(), QImage::Format_RGB32);
        EXPECT_EQ(bitmap, Halves(c.size.width(), c.size.height()));
    }
}

// Loading a picture decodes it to find it good, and that decode makes the first bitmap an output
// asks for, as long as it asks for no more pixels: drawing a picture right after loading it does
// not decode it again. Later outputs decode the bytes, and bytes that no longer decode raise the
// out-of-memory error rather than give a picture that is silently left out.
TEST(LoadPicture, TheDecodeThatFindsThePictureGoodServesTheFirstDraw)
{
    const QByteArray jpeg = EncodedPicture(Halves(3000, 2000), "jpeg");
    std::vector<char> buffer(jpeg.begin(), jpeg.end());
    const PicturePtr picture = LoadPicture(QByteArray::fromRawData(buffer.data(), qsizetype(buffer.size())));
    ASSERT_NE(picture, nullptr);
    std::fill(buffer.begin(), buffer.end(), 0);
    const QImage first = picture->Bitmap(QSize(300, 200));
    ASSERT_EQ(first.size(), QSize(300, 200));
    EXPECT_EQ(first.pixel(10, 10), qRgb(255, 255, 255));
    EXPECT_EQ(first.pixel(290, 10), qRgb(0, 0, 0));
    try {
        picture->Bitmap(QSize(300, 200));
        ADD_FAILURE() << "a second draw decoded bytes that hold no picture";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.Number(), errOutOfMemory);
    }

    // A first draw that asks for more than the first decode holds decodes the bytes.
    std::copy(jpeg.begin(), jpeg.end(), buffer.begin());
    const PicturePtr large = LoadPicture(QByteArray::fromRawData(buffer.data(), qsizetype(buffer.size())));
    ASSERT_NE(large, nullptr);
    std::fill(buffer.begin(), buffer.end(), 0);
    EXPECT_THROW(large->Bitmap(), RuntimeError);
}

// The decode kept for the first draw keeps the picture's proportions, so that it serves the box
// it was made for whatever the box's shape: a 3:2 picture in a square box of 100 mm is drawn on
// the editor's view at its largest zoom (400 % of 96 dots per inch, 1512 pixels a side) from a
// decode that wide picture needs wider than tall. Bytes that no longer decode show that no
// other decode was made.
TEST(LoadPicture, TheDecodeKeptForTheFirstDrawKeepsThePicturesProportions)
{
    const QImage halves = Halves(3000, 2000);
    const struct {
        const char* name;
        QByteArray bytes;
        PictureReader reader;
    } cases[] = {
        {"JPEG", EncodedPicture(halves, "jpeg"), PictureReader::BmpGifJpeg},
        {"PNG", EncodedPicture(halves, "png"), PictureReader::AnyPhotograph},
        {"BMP", EncodedPicture(halves, "bmp"), PictureReader::BmpGifJpeg},
    };
    const QSize sizView = CoveringSize(halves.size(), QSize(1512, 1512));
    ASSERT_EQ(sizView, QSize(2268, 1512));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<char> buffer(c.bytes.begin(), c.bytes.end());
        const PicturePtr picture = LoadPicture(QByteArray::fromRawData(buffer.data(), qsizetype(buffer.size())),
                                               c.reader, FirstDrawPixels(10000, 10000));
        ASSERT_NE(picture, nullptr);
        std::fill(buffer.begin(), buffer.end(), 0);
        QImage bitmap;
        EXPECT_NO_THROW(bitmap = picture->Bitmap(sizView));
        ASSERT_EQ(bitmap.size(), sizView);
        EXPECT_EQ(bitmap.pixel(10, 10), qRgb(255, 255, 255));
        EXPECT_EQ(bitmap.pixel(sizView.width() - 10, 10), qRgb(0, 0, 0));
    }
}

// Small files that claim huge sizes, code nothing or ask for seconds of work are refused or
// drawn, at a cost in proportion to what they show.
TEST(LoadPicture, HostileFilesAreRefusedOrDrawnCheaply)
{
    for (const HostilePictures::Fixture& f : HostilePictures::All()) {
        SCOPED_TRACE(f.name);
        const ChildOutcome run = RunInChild([&] {
            const PicturePtr picture = LoadPicture(f.bytes, PictureReader::AnyPhotograph);
            return picture && !picture->Bitmap(QSize(800, 800)).isNull() ? 4 : 3;
        });
        std::cout << f.name << ": " << (run.nCode == 4 ? "drawn" : "refused") << ", " << run.lPeakKB / 1024
                  << " MB peak, " << run.dSeconds << " s\n";
        EXPECT_TRUE(run.nCode == 3 || run.nCode == 4) << run.nCode;
        ExpectWithin(run, 400);
    }
}

#include "platform/PictureLoader.h"
#include "platform/FileBytes.h"
#include "support/ChildProcess.h"
#include "support/EncodedPicture.h"
#include "support/HostilePictures.h"
#include <QRandomGenerator>
#include <gtest/gtest.h>
#include <iostream>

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

void PutBE16(QByteArray& bytes, qsizetype at, std::uint32_t value)
{
    bytes[at] = char(value >> 8);
    bytes[at + 1] = char(value);
}

// A BMP with the 12-byte header of the oldest version: 2 x 2 pixels of 24 bits, rows padded
// to 8 bytes.
QByteArray OldHeaderBmp()
{
    QByteArray bytes("BM", 2);
    bytes += QByteArray(12, '\0');
    PutLE32(bytes, 2, 42);
    PutLE32(bytes, 10, 26);
    bytes += QByteArray("\x0c\0\0\0\x02\0\x02\0\x01\0\x18\0", 12);
    bytes += QByteArray("\0\0\xff\0\xff\0\0\0" "\xff\0\0\xff\xff\xff\0\0", 16);
    return bytes;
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
    for (const char* format : {"bmp", "gif"}) {
        SCOPED_TRACE(format);
        const PicturePtr picture = LoadPicture(EncodedPicture(sample, format));
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->Bitmap(), sample.convertToFormat(QImage::Format_RGB32));
    }
}

TEST(LoadPicture, TransparentPartsComeOutWhite)
{
    const QImage bitmap = DecodePictureBitmap(kTransparentGif, PictureReader::BmpGifJpeg);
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

TEST(LoadPicture, EachReaderTakesItsFormats)
{
    const QImage sample = Sample(16, 8, 3780);
    struct Row {
        const char* format;
        bool bBmpGifJpeg, bAnyPhotograph;
    } rows[] = {
        {"bmp", true, true}, {"gif", true, true}, {"jpeg", true, true},
        {"png", false, true}, {"ico", false, true}, {"ppm", false, false}, {"xpm", false, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.format);
        const QByteArray bytes = EncodedPicture(sample, r.format);
        EXPECT_EQ(!DecodePictureBitmap(bytes, PictureReader::BmpGifJpeg).isNull(), r.bBmpGifJpeg);
        const QImage any = DecodePictureBitmap(bytes, PictureReader::AnyPhotograph);
        ASSERT_EQ(!any.isNull(), r.bAnyPhotograph);
        if (r.bAnyPhotograph) {
            EXPECT_EQ(any.size(), sample.size());
            EXPECT_EQ(any.format(), QImage::Format_RGB32);
        }
    }
}

// An uncompressed BMP must hold all its rows; one cut short, even by a byte, or whose header
// claims more rows than follow, is refused before its pixels are allocated, whatever the
// depth of its pixels or the version of its header.
TEST(LoadPicture, BmpShorterThanItsRowsIsRefused)
{
    QImage indexed = Sample(37, 23, 3780).convertToFormat(QImage::Format_Indexed8);
    QImage mono = Sample(37, 23, 3780).convertToFormat(QImage::Format_Mono);
    QImage alpha = Sample(37, 23, 3780).convertToFormat(QImage::Format_ARGB32);
    QByteArray topDown = EncodedPicture(Sample(37, 23, 3780), "bmp");
    PutLE32(topDown, 22, std::uint32_t(-23));
    struct Case {
        const char* name;
        QByteArray whole;
    } cases[] = {
        {"24 bits", EncodedPicture(Sample(37, 23, 3780), "bmp")},
        {"8 bits", EncodedPicture(indexed, "bmp")},
        {"1 bit", EncodedPicture(mono, "bmp")},
        {"32 bits", EncodedPicture(alpha, "bmp")},
        {"rows from the top", topDown},
        {"old header", OldHeaderBmp()},
        // Two rows: 200 pixels in a run, then 3 given one by one, an end of line; a run of 203.
        {"run lengths",
         PictureFiles::RunLengthBmp(QByteArray("\xc8\x01\x00\x03\x00\x01\x00\x00\x00\x00\xcb\x01\x00\x01", 14), 203, 2)},
        {"run lengths of 4 bits",
         PictureFiles::RunLengthBmp(QByteArray("\xc8\x10\x00\x03\x01\x00\x00\x00\xcb\x10\x00\x01", 12), 203, 2, true)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NE(LoadPicture(c.whole), nullptr);
        EXPECT_EQ(LoadPicture(c.whole.chopped(1)), nullptr);
        EXPECT_EQ(LoadPicture(c.whole.left(c.whole.size() / 2)), nullptr);
    }
    // 5000 x 5000 pixels claimed, 12 bytes of them held.
    QByteArray claims = EncodedPicture(Sample(4, 1, 3780), "bmp");
    ASSERT_EQ(claims.size(), 54 + 12);
    PutLE32(claims, 18, 5000);
    PutLE32(claims, 22, 5000);
    EXPECT_EQ(LoadPicture(claims), nullptr);
}

// A picture may have up to 128 Mi pixels, well past Qt's own default limit of 128 MB; one
// that declares more is refused before anything is allocated, even when its pixels would be
// small enough (grey) or its data compressed (run lengths), and so is one that declares more
// than its bytes could code.
TEST(LoadPicture, SizeLimitIsOnDeclaredPixels)
{
    QImage large(6000, 6000, QImage::Format_RGB32);
    large.fill(qRgb(10, 200, 30));
    const PicturePtr decoded = LoadPicture(EncodedPicture(large, "jpeg"));
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->Bitmap().size(), QSize(6000, 6000));

    QImage grey(16, 16, QImage::Format_Grayscale8);
    grey.fill(128);
    QByteArray greyJpeg = EncodedPicture(grey, "jpeg");
    const qsizetype sof = greyJpeg.indexOf(QByteArray("\xff\xc0", 2));
    ASSERT_GT(sof, 0);
    ASSERT_NE(LoadPicture(greyJpeg), nullptr);
    PutBE16(greyJpeg, sof + 5, 12000);
    PutBE16(greyJpeg, sof + 7, 12000);
    EXPECT_EQ(LoadPicture(greyJpeg), nullptr);

    // Within the limit, but far more pixels than a few hundred bytes can code: a GIF of 37
    // bytes whose frame reaches to 1323 x 78590 pixels, and the grey JPEG at 8000 x 8000.
    const QByteArray tallGif("GIF87a\x2b\x05\x00\x00\x80\x00\x00\x14\x78\xdc\x00\x00\x00\x2c\xff\xff\xff"
                             "\xff\xff\xff\xff\x32\x00\x02\x04\x84\x8f\x09\x00\x00\x3b",
                             37);
    EXPECT_EQ(LoadPicture(tallGif), nullptr);
    // Its logical screen of 1323 x 30720 pixels, with a frame of no height.
    const QByteArray tallScreen("GIF87a\x2b\x05\x00\x78\x80\x14\x00\x00\x00\xdc\x00\x00\x00\x2c\x00\x00\x00\x00"
                                "\x0f\x00\x00\x00\x00\x00\x00\x00\x00\x3b",
                                34);
    EXPECT_EQ(LoadPicture(tallScreen), nullptr);
    ASSERT_LT(greyJpeg.size(), 8000 * 8000 / 65536);
    PutBE16(greyJpeg, sof + 5, 8000);
    PutBE16(greyJpeg, sof + 7, 8000);
    EXPECT_EQ(LoadPicture(greyJpeg), nullptr);

    // One run of 255 pixels, then the end of the bitmap: all of 255 x 1 pixels, but a sliver of
    // 12000 x 12000.
    const QByteArray runs("\xff\x01\x00\x01", 4);
    ASSERT_NE(LoadPicture(PictureFiles::RunLengthBmp(runs, 255, 1)), nullptr);
    EXPECT_EQ(LoadPicture(PictureFiles::RunLengthBmp(runs, 12000, 12000)), nullptr);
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
                EXPECT_GT(picture->Bitmap().width(), 0);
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
                EXPECT_EQ(picture->Bitmap().format(), QImage::Format_RGB32);
            }
        }
    }
}

// Pictures of under 256 KB whose headers claim a hundred million pixels or more: a JPEG's frame
// (sequential or progressive), a GIF's logical screen, a run-length BMP with nothing but its
// end code, and the start of a large JPEG, also padded with bytes that code no pixels, or a
// JPEG of hundreds of scans. Their bytes cannot code a small part of it. A run-length BMP that
// does code that size is past what a reader that decodes whole may hold.
TEST(LoadPicture, BytesThatCodeASmallPartOfTheDeclaredSizeGiveNoPicture)
{
    for (const HostilePictures::Fixture& f : HostilePictures::All()) {
        EXPECT_EQ(LoadPicture(f.bytes), nullptr) << f.name;
        EXPECT_EQ(LoadPicture(f.bytes, PictureReader::AnyPhotograph), nullptr) << f.name;
        EXPECT_TRUE(DecodePictureBitmap(f.bytes, PictureReader::BmpGifJpeg, QSize(100, 100)).isNull()) << f.name;
    }
}

// Progressive photographs of 4000 x 3000 are taken, down to a flat one, the densest a
// progressive coder makes (one bit a block in its first scan), and so is one whose comments and
// application segments outweigh its picture.
TEST(LoadPicture, ProgressivePhotographsAreTaken)
{
    QImage gradient(4000, 3000, QImage::Format_RGB32);
    for (int y = 0; y < gradient.height(); ++y)
        for (int x = 0; x < gradient.width(); ++x)
            gradient.setPixel(x, y, qRgb(x / 16 % 256, y / 12 % 256, (x + y) / 28 % 256));
    QImage flat(4000, 3000, QImage::Format_RGB32);
    flat.fill(0x336699);
    QImage grey(4000, 3000, QImage::Format_Grayscale8);
    grey.fill(200);
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"gradient", HostilePictures::Jpeg(gradient, true)},
        {"flat colour", HostilePictures::Jpeg(flat, true)},
        {"flat grey", HostilePictures::Jpeg(grey, true)},
        {"flat colour with 200 KB of comments", HostilePictures::WithComments(HostilePictures::Jpeg(flat, true), 200 * 1024)},
    };
    for (const auto& c : cases) {
        const PicturePtr picture = LoadPicture(c.bytes);
        ASSERT_NE(picture, nullptr) << c.name;
        EXPECT_EQ(picture->Pixels(), QSize(4000, 3000)) << c.name;
    }
}

// A picture is held as its bytes and the size its header gives. A JPEG is decoded at the size
// an output asks for, which its reader reaches at a reduced scale; the other readers give all
// the pixels.
TEST(LoadPicture, JpegPixelsAreDecodedAtTheSizeAsked)
{
    QImage quarters(6000, 4000, QImage::Format_RGB32);
    quarters.fill(qRgb(220, 30, 30));
    for (int y = 2000; y < 4000; ++y)
        std::fill_n(reinterpret_cast<QRgb*>(quarters.scanLine(y)), 6000, qRgb(30, 30, 220));
    const PicturePtr jpeg = LoadPicture(EncodedPicture(quarters, "jpeg"));
    ASSERT_NE(jpeg, nullptr);
    EXPECT_EQ(jpeg->Pixels(), QSize(6000, 4000));
    const QImage small = jpeg->Bitmap(QSize(600, 300));
    EXPECT_EQ(small.size(), QSize(600, 300));
    EXPECT_EQ(small.format(), QImage::Format_RGB32);
    EXPECT_LT(std::abs(qRed(small.pixel(300, 50)) - 220), 24);
    EXPECT_LT(std::abs(qBlue(small.pixel(300, 250)) - 220), 24);
    // Never more than the picture has.
    EXPECT_EQ(jpeg->Bitmap(QSize(9000, 100)).size(), QSize(6000, 100));
    EXPECT_EQ(jpeg->Bitmap().size(), QSize(6000, 4000));

    const PicturePtr gif = LoadPicture(EncodedPicture(Sample(40, 20, 3780), "gif"));
    ASSERT_NE(gif, nullptr);
    EXPECT_EQ(gif->Pixels(), QSize(40, 20));
    EXPECT_EQ(gif->Bitmap(QSize(4, 2)).size(), QSize(40, 20));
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

// An icon is judged by every picture it holds, each by the rules of its own kind, and its
// pictures may not share their bytes.
TEST(LoadPicture, AnIconIsJudgedByEveryPictureItHolds)
{
    const QByteArray small = EncodedPicture(Halves(16, 16), "png");
    const QByteArray huge = PictureFiles::ZeroPng(11585, 11585, 1);
    QByteArray shared = PictureFiles::Icon({small, small}).chopped(small.size());
    PutLE32(shared, 6 + 16 + 12, Int32LE(shared, 6 + 12));
    // A bitmap icon whose directory leaves its size to its header, which claims 3000 x 3000.
    QByteArray claiming = EncodedPicture(Halves(16, 16), "ico");
    const qsizetype bitmapAt = Int32LE(claiming, 6 + 12);
    claiming[6] = claiming[7] = '\0';
    PutLE32(claiming, bitmapAt + 4, 3000);
    PutLE32(claiming, bitmapAt + 8, 2 * 3000);
    const struct {
        const char* name;
        QByteArray bytes;
        bool bTaken;
    } cases[] = {
        {"two pictures", PictureFiles::Icon({small, small}), true},
        {"a bitmap", EncodedPicture(Halves(16, 16), "ico"), true},
        {"a small picture, then one too large", PictureFiles::Icon({small, huge}), false},
        {"two entries for one picture", shared, false},
        {"a bitmap claiming more rows than it holds", claiming, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LoadPicture(c.bytes, PictureReader::AnyPhotograph) != nullptr, c.bTaken) << c.name;
    }
}

// The largest picture each reader that decodes whole takes, made of as few bytes as its coder
// can make it, costs under 400 MB to add and draw: the fewer pixels, the more bytes a pixel the
// reader keeps beside the screen bitmap. One row more is refused.
TEST(LoadPicture, TheLargestPicturesTakenStayWithinFourHundredMegabytes)
{
    // The rows a reader keeping readerBytes a pixel may decode at a width of 8192.
    const auto rows = [](int readerBytes) { return int((256LL << 20) / (4 + readerBytes) / 8192); };
    QByteArray gif, taller;
    {
        QImage flat(8192, 8192, QImage::Format_RGB32);
        flat.fill(qRgb(51, 102, 153));
        gif = EncodedPicture(flat, "gif");
    }
    taller = gif;
    taller[8] = char(8193 & 0xFF);
    taller[9] = char(8193 >> 8);
    const struct {
        const char* name;
        QByteArray bytes, tooLarge;
    } cases[] = {
        {"GIF", gif, taller},
        {"PNG of 8 bits of RGB and alpha", PictureFiles::ZeroPng(8192, rows(0), 8, 6),
         PictureFiles::ZeroPng(8192, rows(0) + 1, 8, 6)},
        {"PNG of 8 bits of grey", PictureFiles::ZeroPng(8192, rows(1), 8), PictureFiles::ZeroPng(8192, rows(1) + 1, 8)},
        {"PNG of 16 bits of grey", PictureFiles::ZeroPng(8192, rows(2), 16),
         PictureFiles::ZeroPng(8192, rows(2) + 1, 16)},
        {"PNG of 16 bits of grey and alpha", PictureFiles::ZeroPng(8192, rows(8), 16, 4),
         PictureFiles::ZeroPng(8192, rows(8) + 1, 16, 4)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_LT(c.bytes.size(), 256 * 1024);
        EXPECT_EQ(LoadPicture(c.tooLarge, PictureReader::AnyPhotograph), nullptr);
        const ChildOutcome run = RunInChild([&] {
            const PicturePtr picture = LoadPicture(c.bytes, PictureReader::AnyPhotograph);
            return picture && picture->Bitmap().width() == 8192 ? 0 : 1;
        });
        std::cout << c.name << ": " << run.lPeakKB / 1024 << " MB peak, " << run.dSeconds << " s\n";
        EXPECT_TRUE(run.bExited && run.nCode == 0);
        if (kPeakIsTheProgramsOwn) {
            EXPECT_LT(run.lPeakKB, 400 * 1024) << "peak kilobytes";
        }
    }
}

#include "pictures/JpegReader.h"
#include "pictures/PictureLimits.h"
#include "support/ChildBounds.h"
#include "support/EncodedPicture.h"
#include "support/HostilePictures.h"
#include "support/PillowDecode.h"
#include <QImage>
#include <QPoint>
#include <QRandomGenerator>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <vector>
#include <jpeglib.h>

namespace {

// How the tests' own encoder writes a JPEG: what each pixel holds (grey, RGB, or inverted
// CMYK), how the file stores it (JCS_UNKNOWN: as libjpeg does by default, YCbCr for RGB and YCCK
// for CMYK), the luma's sampling over the chroma's, the progression and the restart interval.
struct Coding {
    int nChannels = 3;
    J_COLOR_SPACE stored = JCS_UNKNOWN;
    int hLuma = 2, vLuma = 2;
    bool bProgressive = false;
    unsigned int nRestartMcus = 0;
};

// A JPEG of w x h pixels written by libjpeg as coding says, each row's samples (nChannels a
// pixel) given by row; no picture is held whole, however large.
QByteArray Encoded(int w, int h, const Coding& coding, const std::function<void(int, JSAMPLE*)>& row)
{
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr errors{};
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = JDIMENSION(w);
    cinfo.image_height = JDIMENSION(h);
    cinfo.input_components = coding.nChannels;
    cinfo.in_color_space = coding.nChannels == 1 ? JCS_GRAYSCALE : coding.nChannels == 3 ? JCS_RGB : JCS_CMYK;
    jpeg_set_defaults(&cinfo);
    if (coding.stored != JCS_UNKNOWN)
        jpeg_set_colorspace(&cinfo, coding.stored);
    jpeg_set_quality(&cinfo, 90, TRUE);
    cinfo.comp_info[0].h_samp_factor = coding.hLuma;
    cinfo.comp_info[0].v_samp_factor = coding.vLuma;
    cinfo.restart_interval = coding.nRestartMcus;
    if (coding.bProgressive)
        jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<JSAMPLE> samples(std::size_t(w) * coding.nChannels);
    while (cinfo.next_scanline < cinfo.image_height) {
        row(int(cinfo.next_scanline), samples.data());
        JSAMPROW rows[1] = {samples.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    const QByteArray bytes(reinterpret_cast<const char*>(buffer), qsizetype(size));
    std::free(buffer);
    return bytes;
}

// Samples that change in every direction, with sharp edges as well as gradients, so that every
// difference of upsampling or colour conversion shows.
QByteArray Scattered(int w, int h, const Coding& coding)
{
    return Encoded(w, h, coding, [&](int y, JSAMPLE* samples) {
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < coding.nChannels; ++c) {
                const int gradient = (x * 255 / w + y * 255 / h * (c + 1)) / (c + 2);
                const int edge = ((x / 5 + y / 3 + c) % 4 == 0) ? 90 : 0;
                samples[x * coding.nChannels + c] = JSAMPLE((gradient + edge) & 0xFF);
            }
    });
}

// The JPEG without its Adobe marker, as some writers leave CMYK files.
QByteArray WithoutAdobeMarker(QByteArray jpeg)
{
    const qsizetype at = jpeg.indexOf(QByteArray("\xff\xee", 2));
    if (at >= 0)
        jpeg.remove(at, 2 + ((std::uint8_t(jpeg[at + 2]) << 8) | std::uint8_t(jpeg[at + 3])));
    return jpeg;
}

// A picture of four flat quarters: red, green above; blue, yellow below.
QImage Quarters(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool bRight = x >= w / 2, bLow = y >= h / 2;
            image.setPixel(x, y, bLow ? (bRight ? qRgb(230, 220, 20) : qRgb(20, 30, 220)) : (bRight ? qRgb(20, 200, 40) : qRgb(220, 20, 30)));
        }
    return image;
}

bool Near(QRgb a, QRgb b, int tolerance)
{
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance
           && std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

} // namespace

// Every coding a writer uses, decoded whole, gives exactly what Pillow gives of the same file:
// both drive the system's libjpeg with its default inverse transform and upsampling, and both
// take CMYK as inverted, with or without the Adobe marker, rounding each channel times black
// over 255 to the nearest.
TEST(JpegReaderPillow, FullSizeDecodeMatchesPillow)
{
    const Coding cmyk{.nChannels = 4, .stored = JCS_CMYK, .hLuma = 1, .vLuma = 1};
    const Coding grey{.nChannels = 1, .hLuma = 1, .vLuma = 1};
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"baseline 4:2:0", Scattered(64, 48, {})},
        {"baseline 4:4:4", Scattered(64, 48, {.hLuma = 1, .vLuma = 1})},
        {"baseline 4:2:2", Scattered(64, 48, {.vLuma = 1})},
        {"RGB, not transformed", Scattered(64, 48, {.stored = JCS_RGB, .hLuma = 1, .vLuma = 1})},
        {"progressive 4:2:0", Scattered(64, 48, {.bProgressive = true})},
        {"progressive, Qt's writer", HostilePictures::Jpeg(Noise(50, 30), true)},
        {"grey", Scattered(64, 48, grey)},
        {"progressive grey", Scattered(64, 48, {.nChannels = 1, .hLuma = 1, .vLuma = 1, .bProgressive = true})},
        {"CMYK", Scattered(64, 48, cmyk)},
        {"CMYK without its Adobe marker", WithoutAdobeMarker(Scattered(64, 48, cmyk))},
        {"YCCK 4:2:0", Scattered(64, 48, {.nChannels = 4})},
        {"restart markers every 3 MCUs", Scattered(64, 48, {.nRestartMcus = 3})},
        {"progressive with restart markers", Scattered(64, 48, {.bProgressive = true, .nRestartMcus = 2})},
        {"17 x 9, 4:2:0", Scattered(17, 9, {})},
        {"17 x 9, progressive", Scattered(17, 9, {.bProgressive = true})},
        {"1 x 1", Scattered(1, 1, {})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage pillow = PillowDecode(c.bytes);
        const DecodedPicture decoded = DecodeJpeg(c.bytes, QSize());
        ASSERT_FALSE(decoded.hBitmap.isNull());
        EXPECT_EQ(decoded.sizPixels, pillow.size());
        EXPECT_EQ(decoded.hBitmap.format(), QImage::Format_RGB32);
        EXPECT_EQ(decoded.resampling, PictureScaler::Resampling::Average);
        EXPECT_EQ(LargestChannelDifference(decoded.hBitmap, pillow), 0);
    }
}

// A smaller size is reached through the decoder's scaling and then averaged to exactly the size
// asked, whether or not it is one the decoder makes: each quarter keeps its colour and place.
TEST(JpegReaderScale, QuartersStayInTheirPlacesAtEverySize)
{
    const QImage quarters = Quarters(480, 320);
    const struct {
        const char* name;
        QByteArray bytes;
    } files[] = {
        {"baseline", HostilePictures::Jpeg(quarters, false)},
        {"progressive", HostilePictures::Jpeg(quarters, true)},
    };
    const QSize sizes[] = {{160, 107}, {240, 160}, {100, 70}, {37, 23}, {300, 40}, {479, 319}, {2, 2}};
    for (const auto& f : files) {
        for (const QSize& size : sizes) {
            SCOPED_TRACE(testing::Message() << f.name << " at " << size.width() << " x " << size.height());
            const DecodedPicture decoded = DecodeJpeg(f.bytes, size);
            ASSERT_EQ(decoded.hBitmap.size(), size);
            EXPECT_EQ(decoded.sizPixels, QSize(480, 320));
            const int left = size.width() / 4, right = size.width() * 3 / 4;
            const int top = size.height() / 4, low = size.height() * 3 / 4;
            EXPECT_TRUE(Near(decoded.hBitmap.pixel(left, top), qRgb(220, 20, 30), 24));
            EXPECT_TRUE(Near(decoded.hBitmap.pixel(right, top), qRgb(20, 200, 40), 24));
            EXPECT_TRUE(Near(decoded.hBitmap.pixel(left, low), qRgb(20, 30, 220), 24));
            EXPECT_TRUE(Near(decoded.hBitmap.pixel(right, low), qRgb(230, 220, 20), 24));
        }
    }
}

// Photographs as writers make them are drawn: progressive ones down to a flat colour, the
// densest a progressive coder writes (a bit a block in each of its two DC scans, its AC scans
// end-of-band runs over thousands of blocks), also grey and with comments that outweigh the
// picture; and photographs cut short by a few percent: the rest of a sequential one is grey.
TEST(JpegReaderHonest, PhotographsAreDrawn)
{
    QImage gradient(4000, 3000, QImage::Format_RGB32);
    for (int y = 0; y < gradient.height(); ++y)
        for (int x = 0; x < gradient.width(); ++x)
            gradient.setPixel(x, y, qRgb(x / 16 % 256, y / 12 % 256, (x + y) / 28 % 256));
    QImage flat(6000, 4000, QImage::Format_RGB32);
    flat.fill(0x336699);
    QImage grey(6000, 4000, QImage::Format_Grayscale8);
    grey.fill(200);
    const QByteArray photo = HostilePictures::Jpeg(Noise(1200, 800), false);
    const QByteArray progressivePhoto = HostilePictures::Jpeg(Noise(1200, 800), true);
    const QPoint centre(800, 600), lastPixel(1199, 799);
    const struct {
        const char* name;
        QByteArray bytes;
        QSize pixels;
        QPoint at; // where the picture is flat, and its colour there (0 where nothing is flat)
        QRgb colour;
    } cases[] = {
        {"progressive gradient", HostilePictures::Jpeg(gradient, true), {4000, 3000}, centre, 0},
        {"progressive flat colour", HostilePictures::Jpeg(flat, true), {6000, 4000}, centre, 0xff336699},
        {"progressive flat grey", HostilePictures::Jpeg(grey, true), {6000, 4000}, centre, qRgb(200, 200, 200)},
        {"progressive flat colour with 200 KB of comments",
         HostilePictures::WithComments(HostilePictures::Jpeg(flat, true), 200 * 1024), {6000, 4000}, centre, 0xff336699},
        {"baseline flat colour", HostilePictures::Jpeg(flat, false), {6000, 4000}, centre, 0xff336699},
        {"photograph cut by 3%", photo.left(photo.size() * 97 / 100), {1200, 800}, lastPixel, qRgb(128, 128, 128)},
        {"progressive photograph cut by 3%", progressivePhoto.left(progressivePhoto.size() * 97 / 100), {1200, 800},
         lastPixel, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DecodedPicture decoded = DecodeJpeg(c.bytes, QSize(1600, 1200));
        EXPECT_EQ(decoded.sizPixels, c.pixels);
        ASSERT_EQ(decoded.hBitmap.size(), c.pixels.boundedTo(QSize(1600, 1200)));
        if (c.colour != 0) {
            EXPECT_TRUE(Near(decoded.hBitmap.pixel(c.at), c.colour, 4));
        }
    }
}

// A 10000 x 10000 photograph is drawn at the largest size the canvas decodes, holding its
// output and a few rows.
TEST(JpegReaderHonest, LargeBaselinePhotographIsDrawnInBoundedMemory)
{
    QRandomGenerator random(7);
    const QByteArray bytes = Encoded(10000, 10000, {}, [&](int y, JSAMPLE* samples) {
        for (int x = 0; x < 10000; ++x) {
            const int grain = int(random.bounded(16));
            samples[3 * x] = JSAMPLE(x / 40 + grain);
            samples[3 * x + 1] = JSAMPLE(y / 40 + grain);
            samples[3 * x + 2] = JSAMPLE((x + y) / 80 + grain);
        }
    });
    const ChildOutcome run = RunInChild([&] {
        const DecodedPicture decoded = DecodeJpeg(bytes, QSize(2560, 2560));
        return decoded.hBitmap.size() == QSize(2560, 2560) ? 4 : 3;
    });
    std::cout << "10000 x 10000 baseline (" << bytes.size() / 1024 << " KB) at 2560 x 2560: " << run.lPeakKB / 1024
              << " MB peak, " << run.dSeconds << " s\n";
    EXPECT_EQ(run.nCode, 4);
    ExpectWithin(run, 400);
}

// Files whose bytes ask far more of the decoder than they code are refused, each in a fraction of
// what its frame would take: progressive ones whose refinement scans are end-of-band runs over
// every block (refused while their one DC scan has taken a part of the frame's memory), frames
// far larger than their bytes, and files padded with comments or zeros that earn nothing. Each
// is refused in the test's own process too, where the leak check sees what a refusal leaves.
TEST(JpegReaderHostile, RefusedCheaply)
{
    for (const HostilePictures::Fixture& f : HostilePictures::All()) {
        if (!f.bytes.startsWith("\xff\xd8"))
            continue;
        SCOPED_TRACE(f.name);
        EXPECT_LT(f.bytes.size(), 256 * 1024);
        const ChildOutcome run = RunInChild([&] { return DecodeJpeg(f.bytes, QSize(1600, 1600)).hBitmap.isNull() ? 3 : 4; });
        std::cout << f.name << " (" << f.bytes.size() / 1024 << " KB): " << (run.nCode == 3 ? "refused" : "drawn")
                  << ", " << run.lPeakKB / 1024 << " MB peak, " << run.dSeconds << " s\n";
        EXPECT_EQ(run.nCode, 3);
        ExpectWithin(run, 400);
        EXPECT_TRUE(DecodeJpeg(f.bytes, QSize(1600, 1600)).hBitmap.isNull());
    }
}

// Damaged files, cut anywhere or with bits flipped, are drawn or refused and nothing else
// happens (the sanitizer build runs this too).
TEST(JpegReaderDamage, SurvivesTruncatedAndBitFlippedFiles)
{
    const struct {
        const char* name;
        QByteArray bytes;
    } files[] = {
        {"baseline", Scattered(37, 23, {})},
        {"progressive", Scattered(37, 23, {.bProgressive = true})},
        {"grey", Scattered(37, 23, {.nChannels = 1, .hLuma = 1, .vLuma = 1})},
        {"YCCK", Scattered(37, 23, {.nChannels = 4})},
        {"restart markers", Scattered(37, 23, {.nRestartMcus = 1})},
    };
    QRandomGenerator random(20240611);
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        for (qsizetype cut = 0; cut < f.bytes.size(); cut += 3) {
            for (const QSize& size : {QSize(), QSize(9, 6)}) {
                const DecodedPicture decoded = DecodeJpeg(f.bytes.left(cut), size);
                if (!decoded.hBitmap.isNull()) {
                    EXPECT_EQ(decoded.hBitmap.size(), DecodedSize(QSize(37, 23), size));
                }
            }
        }
        for (int round = 0; round < 400; ++round) {
            QByteArray bad = f.bytes;
            for (int flips = 1 + round % 4; flips > 0; --flips) {
                const int at = int(random.bounded(int(bad.size())));
                bad[at] = char(bad[at] ^ (1 << random.bounded(8)));
            }
            const DecodedPicture decoded = DecodeJpeg(bad, round % 2 == 0 ? QSize() : QSize(9, 6));
            if (!decoded.hBitmap.isNull()) {
                EXPECT_EQ(decoded.hBitmap.format(), QImage::Format_RGB32);
                EXPECT_FALSE(decoded.sizPixels.isEmpty());
            }
        }
    }
}

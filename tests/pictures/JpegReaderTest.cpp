#include "pictures/JpegReader.h"
#include "pictures/PictureLimits.h"
#include "support/ChildBounds.h"
#include "support/EncodedPicture.h"
#include "support/FencedBytes.h"
#include "support/HonestPictures.h"
#include "support/HostilePictures.h"
#include "support/JpegFiles.h"
#include "support/PillowDecode.h"
#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryFile>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <gtest/gtest.h>
#include <iostream>
#include <vector>

namespace {

// Samples that change in every direction, with sharp edges as well as gradients, so that every
// difference of upsampling or colour conversion shows.
QByteArray Scattered(int w, int h, const JpegCoding& coding)
{
    return EncodedJpeg(w, h, coding, [&](int y, JSAMPLE* samples) {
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
    const JpegCoding cmyk{.nChannels = 4, .stored = JCS_CMYK, .hLuma = 1, .vLuma = 1};
    const JpegCoding grey{.nChannels = 1, .hLuma = 1, .vLuma = 1};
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
        EXPECT_EQ(LargestChannelDifference(decoded.hBitmap, pillow), 0);
    }
}

// Pictures of a few pixels a side, asked for whole or at their own size, are decoded by the
// plain transform, exactly as Pillow decodes them: a scaled transform that gives the same size
// gives other colours.
TEST(JpegReaderPillow, TinyPicturesMatchPillow)
{
    const JpegCoding codings[] = {{}, {.hLuma = 1, .vLuma = 1}, {.nChannels = 1, .hLuma = 1, .vLuma = 1}};
    const QSize sizes[] = {{2, 2}, {3, 5}, {5, 5}, {7, 3}, {6, 7}, {7, 7}, {4, 9}, {15, 6}};
    for (const JpegCoding& coding : codings) {
        for (const QSize& size : sizes) {
            SCOPED_TRACE(testing::Message() << size.width() << " x " << size.height() << ", " << coding.nChannels
                                            << " channels, luma sampled " << coding.hLuma);
            const QByteArray bytes = Scattered(size.width(), size.height(), coding);
            const QImage pillow = PillowDecode(bytes);
            for (const QSize& asked : {QSize(), size}) {
                const DecodedPicture decoded = DecodeJpeg(bytes, asked);
                ASSERT_EQ(decoded.hBitmap.size(), size);
                EXPECT_EQ(LargestChannelDifference(decoded.hBitmap, pillow), 0);
            }
        }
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
    const QByteArray cameraPhoto = HonestPictures::GrainPhotograph(9504, 6336, {});
    const QByteArray progressiveCamera = HonestPictures::GrainPhotograph(6000, 4000, {.bProgressive = true});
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
        {"9504 x 6336 photograph cut after 7.5% of its bytes", cameraPhoto.left(cameraPhoto.size() * 75 / 1000),
         {9504, 6336}, lastPixel, qRgb(128, 128, 128)},
        {"6000 x 4000 progressive photograph cut after 2.6% of its bytes",
         progressiveCamera.left(progressiveCamera.size() * 26 / 1000), {6000, 4000}, lastPixel, 0},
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

namespace {

// Decodes the picture in a child as the canvas's first decode asks for it, and compares the
// points a quarter in from each side with Pillow's decode of the same file at an eighth: 4 when
// each is within the tolerance, 3 when refused, 5 for other colours. Prints its figures.
ChildOutcome DrawnAsPillowDrawsIt(const HostilePictures::Fixture& f, int nTolerance)
{
    const QImage pillow = PillowDecode(f.bytes, "im.draft(im.mode, (im.width // 8, im.height // 8))");
    const ChildOutcome run = RunInChild([&] {
        const QImage decoded = DecodeJpeg(f.bytes, QSize(1600, 1600)).hBitmap;
        if (decoded.isNull())
            return 3;
        for (const QPointF at : {QPointF(0.25, 0.25), QPointF(0.75, 0.25), QPointF(0.25, 0.75), QPointF(0.75, 0.75)}) {
            const auto pixel = [&](const QImage& image) {
                return image.pixel(int(at.x() * image.width()), int(at.y() * image.height()));
            };
            if (!Near(pixel(decoded), pixel(pillow), nTolerance))
                return 5;
        }
        return 4;
    });
    std::cout << f.name << " (" << f.bytes.size() / 1024 << " KB): " << run.lPeakKB / 1024 << " MB peak, "
              << run.dSeconds << " s\n";
    return run;
}

} // namespace

// Progressive pictures of flat colours are drawn with Pillow's colours however many blocks they
// have: their scans code next to nothing, yet ask no more of the decoder than any progressive
// file does.
TEST(JpegReaderHonest, FlatProgressivePicturesAreDrawn)
{
    for (const HonestPictures::Fixture& f : HonestPictures::FlatProgressiveJpegs()) {
        SCOPED_TRACE(f.name);
        const ChildOutcome run = DrawnAsPillowDrawsIt(f, 0);
        EXPECT_EQ(run.nCode, 4) << "3: refused, 5: other colours than Pillow's";
        ExpectWithin(run, 400);
    }
}

// Progressive posters, logos and smooth photographs whose coefficients need more memory than a
// file coding less than a bit a block may have are drawn with Pillow's colours: their scans code
// every block with a bit or more. What they take is their coefficients and a little more.
TEST(JpegReaderHonest, LargeProgressivePicturesCodingEveryBlockAreDrawn)
{
    for (const HonestPictures::Fixture& f : HonestPictures::LargeProgressiveJpegs()) {
        SCOPED_TRACE(f.name);
        const ChildOutcome run = DrawnAsPillowDrawsIt(f, 3);
        EXPECT_EQ(run.nCode, 4) << "3: refused, 5: other colours than Pillow's";
        ExpectWithin(run, HonestPictures::CoefficientMegabytes(f.bytes) + 200);
    }
}

// Arithmetic-coded pictures are drawn: photographs, sequential and progressive, up to a camera's
// size, with their colours, and flat posters of a few million pixels, whose scans code far less
// than a bit a block, as Pillow draws them (Pillow's reader cannot take the photographs: it
// feeds libjpeg's arithmetic decoder in parts, which that decoder does not allow).
TEST(JpegReaderHonest, ArithmeticCodedPicturesAreDrawn)
{
    const auto arithmetic = [](bool bProgressive, int nLuma) {
        return JpegCoding{.hLuma = nLuma, .vLuma = nLuma, .bProgressive = bProgressive, .bArithmetic = true};
    };
    const struct {
        const char* name;
        QByteArray bytes;
    } photographs[] = {
        {"sequential photograph of 4000 x 3000", HonestPictures::GrainPhotograph(4000, 3000, arithmetic(false, 2))},
        {"progressive photograph of 4000 x 3000", HonestPictures::GrainPhotograph(4000, 3000, arithmetic(true, 2))},
        {"progressive 4:4:4 photograph of 9504 x 6336", HonestPictures::GrainPhotograph(9504, 6336, arithmetic(true, 1))},
    };
    for (const auto& p : photographs) {
        SCOPED_TRACE(p.name);
        const ChildOutcome run = RunInChild([&] {
            const QImage decoded = DecodeJpeg(p.bytes, QSize(1600, 1200)).hBitmap;
            if (decoded.isNull())
                return 3;
            for (const double f : {0.25, 0.75}) {
                const QRgb pixel = decoded.pixel(int(f * decoded.width()), int(f * decoded.height()));
                if (!Near(pixel, HonestPictures::GrainPhotographAt(f, f), 16))
                    return 5;
            }
            return 4;
        });
        std::cout << p.name << " (" << p.bytes.size() / 1024 << " KB): " << run.lPeakKB / 1024 << " MB peak, "
                  << run.dSeconds << " s\n";
        EXPECT_EQ(run.nCode, 4) << "3: refused, 5: other colours";
        ExpectWithin(run, std::max<qint64>(400, HonestPictures::CoefficientMegabytes(p.bytes) + 200));
    }
    const std::vector<std::vector<int>> rgb = {{220, 20, 30}, {20, 200, 40}, {20, 30, 220}, {230, 220, 20}};
    const JpegCoding grey{.nChannels = 1, .hLuma = 1, .vLuma = 1, .bProgressive = true, .bArithmetic = true};
    const HostilePictures::Fixture posters[] = {
        {"sequential flat poster of 2000 x 2000", "jpg", HonestPictures::FlatQuartersJpeg(2000, 2000, arithmetic(false, 1), rgb)},
        {"progressive flat poster of 2000 x 2000", "jpg", HonestPictures::FlatQuartersJpeg(2000, 2000, arithmetic(true, 1), rgb)},
        {"progressive grey poster of 2000 x 2000 of one level, whose scans code next to no bits", "jpg",
         HonestPictures::FlatQuartersJpeg(2000, 2000, grey, {{128}})},
    };
    for (const HostilePictures::Fixture& poster : posters) {
        SCOPED_TRACE(poster.name);
        const ChildOutcome run = DrawnAsPillowDrawsIt(poster, 0);
        EXPECT_EQ(run.nCode, 4) << "3: refused, 5: other colours than Pillow's";
        ExpectWithin(run, 400);
    }
}

namespace {

// djpeg's decode of a JPEG, whole: libjpeg's own program reads its file at once, so it takes the
// arithmetic-coded progressive files Pillow's reader cannot.
QImage DjpegDecode(const QByteArray& bytes)
{
    QTemporaryFile file;
    if (!file.open() || file.write(bytes) != bytes.size() || !file.flush())
        return {};
    QProcess djpeg;
    djpeg.start(QStringLiteral("djpeg"), {QStringLiteral("-ppm"), file.fileName()});
    if (!djpeg.waitForFinished(60000) || djpeg.exitCode() != 0)
        return {};
    return QImage::fromData(djpeg.readAllStandardOutput(), "PPM");
}

} // namespace

// Arithmetic-coded photographs whose scripts code the luma in bands of one or two coefficients
// are drawn as djpeg draws them: a scan of a narrow band asks no more of the decoder for a block
// than its share of the whole band.
TEST(JpegReaderHonest, NarrowBandScriptsAreDrawn)
{
    for (const HostilePictures::Fixture& f : HonestPictures::NarrowBandsPhotographs()) {
        SCOPED_TRACE(f.name);
        const QImage djpeg = DjpegDecode(f.bytes);
        ASSERT_EQ(djpeg.size(), QSize(1600, 1200)) << "djpeg cannot read it";
        const ChildOutcome run = RunInChild([&] {
            const QImage decoded = DecodeJpeg(f.bytes, QSize()).hBitmap;
            if (decoded.isNull())
                return 3;
            return LargestChannelDifference(decoded, djpeg) == 0 ? 4 : 5;
        });
        std::cout << f.name << " (" << f.bytes.size() / 1024 << " KB): " << run.lPeakKB / 1024 << " MB peak, "
                  << run.dSeconds << " s\n";
        EXPECT_EQ(run.nCode, 4) << "3: refused, 5: other colours than djpeg's";
        ExpectWithin(run, 400);
    }
}

// Progressive photographs of a camera's size, sampled 4:4:4, whose coefficients take more memory
// than a small file may have, are drawn: their files are long enough to code them. What they
// take is their coefficients and a little more.
TEST(JpegReaderHonest, CameraSizeProgressivePhotographsAreDrawn)
{
    for (const QSize size : {QSize(9504, 6336), QSize(10000, 10000)}) {
        const int w = size.width(), h = size.height();
        SCOPED_TRACE(testing::Message() << w << " x " << h);
        const QByteArray bytes = HonestPictures::ProgressivePhotograph(w, h);
        const qint64 lCoefficientsMB = HonestPictures::CoefficientMegabytes(bytes);
        const ChildOutcome run = RunInChild([&] {
            const QImage decoded = DecodeJpeg(bytes, QSize(1600, 1600)).hBitmap;
            if (decoded.size() != QSize(1600, 1600))
                return 3;
            for (const double f : {0.25, 0.75}) {
                const QRgb pixel = decoded.pixel(int(f * decoded.width()), int(f * decoded.height()));
                if (!Near(pixel, HonestPictures::GrainPhotographAt(f, f), 6))
                    return 5;
            }
            return 4;
        });
        std::cout << w << " x " << h << " (" << bytes.size() / (1024 * 1024) << " MB, coefficients " << lCoefficientsMB
                  << " MB): " << run.lPeakKB / 1024 << " MB peak, " << run.dSeconds << " s\n";
        EXPECT_EQ(run.nCode, 4) << "3: refused, 5: other colours";
        ExpectWithin(run, lCoefficientsMB + 200);
    }
}

// A 10000 x 10000 photograph is drawn at the largest size the canvas decodes, holding its
// output and a few rows.
TEST(JpegReaderHonest, LargeBaselinePhotographIsDrawnInBoundedMemory)
{
    QRandomGenerator random(7);
    const QByteArray bytes = EncodedJpeg(10000, 10000, {}, [&](int y, JSAMPLE* samples) {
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

// Files whose frames claim far more than their bytes code are refused, each in a fraction of
// what its frame would take: frames far larger than their bytes, files padded with comments or
// zeros that earn nothing, progressive frames past the memory their bytes allow. Each is refused
// in the test's own process too, where the leak check sees what a refusal leaves.
TEST(JpegReaderHostile, FramesClaimingMoreThanTheirBytesCodeAreRefusedCheaply)
{
    std::vector<QByteArray> bombs;
    for (const HostilePictures::Fixture& f : HostilePictures::Bombs())
        bombs.push_back(f.bytes);
    for (const HostilePictures::Fixture& f : HostilePictures::All()) {
        if (!f.bytes.startsWith("\xff\xd8") || std::find(bombs.begin(), bombs.end(), f.bytes) != bombs.end())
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

// Frames whose scans read next to no bits for their blocks are refused in a fraction of what
// their frames would take: arithmetic-coded scans with no codes, whatever their restart interval
// says; scans of end-of-band runs that no DC scan precedes; a fake scan after the end of the
// image; DC scans repeated over every block for a few bytes each. A file of under 16 KB takes
// under 150 MB.
TEST(JpegReaderHostile, FramesWhoseScansCodeNoBlockAreRefusedCheaply)
{
    for (const HostilePictures::Fixture& f : HostilePictures::Liars()) {
        SCOPED_TRACE(f.name);
        const ChildOutcome run = RunInChild([&] { return DecodeJpeg(f.bytes, QSize(1600, 1600)).hBitmap.isNull() ? 3 : 4; });
        std::cout << f.name << " (" << f.bytes.size() / 1024 << " KB): " << (run.nCode == 3 ? "refused" : "drawn")
                  << ", " << run.lPeakKB / 1024 << " MB peak, " << run.dSeconds << " s\n";
        EXPECT_EQ(run.nCode, 3);
        ExpectWithin(run, f.bytes.size() < 16 * 1024 ? 150 : 400);
    }
}

namespace {

// The JPEG with scan inserted after its scan at index n.
QByteArray WithScanAfter(QByteArray jpeg, int n, const QByteArray& scan)
{
    const QByteArray before = JpegScan(jpeg, n);
    return jpeg.insert(jpeg.indexOf(before) + before.size(), scan);
}

} // namespace

// A scan that breaks the progression is refused as soon as its header is read: one that codes
// again the first bits of coefficients an earlier scan started, refines a bit of them other than
// the next one down or before any scan coded them, or codes a colour's AC coefficients before
// its DC. No encoder writes one, and libjpeg would decode it over what came before. Each file is
// drawn with each of its scans once.
TEST(JpegReaderHostile, ScansThatBreakTheProgressionAreRefused)
{
    const auto grey = [](std::vector<jpeg_scan_info> scans) {
        return Scattered(64, 48, {.nChannels = 1, .hLuma = 1, .vLuma = 1, .bArithmetic = true, .scans = std::move(scans)});
    };
    const QByteArray bands = grey({{1, {0}, 0, 0, 0, 0}, {1, {0}, 1, 5, 0, 0}, {1, {0}, 6, 63, 0, 0}});
    const QByteArray otherBands = grey({{1, {0}, 0, 0, 0, 0}, {1, {0}, 3, 8, 0, 0}, {1, {0}, 1, 2, 0, 0}, {1, {0}, 9, 63, 0, 0}});
    const QByteArray oneByOne = Scattered(64, 48, {.hLuma = 1, .vLuma = 1, .scans = {{1, {0}, 0, 63, 0, 0}, {1, {1}, 0, 63, 0, 0}, {1, {2}, 0, 63, 0, 0}}});
    // The DC and the AC band each coded but for their last bit, then refined by it.
    const QByteArray refined = grey({{1, {0}, 0, 0, 0, 1}, {1, {0}, 1, 63, 0, 1}, {1, {0}, 0, 0, 1, 0}, {1, {0}, 1, 63, 1, 0}});
    const QByteArray acFirst = bands.left(bands.indexOf(JpegScan(bands, 0))) + JpegScan(bands, 1) + JpegScan(bands, 0)
                               + JpegScan(bands, 2) + QByteArray("\xff\xd9", 2);
    const struct {
        const char* name;
        QByteArray once, again;
    } cases[] = {
        {"an arithmetic-coded DC scan", HostilePictures::RepeatedFirstScanJpeg(200, 1, false),
         HostilePictures::RepeatedFirstScanJpeg(200, 2, false)},
        {"an arithmetic-coded AC scan", bands, WithScanAfter(bands, 1, JpegScan(bands, 1))},
        {"part of an AC scan's band", bands, WithScanAfter(bands, 1, JpegScan(otherBands, 1))},
        {"the first colour of a sequential picture scanned a colour at a time", oneByOne,
         WithScanAfter(oneByOne, 0, JpegScan(oneByOne, 0))},
        {"a refinement of a bit already refined", refined, WithScanAfter(refined, 3, JpegScan(refined, 3))},
        {"a DC refinement of a DC coded to its last bit", bands, WithScanAfter(bands, 0, JpegScan(refined, 2))},
        {"an AC refinement before the band's first scan", refined, WithScanAfter(refined, 0, JpegScan(refined, 3))},
        {"an AC scan before the DC scan", bands, acFirst},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(DecodeJpeg(c.once, QSize()).hBitmap.isNull());
        EXPECT_TRUE(DecodeJpeg(c.again, QSize()).hBitmap.isNull());
    }
}

namespace {

// A grey, arithmetic-coded progressive JPEG of 2000 x 2000 pixels of SwitchingBlocks, every
// quantisation step 1: a DC scan that codes every block with about a bit, then 13 AC scans that
// code nothing (twelve of a coefficient each, then the rest of the band), read with a restart
// every block and no restart marker at all.
QByteArray MissingRestartMarkersJpeg()
{
    std::vector<jpeg_scan_info> scans = {{1, {0}, 0, 0, 0, 0}};
    for (int k = 1; k <= 12; ++k)
        scans.push_back({1, {0}, k, k, 0, 0});
    scans.push_back({1, {0}, 13, 63, 0, 0});
    HostilePictures::SwitchingBlocks blocks;
    QByteArray jpeg = CoefficientJpeg(2000, 2000, HostilePictures::ArithmeticUnitSteps(std::move(scans)),
                                      [&](int, int, int k) { return JCOEF(k == 0 && blocks.NextIsDark() ? -1024 : 0); });
    const QByteArray sos("\xff\xda", 2);
    return jpeg.insert(jpeg.indexOf(sos, jpeg.indexOf(sos) + 1), JpegSegment('\xdd', QByteArray("\x00\x01", 2)));
}

} // namespace

// Scans whose restart markers are missing are granted their work as scans whose markers are there
// are: the decoder does no more for a block whose marker it does not find. A frame whose first
// scan codes every block, and whose other scans, within that grant but past what the frame's
// base pays, have no markers, is drawn.
TEST(JpegReaderHonest, ScansMissingTheirRestartMarkersAreGrantedTheirWork)
{
    const QByteArray jpeg = MissingRestartMarkersJpeg();
    const ChildOutcome run = RunInChild([&] { return DecodeJpeg(jpeg, QSize(500, 500)).hBitmap.isNull() ? 3 : 4; });
    std::cout << "restart markers missing (" << jpeg.size() / 1024 << " KB): " << run.lPeakKB / 1024 << " MB peak, "
              << run.dSeconds << " s\n";
    EXPECT_EQ(run.nCode, 4) << "3: refused";
    ExpectWithin(run, 400);
}

// Scans that ask for more passes over the frame than any encoder writes are paid for by the bytes
// that code them, and fill bytes before their markers earn nothing: such files are refused once
// the passes granted to every frame are spent, whatever they are padded with. Passes within that
// grant are drawn however little their bytes code. Each ends within 400 MB.
TEST(JpegReaderHostile, ScansPastTheirGrantArePaidOnlyByCodingBytes)
{
    using HostilePictures::FilledScansJpeg;
    using HostilePictures::RefiningJpeg;
    const struct {
        const char* name;
        QByteArray bytes;
        bool bDrawn;
    } cases[] = {
        {"6400 x 6400, 99 refinements padded with zeros", RefiningJpeg(6400, 99, 1650), false},
        {"11000 x 11000, 31 refinements padded with zeros", RefiningJpeg(11000, 31, 400), false},
        {"6400 x 6400, 2 refinements padded before restart markers", RefiningJpeg(6400, 2, 4096, 64000), true},
        {"1572 end-of-band scans, each followed by 125 fill bytes", FilledScansJpeg(1572, 125), false},
        {"the same 1572 scans without their fill bytes", FilledScansJpeg(1572, 0), false},
        {"6600 end-of-band scans, each followed by 125 fill bytes", FilledScansJpeg(6600, 125), false},
        {"12 end-of-band scans, each followed by 4096 fill bytes", FilledScansJpeg(12, 4096), true},
        {"60 end-of-band scans, each followed by 20 KB of fill bytes, which would pay for them if they earned",
         FilledScansJpeg(60, 20 * 1024), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ChildOutcome run = RunInChild([&] { return DecodeJpeg(c.bytes, QSize(1600, 1600)).hBitmap.isNull() ? 3 : 4; });
        std::cout << c.name << " (" << c.bytes.size() / 1024 << " KB): " << (run.nCode == 3 ? "refused" : "drawn")
                  << ", " << run.lPeakKB / 1024 << " MB peak, " << run.dSeconds << " s\n";
        EXPECT_EQ(run.nCode, c.bDrawn ? 4 : 3);
        ExpectWithin(run, 400);
    }
}

// A decode whose budget runs out stops in the scan where it does: nothing after it is read. The
// file's bytes from its hundredth scan on cannot be read at all, so a decoder that went on
// through its 2000 scans and only then looked at its budget would end with a fault.
TEST(JpegReaderHostile, StopsReadingInTheScanWhereItsBudgetRunsOut)
{
    const QByteArray jpeg = HostilePictures::RefiningJpeg(2048, 2000, 0);
    qsizetype scan = 0;
    for (int i = 0; i < 100; ++i)
        scan = jpeg.indexOf(QByteArray("\xff\xda", 2), scan + 1);
    ASSERT_GT(scan, 0);
    const FencedBytes fenced(jpeg, scan);
    ASSERT_EQ(fenced.Bytes().size(), jpeg.size());
    const ChildOutcome run = RunInChild([&] { return DecodeJpeg(fenced.Bytes(), QSize(1600, 1600)).hBitmap.isNull() ? 3 : 4; });
    EXPECT_TRUE(run.bExited) << "ended by signal " << run.nCode;
    EXPECT_EQ(run.nCode, 3);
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

#include "pictures/PictureLimits.h"
#include "pictures/PngReader.h"
#include "support/ChildBounds.h"
#include "support/HostilePictures.h"
#include "support/PictureFiles.h"
#include "support/PillowDecode.h"
#include <QImage>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <vector>

using PictureFiles::PngChunk;
using PictureFiles::PngLayout;

namespace {

PngLayout Layout(int w, int h, int nBitDepth, int nColourType, bool bInterlaced = false)
{
    return {w, h, nBitDepth, nColourType, bInterlaced};
}

// A sample of up to nBits bits for each pixel and channel, scattered so that every value turns up
// in a picture of a few hundred pixels.
std::uint16_t Scattered(int x, int y, int c, int nBits)
{
    std::uint32_t v = std::uint32_t(x) * 2654435761u ^ std::uint32_t(y) * 2246822519u ^ std::uint32_t(c) * 3266489917u;
    v ^= v >> 15;
    v *= 2246822519u;
    v ^= v >> 13;
    return std::uint16_t(v & ((1u << nBits) - 1));
}

// The palette of n colours, scattered.
QByteArray Palette(int n)
{
    QByteArray rgb;
    for (int i = 0; i < n; ++i)
        for (int c = 0; c < 3; ++c)
            rgb += char(Scattered(i, 99, c, 8));
    return PngChunk("PLTE", rgb);
}

// One case of the comparison with Pillow: a layout of scattered samples (palette indices below
// the palette's size), with the chunks that go before its image data. A transparent colour
// (a grey or an RGB, of the picture's own bits) is given on every fifth pixel.
struct PillowCase {
    PillowCase(const char* pszName, const PngLayout& l) : name(pszName), layout(l) {}
    PillowCase& WithPalette(int n, const QByteArray& alpha = {})
    {
        nPalette = n;
        paletteAlpha = alpha;
        return *this;
    }
    PillowCase& WithKey(const std::vector<std::uint16_t>& k)
    {
        key = k;
        return *this;
    }
    PillowCase& WithChunks(const QByteArray& before, const QByteArray& after)
    {
        extraChunks = before;
        chunksAfter = after;
        return *this;
    }

    const char* name;
    PngLayout layout;
    int nPalette = 0;               // colour type 3: the palette's size
    QByteArray paletteAlpha;        // colour type 3: its transparency chunk
    std::vector<std::uint16_t> key; // colour types 0 and 2: the transparent colour
    QByteArray extraChunks;
    QByteArray chunksAfter;
};

bool IsKeyPixel(int x, int y) { return (x + 2 * y) % 5 == 0; }

std::uint16_t CaseSample(const PillowCase& c, int x, int y, int ch)
{
    if (!c.key.empty() && IsKeyPixel(x, y))
        return c.key[std::size_t(ch)];
    const std::uint16_t v = Scattered(x, y, ch, c.layout.nBitDepth);
    return c.nPalette > 0 ? std::uint16_t(v % c.nPalette) : v;
}

QByteArray CaseFile(const PillowCase& c)
{
    QByteArray before;
    if (c.nPalette > 0)
        before += Palette(c.nPalette);
    if (!c.paletteAlpha.isEmpty())
        before += PngChunk("tRNS", c.paletteAlpha);
    if (!c.key.empty()) {
        QByteArray key;
        for (const std::uint16_t v : c.key)
            key += char(v >> 8) + QByteArray(1, char(v & 0xFF));
        before += PngChunk("tRNS", key);
    }
    return PictureFiles::Png(c.layout, [&](int x, int y, int ch) { return CaseSample(c, x, y, ch); },
                             before + c.extraChunks, c.chunksAfter);
}

// A metadata chunk of n bytes of ordinary text.
QByteArray Words(int n)
{
    const QByteArray words("<rdf:Description label=\"shelf\" count=\"12\">quarters of a label</rdf:Description>\n");
    QByteArray text;
    while (text.size() < n)
        text += words;
    return text.left(n);
}

std::vector<PillowCase> PillowCases()
{
    std::vector<PillowCase> cases;
    const auto add = [&](PillowCase c) {
        cases.push_back(c);
        c.layout.bInterlaced = true;
        cases.push_back(c);
    };
    for (const int depth : {1, 2, 4, 8, 16})
        add(PillowCase("grey", Layout(37, 19, depth, 0)));
    for (const int depth : {8, 16})
        add(PillowCase("RGB", Layout(37, 19, depth, 2)));
    for (const int depth : {1, 2, 4, 8})
        add(PillowCase("palette", Layout(37, 19, depth, 3)).WithPalette(1 << depth));
    for (const int depth : {8, 16}) {
        add(PillowCase("grey and alpha", Layout(37, 19, depth, 4)));
        add(PillowCase("RGB and alpha", Layout(37, 19, depth, 6)));
    }
    for (const int depth : {1, 2, 4, 8, 16})
        add(PillowCase("grey with a transparent grey", Layout(37, 19, depth, 0))
                .WithKey({std::uint16_t((1 << depth) - 1)}));
    add(PillowCase("RGB with a transparent colour", Layout(37, 19, 8, 2)).WithKey({200, 10, 30}));
    add(PillowCase("16-bit RGB with a transparent colour", Layout(37, 19, 16, 2)).WithKey({0x1234, 0xABCD, 0x00FF}));
    add(PillowCase("palette with transparency", Layout(37, 19, 8, 3))
            .WithPalette(200, QByteArray("\0\x40\x80\xc0\xff\x10", 6)));
    add(PillowCase("2-bit palette with transparency", Layout(37, 19, 2, 3)).WithPalette(3, QByteArray("\x80\0", 2)));
    // Passes that hold no pixels, and a picture of one.
    for (const QSize size : {QSize(1, 1), QSize(2, 3), QSize(5, 1), QSize(1, 9)})
        add(PillowCase("tiny RGB and alpha", Layout(size.width(), size.height(), 8, 6)));
    add(PillowCase("metadata before and after the image data", Layout(37, 19, 8, 2))
            .WithChunks(PictureFiles::PngText("tEXt", "Comment", Words(20000))
                            + PictureFiles::PngText("zTXt", "Description", Words(40000))
                            + PictureFiles::PngText("iTXt", "XML:com.adobe.xmp", Words(30000))
                            + PngChunk("prVt", Words(5000)),
                        PictureFiles::PngText("zTXt", "Comment", Words(30000))));
    return cases;
}

// Pillow's decode of a case, with the transparent colour put on white where Pillow leaves it
// in: it compares the colour with its own 8-bit samples, which misses it in grey of under 8
// bits and in 16-bit pictures. A 16-bit grey's samples are made 8-bit as the other 16-bit
// colour types are, by their high byte, where Pillow's conversion would clip them.
QImage PillowExpected(const PillowCase& c, const QByteArray& file)
{
    const bool bSixteenBitGrey = c.layout.nColourType == 0 && c.layout.nBitDepth == 16;
    QImage expected = PillowDecode(file, bSixteenBitGrey ? "im = im.point(lambda v: v / 256)" : "");
    if (expected.isNull() || c.key.empty())
        return expected;
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x)
            if (IsKeyPixel(x, y))
                expected.setPixel(x, y, qRgb(255, 255, 255));
    return expected;
}

bool HasPartialAlpha(const PillowCase& c)
{
    return c.layout.nColourType == 4 || c.layout.nColourType == 6 || !c.paletteAlpha.isEmpty();
}

// w x h pixels of four flat quarters (red, green / blue, yellow), of the colour type (2, 3 or 6:
// the last half transparent) and bit depth.
QByteArray QuartersPng(PngLayout layout, int nLevel = 1)
{
    static constexpr std::uint16_t kRgb[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}};
    const int w = layout.w, h = layout.h;
    const auto quarter = [w, h](int x, int y) { return (y < h / 2 ? 0 : 2) + (x < w / 2 ? 0 : 1); };
    const int scale = layout.nBitDepth == 16 ? 257 : 1;
    if (layout.nColourType == 3) {
        QByteArray palette;
        for (const auto& rgb : kRgb)
            palette += char(rgb[0]) + QByteArray(1, char(rgb[1])) + char(rgb[2]);
        const auto index = [&](int x, int y, int) { return quarter(x, y); };
        return PictureFiles::Png(layout, index, PngChunk("PLTE", palette), {}, nLevel);
    }
    const auto sample = [&](int x, int y, int c) {
        return std::uint16_t(c == 3 ? 128 * scale : kRgb[quarter(x, y)][c] * scale);
    };
    return PictureFiles::Png(layout, sample, {}, {}, nLevel);
}

// Whether a decode of QuartersPng shows its quarters in their places: the middle of each
// quarter of the bitmap in its colour (a half-transparent one put on white), within tolerance.
bool ShowsQuarters(const QImage& bitmap, bool bHalfTransparent, int tolerance = 0)
{
    if (bitmap.isNull() || bitmap.width() < 4 || bitmap.height() < 4)
        return false;
    const auto over = [bHalfTransparent](int c) { return bHalfTransparent ? (c * 128 + 255 * 127 + 127) / 255 : c; };
    const QRgb colours[4] = {qRgb(over(255), over(0), over(0)), qRgb(over(0), over(255), over(0)),
                             qRgb(over(0), over(0), over(255)), qRgb(over(255), over(255), over(0))};
    const int w = bitmap.width(), h = bitmap.height();
    const QPoint middles[4] = {{w / 4, h / 4}, {3 * w / 4, h / 4}, {w / 4, 3 * h / 4}, {3 * w / 4, 3 * h / 4}};
    for (int i = 0; i < 4; ++i) {
        const QRgb got = bitmap.pixel(middles[i]), want = colours[i];
        if (std::abs(qRed(got) - qRed(want)) > tolerance || std::abs(qGreen(got) - qGreen(want)) > tolerance
            || std::abs(qBlue(got) - qBlue(want)) > tolerance)
            return false;
    }
    return true;
}

} // namespace

// Every colour type and bit depth, interlaced or not, with and without transparency, decodes
// at full size as Pillow decodes it. Half-transparent pixels may differ by one where Pillow
// rounds its own way when it puts them on white; everything else is exact.
TEST(PngReaderPillow, DecodesEveryKindAsPillowDoes)
{
    for (const PillowCase& c : PillowCases()) {
        SCOPED_TRACE(testing::Message() << c.name << ", " << c.layout.w << " x " << c.layout.h << ", "
                                        << c.layout.nBitDepth << " bits"
                                        << (c.layout.bInterlaced ? ", interlaced" : ""));
        const QByteArray file = CaseFile(c);
        const DecodedPicture decoded = DecodePng(file, QSize());
        const QImage expected = PillowExpected(c, file);
        ASSERT_FALSE(decoded.hBitmap.isNull());
        EXPECT_EQ(decoded.sizPixels, QSize(c.layout.w, c.layout.h));
        EXPECT_EQ(decoded.hBitmap.format(), QImage::Format_RGB32);
        const int difference = LargestChannelDifference(decoded.hBitmap, expected);
        EXPECT_GE(difference, 0);
        EXPECT_LE(difference, HasPartialAlpha(c) ? 1 : 0);
    }
}

// A smaller decode keeps each quarter's colour and place, interlaced or not: a palette
// picture's colours exactly, a photograph's averaged.
TEST(PngReaderScaled, KeepsQuartersInTheirPlaces)
{
    const struct {
        int nBitDepth;
        int nColourType;
        QSize asked;
    } cases[] = {
        {8, 2, {50, 30}}, {16, 2, {9, 7}}, {8, 6, {50, 30}}, {8, 3, {50, 30}}, {2, 3, {9, 7}}, {8, 2, {1, 1}},
    };
    for (const auto& c : cases)
        for (const bool bInterlaced : {false, true}) {
            SCOPED_TRACE(testing::Message() << "colour type " << c.nColourType << ", " << c.nBitDepth << " bits to "
                                            << c.asked.width() << " x " << c.asked.height()
                                            << (bInterlaced ? ", interlaced" : ""));
            const DecodedPicture decoded =
                DecodePng(QuartersPng(Layout(203, 117, c.nBitDepth, c.nColourType, bInterlaced)), c.asked);
            ASSERT_EQ(decoded.hBitmap.size(), c.asked);
            if (c.asked.width() > 4) {
                EXPECT_TRUE(ShowsQuarters(decoded.hBitmap, c.nColourType == 6));
            }
        }
}

// A checkerboard of black and white pixels at half its size averages to grey, whether it is a
// photograph or a palette picture, so that fine strokes in either keep their weight.
TEST(PngReaderScaled, AveragesPhotographsAndPalettesAlike)
{
    const auto checker = [](int x, int y, int) { return std::uint16_t((x + y) % 2 ? 255 : 0); };
    const QByteArray palette = PngChunk("PLTE", QByteArray(3, '\0') + QByteArray(3, '\xff'));
    const QByteArray photo = PictureFiles::Png(Layout(64, 64, 8, 2), checker);
    const QByteArray indexed =
        PictureFiles::Png(Layout(64, 64, 8, 3), [](int x, int y, int) { return std::uint16_t((x + y) % 2); }, palette);
    const QImage averaged = DecodePng(photo, QSize(32, 32)).hBitmap;
    const QImage fromPalette = DecodePng(indexed, QSize(32, 32)).hBitmap;
    ASSERT_FALSE(averaged.isNull());
    ASSERT_FALSE(fromPalette.isNull());
    for (const QPoint at : {QPoint(0, 0), QPoint(17, 9), QPoint(31, 31)}) {
        EXPECT_EQ(averaged.pixel(at), qRgb(128, 128, 128));
        EXPECT_EQ(fromPalette.pixel(at), qRgb(128, 128, 128));
    }
}

// Hostile files are drawn or refused within a bounded memory and time: text chunks that inflate
// to a quarter of a gigabyte are never read, and what the headers of the others claim is
// decoded row by row into a small output.
TEST(PngReaderHostile, DrawnOrRefusedCheaply)
{
    const struct {
        const char* name;
        QByteArray bytes;
        bool bMustDraw;
    } cases[] = {
        {"32 zTXt chunks of 7.9 MB before the image data", HostilePictures::TextBombPng("zTXt", false), true},
        {"32 iTXt chunks of 7.9 MB before the image data", HostilePictures::TextBombPng("iTXt", false), true},
        {"32 zTXt chunks of 7.9 MB after the image data", HostilePictures::TextBombPng("zTXt", true), true},
        {"16-bit grey of 6688 x 6688 zeros, transparent", HostilePictures::TransparentZeroPng(), true},
        {"1-bit grey of 11585 x 11585 zeros", PictureFiles::ZeroPng(11585, 11585, 1), false},
        {"8-bit grey of 11000 x 11000 zeros", PictureFiles::ZeroPng(11000, 11000, 8), false},
        {"16-bit grey and alpha of 8192 x 8192 zeros", PictureFiles::ZeroPng(8192, 8192, 16, 4), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_LT(c.bytes.size(), 256 * 1024);
        const ChildOutcome run = RunInChild([&] {
            const DecodedPicture decoded = DecodePng(c.bytes, QSize(1600, 1600));
            return decoded.hBitmap.isNull() ? 3 : 4;
        });
        std::cout << c.name << " (" << c.bytes.size() / 1024 << " KB): " << (run.nCode == 4 ? "drawn" : "refused")
                  << ", " << run.lPeakKB / 1024 << " MB peak, " << run.dSeconds << " s\n";
        EXPECT_TRUE(run.nCode == 4 || (!c.bMustDraw && run.nCode == 3)) << run.nCode;
        ExpectWithin(run, 400);
    }
}

// A label of ten of the transparent 16-bit zero pictures, each decoded to the size a label shows
// it at, holds no more than one of them and takes each no longer than any hostile picture.
TEST(PngReaderHostile, TenTransparentZeroPicturesDrawTogether)
{
    const QByteArray bytes = HostilePictures::TransparentZeroPng();
    const ChildOutcome run = RunInChild([&] {
        for (int i = 0; i < 10; ++i) {
            const QImage bitmap = DecodePng(bytes, QSize(600, 600)).hBitmap;
            if (bitmap.isNull() || bitmap.pixel(300, 300) != qRgb(255, 255, 255))
                return 3;
        }
        return 4;
    });
    std::cout << "ten transparent 16-bit zero pictures: " << run.lPeakKB / 1024 << " MB peak, " << run.dSeconds
              << " s\n";
    EXPECT_EQ(run.nCode, 4);
    ExpectWithin(run, 400);
}

// Large honest pictures are drawn right, the right way up, holding little more than their
// output: each decoded to a fifth of its size.
TEST(PngReaderLarge, DrawsLargePicturesInLittleMemory)
{
    const struct {
        const char* name;
        PngLayout layout;
        long lPeakMB;
    } cases[] = {
        {"8192 x 8192 RGBA", {8192, 8192, 8, 6}, 150},
        {"9000 x 9000 RGB", {9000, 9000, 8, 2}, 150},
        {"4800 x 4800 16-bit RGB", {4800, 4800, 16, 2}, 150},
        {"6000 x 4000 palette", {6000, 4000, 8, 3}, 150},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray bytes = QuartersPng(c.layout);
        const QSize asked(c.layout.w / 5, c.layout.h / 5);
        const ChildOutcome run = RunInChild([&] {
            const DecodedPicture decoded = DecodePng(bytes, asked);
            return decoded.hBitmap.size() == asked && ShowsQuarters(decoded.hBitmap, c.layout.nColourType == 6) ? 4 : 3;
        });
        std::cout << c.name << " (" << bytes.size() / 1024 << " KB): " << run.lPeakKB / 1024 << " MB peak, "
                  << run.dSeconds << " s\n";
        EXPECT_EQ(run.nCode, 4);
        ExpectWithin(run, c.lPeakMB);
    }
}

// A 6000 x 4000 photograph (a gradient of every colour) averaged to a sixth of its size: each
// output pixel is the mean of the 6 x 6 pixels it covers.
TEST(PngReaderLarge, AveragesAPhotograph)
{
    const auto gradient = [](int x, int y, int c) {
        return std::uint16_t(c == 0 ? x * 255 / 5999 : c == 1 ? y * 255 / 3999 : (x / 6 + y / 6) % 256);
    };
    const QByteArray bytes = PictureFiles::Png(Layout(6000, 4000, 8, 2), gradient, {}, {}, 1);
    const ChildOutcome run = RunInChild([&] {
        const QImage bitmap = DecodePng(bytes, QSize(1000, 666)).hBitmap;
        if (bitmap.size() != QSize(1000, 666))
            return 3;
        // Output column 500 covers source columns 3000 to 3005, whose blue is the same.
        const QRgb at = bitmap.pixel(500, 0);
        return qBlue(at) == 500 % 256 && std::abs(qRed(at) - 3002 * 255 / 5999) <= 1 ? 4 : 5;
    });
    std::cout << "6000 x 4000 gradient (" << bytes.size() / 1024 << " KB): " << run.lPeakKB / 1024 << " MB peak, "
              << run.dSeconds << " s\n";
    EXPECT_EQ(run.nCode, 4);
    ExpectWithin(run, 200);
}

// Every cut of a file is refused or decodes as the whole file does (what follows the image data
// is never read), and a file with any one byte turned over is refused or gives a bitmap of its
// size: never a crash, never a part of a picture.
TEST(PngReaderDamaged, CutAndFlippedFilesNeverCrash)
{
    const std::vector<QByteArray> files = {
        CaseFile(PillowCase("palette", Layout(23, 11, 4, 3, true)).WithPalette(16, QByteArray("\0\x80", 2))),
        CaseFile(PillowCase("RGB and alpha", Layout(13, 7, 16, 6))),
        CaseFile(PillowCase("grey", Layout(29, 5, 2, 0, true)).WithKey({1})),
    };
    for (const QByteArray& file : files) {
        const QImage whole = DecodePng(file, QSize()).hBitmap;
        ASSERT_FALSE(whole.isNull());
        const qsizetype imageData = file.indexOf("IDAT") + 4;
        for (qsizetype n = 0; n < file.size(); ++n) {
            const QImage cut = DecodePng(file.left(n), QSize()).hBitmap;
            EXPECT_TRUE(cut.isNull() || cut == whole) << "cut to " << n;
            if (n <= imageData) {
                EXPECT_TRUE(cut.isNull()) << "cut to " << n;
            }
        }
        for (qsizetype i = 0; i < file.size(); ++i) {
            QByteArray flipped = file;
            flipped[i] = char(~flipped[i]);
            const DecodedPicture decoded = DecodePng(flipped, QSize(7, 5));
            if (!decoded.hBitmap.isNull()) {
                EXPECT_EQ(decoded.hBitmap.size(), DecodedSize(decoded.sizPixels, QSize(7, 5))) << "flipped " << i;
            }
        }
    }
}

#include "pictures/BmpReader.h"
#include "support/ChildBounds.h"
#include "support/DamagedFiles.h"
#include "support/HostilePictures.h"
#include "support/PictureFiles.h"
#include "support/PillowDecode.h"
#include <initializer_list>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>

namespace {

using PictureFiles::Bmp;
using PictureFiles::Dib;
using PictureFiles::DibRows;

// Values that follow no pattern, the same on every run.
std::function<std::uint32_t(int, int)> Scrambled(std::uint32_t seed, std::uint32_t modulo = 0)
{
    return [seed, modulo](int x, int y) {
        std::uint32_t v = seed ^ std::uint32_t(x) * 0x9E3779B1u ^ std::uint32_t(y) * 0x85EBCA77u;
        v ^= v >> 15;
        v *= 0x2C1B3C6Du;
        v ^= v >> 12;
        return modulo ? v % modulo : v;
    };
}

std::vector<QRgb> Colours(int n, std::uint32_t seed)
{
    std::vector<QRgb> colours;
    for (int i = 0; i < n; ++i)
        colours.push_back(0xFF000000 | Scrambled(seed)(i, 0));
    return colours;
}

// The BMP with the colour count of its 40-byte header cleared, leaving the length of its colour
// table to its bit count and to where the file says its pixels start.
QByteArray Uncounted(QByteArray bmp)
{
    return bmp.replace(14 + 32, 4, PictureFiles::LE32(0));
}

// The BMP with its file header saying its pixels start at lAt.
QByteArray WithPixelsAt(QByteArray bmp, qint64 lAt)
{
    return bmp.replace(10, 4, PictureFiles::LE32(std::uint32_t(lAt)));
}

// Bytes given as numbers, as run-length codes are written down.
QByteArray Codes(std::initializer_list<int> values)
{
    QByteArray bytes;
    for (const int v : values)
        bytes += char(v);
    return bytes;
}

QByteArray BmpOf(int nHeaderSize, int w, int h, int nBits, int nCompression, const std::vector<QRgb>& colours,
                 const std::vector<std::uint32_t>& masks, const QByteArray& pixels)
{
    return Bmp(Dib(nHeaderSize, w, h, nBits, nCompression, colours, masks, pixels), pixels.size());
}

// The picture a grid of colour indexes shows, a string a row from the top, a hexadecimal digit a
// pixel.
QImage FromIndexes(const std::vector<const char*>& grid, const std::vector<QRgb>& colours)
{
    const int w = int(qstrlen(grid.front())), h = int(grid.size());
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, colours[std::size_t(QByteArray(1, grid[std::size_t(y)][x]).toInt(nullptr, 16))]);
    return image;
}

// 64 x 32 pixels whose quarters are red, green (top) and blue, yellow (bottom), as colour indexes
// 0 to 3.
constexpr int kQuartersW = 64, kQuartersH = 32;
const std::vector<QRgb> kQuarterColours = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(255, 255, 0)};
std::uint32_t Quarter(int x, int y) { return std::uint32_t((y >= kQuartersH / 2) * 2 + (x >= kQuartersW / 2)); }

QImage Quarters(const QSize& size)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, kQuarterColours[Quarter(x * kQuartersW / size.width(),
                                                         y * kQuartersH / size.height())]);
    return image;
}

// Run-length codes of the quarters, each row a run of its left colour and one of its right, the
// last row ended by the end of the bitmap.
QByteArray QuarterRuns(bool bFourBits)
{
    QByteArray codes;
    for (int r = 0; r < kQuartersH; ++r) {
        const int y = kQuartersH - 1 - r;
        for (const int x : {0, kQuartersW / 2}) {
            const auto index = int(Quarter(x, y));
            codes += Codes({kQuartersW / 2, bFourBits ? index << 4 | index : index});
        }
        codes += Codes({0, r + 1 < kQuartersH ? 0 : 1});
    }
    return codes;
}

} // namespace

// Every header version, depth and compression Pillow reads, compared with its decode pixel by
// pixel: rows of no pattern and odd width, so that a pixel taken from the wrong place, a row
// padded wrongly or a flip shows. Colour tables shorter than their bit count allows, whose
// length no header states, end where the file says the pixels start.
TEST(BmpReader, MatchesPillowOverEveryHeaderAndDepth)
{
    constexpr int w = 13, h = 7;
    const auto bmp = [](int nHeaderSize, int nBits, int nCompression, const std::vector<QRgb>& colours,
                        const std::vector<std::uint32_t>& masks, std::uint32_t modulo = 0, bool bTopDown = false) {
        const QByteArray rows = DibRows(w, h, nBits, Scrambled(nBits * 31 + nHeaderSize, modulo), bTopDown, '\x5a');
        return BmpOf(nHeaderSize, w, bTopDown ? -h : h, nBits, nCompression, colours, masks, rows);
    };
    // Rows from the bottom up, each a run, a row of literal pixels and an end of row before its
    // end; the last filled by a run and followed by the end of the bitmap.
    const auto runs = [](bool bFourBits) {
        QByteArray codes;
        for (int r = 0; r < h; ++r) {
            codes += Codes({1 + r, bFourBits ? 0x2B + r : 40 + 9 * r});
            codes += bFourBits ? Codes({0, 4, 0x5a, 0x3c}) : Codes({0, 4, 0x11, 0x7f, 0xe0, 0x02});
            if (r + 1 < h)
                codes += Codes({0, 0});
        }
        return codes + Codes({w - 5 - (h - 1), bFourBits ? 0x33 : 0x99, 0, 1});
    };
    const QByteArray rle4 = runs(true), rle8 = runs(false);
    const struct {
        const char* name;
        QByteArray bytes;
        int nMostDifference;
    } cases[] = {
        {"1 bit", bmp(40, 1, 0, Colours(2, 1), {}), 0},
        {"4 bits", bmp(40, 4, 0, Colours(16, 2), {}), 0},
        {"8 bits", bmp(40, 8, 0, Colours(256, 3), {}), 0},
        {"8 bits of 20 colours", bmp(40, 8, 0, Colours(20, 4), {}, 20), 0},
        {"16 bits, 5-5-5", bmp(40, 16, 0, {}, {}), 0},
        {"16 bits, 5-6-5 bit fields", bmp(40, 16, 3, {}, {0xF800, 0x7E0, 0x1F}), 0},
        {"16 bits, 5-5-5 bit fields of a 108-byte header", bmp(108, 16, 3, {}, {0x7C00, 0x3E0, 0x1F, 0}), 0},
        {"24 bits", bmp(40, 24, 0, {}, {}), 0},
        {"24 bits, 64-byte header", bmp(64, 24, 0, {}, {}), 0},
        {"32 bits, fourth byte unused", bmp(40, 32, 0, {}, {}), 0},
        {"32 bits, bit fields", bmp(40, 32, 3, {}, {0xFF000000, 0xFF0000, 0xFF00}), 0},
        // Alpha put on white rounds a shade apart.
        {"32 bits with alpha, 108-byte header", bmp(108, 32, 3, {}, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}), 1},
        {"32 bits with alpha first, 124-byte header", bmp(124, 32, 3, {}, {0xFF, 0xFF00, 0xFF0000, 0xFF000000}), 1},
        {"12-byte header, 1 bit", bmp(12, 1, 0, Colours(2, 5), {}), 0},
        {"12-byte header, 8 bits", bmp(12, 8, 0, Colours(256, 6), {}), 0},
        {"12-byte header, 24 bits", bmp(12, 24, 0, {}, {}), 0},
        {"12-byte header, 8 bits of 252 colours", bmp(12, 8, 0, Colours(252, 10), {}, 252), 0},
        {"12-byte header, 4 bits of 14 colours", bmp(12, 4, 0, Colours(14, 11), {}, 14), 0},
        {"12-byte header, 1 bit of 1 colour", bmp(12, 1, 0, Colours(1, 12), {}, 1), 0},
        {"8 bits of 252 colours left uncounted", Uncounted(bmp(40, 8, 0, Colours(252, 13), {}, 252)), 0},
        {"4 bits of 14 colours left uncounted", Uncounted(bmp(40, 4, 0, Colours(14, 14), {}, 14)),
         0},
        {"24 bits from the top", bmp(40, 24, 0, {}, {}, 0, true), 0},
        {"8 bits from the top", bmp(40, 8, 0, Colours(256, 7), {}, 0, true), 0},
        {"run lengths of 8 bits, rows ended early", BmpOf(40, w, h, 8, 1, Colours(256, 8), {}, rle8), 0},
        {"run lengths of 4 bits, rows ended early", BmpOf(40, w, h, 4, 2, Colours(16, 9), {}, rle4), 0},
        {"run lengths of 8 bits, 240 colours left uncounted",
         Uncounted(BmpOf(40, w, h, 8, 1, Colours(240, 15), {}, rle8)), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DecodedPicture decoded = DecodeBmp(c.bytes, QSize());
        ASSERT_FALSE(decoded.hBitmap.isNull());
        EXPECT_EQ(decoded.sizPixels, QSize(w, h));
        EXPECT_EQ(decoded.hBitmap.format(), QImage::Format_RGB32);
        const QImage pillow = PillowDecode(c.bytes);
        ASSERT_FALSE(pillow.isNull());
        const int difference = LargestChannelDifference(decoded.hBitmap, pillow);
        EXPECT_GE(difference, 0);
        EXPECT_LE(difference, c.nMostDifference);
    }
}

// What Pillow reads otherwise or not at all, checked pixel by pixel: indexes past the colour
// table are black, as the program drew them before, a table that ends where the pixels start
// too; a header of 108 bytes or more gives 32-bit pixels without bit fields their alpha, as
// before, and 16-bit ones with bit fields an alpha bit; a 40-byte header followed by four masks
// gives alpha too. A colour of fewer bits is scaled to the full range, so its white stays white.
TEST(BmpReader, DrawsIndexesPastTheTableAndAlphaAsBefore)
{
    const QRgb red = qRgb(255, 0, 0), green = qRgb(0, 255, 0), black = qRgb(0, 0, 0), white = qRgb(255, 255, 255);
    const QByteArray bgra("\x0a\x14\x1e\x00" "\x0a\x14\x1e\x80" "\x0a\x14\x1e\xff" "\0\0\0\0", 16);
    const QRgb clear = white, half = qRgb(0x8e, 0x89, 0x84), solid = qRgb(0x1e, 0x14, 0x0a);
    const struct {
        const char* name;
        QByteArray bytes;
        std::vector<QRgb> expected;
    } cases[] = {
        {"8 bits, 2 colours", BmpOf(40, 4, 1, 8, 0, {red, green}, {}, QByteArray("\0\1\2\xff", 4)),
         {red, green, black, black}},
        {"4 bits, 2 colours", BmpOf(40, 4, 1, 4, 0, {red, green}, {}, QByteArray("\x01\x2f\0\0", 4)),
         {red, green, black, black}},
        {"1 bit, 1 colour", BmpOf(40, 4, 1, 1, 0, {red}, {}, QByteArray("\x50\0\0\0", 4)), {red, black, red, black}},
        {"12-byte header, 8 bits, 2 colours", BmpOf(12, 4, 1, 8, 0, {red, green}, {}, QByteArray("\0\1\2\xff", 4)),
         {red, green, black, black}},
        {"12-byte header, 4 bits, 2 colours", BmpOf(12, 4, 1, 4, 0, {red, green}, {}, QByteArray("\x01\x2f\0\0", 4)),
         {red, green, black, black}},
        {"8 bits, 2 colours left uncounted",
         Uncounted(BmpOf(40, 4, 1, 8, 0, {red, green}, {}, QByteArray("\0\1\2\xff", 4))), {red, green, black, black}},
        {"32 bits, alpha mask of a 124-byte header", BmpOf(124, 3, 1, 32, 0, {}, {0, 0, 0, 0xFF000000}, bgra.left(12)),
         {clear, half, solid}},
        {"32 bits, alpha mask of a 108-byte header", BmpOf(108, 3, 1, 32, 0, {}, {0, 0, 0, 0xFF000000}, bgra.left(12)),
         {clear, half, solid}},
        {"32 bits, four masks after a 40-byte header",
         BmpOf(40, 3, 1, 32, 6, {}, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}, bgra.left(12)), {clear, half, solid}},
        {"24 bits, an alpha mask past its pixels", BmpOf(124, 2, 1, 24, 0, {}, {0, 0, 0, 0xFF000000}, bgra.left(8)),
         {solid, qRgb(0x14, 0x0a, 0x00)}},
        {"16 bits, 5-5-5 bit fields and an alpha bit",
         BmpOf(124, 2, 1, 16, 3, {}, {0x7C00, 0x3E0, 0x1F, 0x8000}, QByteArray("\x00\x7c\x1f\xfc", 4)),
         {clear, qRgb(255, 0, 255)}},
        {"16 bits, 4-4-4 bit fields", BmpOf(40, 2, 1, 16, 3, {}, {0xF00, 0xF0, 0xF}, QByteArray("\xff\x0f\x0f\x0f", 4)),
         {white, qRgb(255, 0, 255)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DecodedPicture decoded = DecodeBmp(c.bytes, QSize());
        ASSERT_FALSE(decoded.hBitmap.isNull());
        ASSERT_EQ(decoded.hBitmap.size(), QSize(int(c.expected.size()), 1));
        for (int x = 0; x < decoded.hBitmap.width(); ++x)
            EXPECT_EQ(decoded.hBitmap.pixel(x, 0), c.expected[std::size_t(x)]) << "pixel " << x;
    }
}

// Run-length codes fill rows from the bottom up; what ends of rows, deltas and the end of the
// bitmap leave out takes colour 0, and what runs put past a row's end is dropped without the
// codes that follow going astray. (Pillow reads the two bytes of a delta twice, so these are
// checked against the picture the codes mean.)
TEST(BmpReader, RunLengthCodesFillTheirRowsFromTheBottomUp)
{
    const std::vector<QRgb> colours = Colours(16, 77);
    const struct {
        const char* name;
        bool bFourBits;
        QByteArray codes;
        std::vector<const char*> rows; // from the top
    } cases[] = {
        {"a delta skips a band", false, Codes({6, 1, 0, 0, 0, 2, 2, 2, 3, 2, 0, 0, 6, 3, 0, 1}),
         {"333333", "002220", "000000", "000000", "111111"}},
        {"ends of rows and an early end of the bitmap", false, Codes({2, 1, 0, 0, 1, 2, 0, 1}),
         {"000000", "000000", "000000", "200000", "110000"}},
        {"runs past the end of a row", false,
         Codes({9, 1, 2, 2, 0, 0, 0, 8, 3, 4, 5, 6, 7, 8, 9, 10, 1, 5, 0, 0, 1, 11, 0, 1}),
         {"000000", "000000", "b00000", "345678", "111111"}},
        {"a delta past the end of a row", false, Codes({0, 2, 7, 0, 2, 1, 0, 0, 1, 2, 0, 1}),
         {"000000", "000000", "000000", "200000", "000000"}},
        {"a delta past the top", false, Codes({1, 1, 0, 2, 0, 9, 1, 2, 0, 1}),
         {"000000", "000000", "000000", "000000", "100000"}},
        {"rows all ended, no end of bitmap", false,
         Codes({6, 1, 0, 0, 6, 2, 0, 0, 6, 3, 0, 0, 6, 4, 0, 0, 6, 5, 0, 0}),
         {"555555", "444444", "333333", "222222", "111111"}},
        {"4 bits: runs of two colours, an odd row of literal pixels, a delta", true,
         Codes({5, 0x12, 0, 0, 0, 3, 0x34, 0x50, 3, 0x67, 0, 0, 0, 2, 3, 0, 1, 0x44, 0, 1}),
         {"000000", "000000", "000400", "345676", "121210"}},
        {"4 bits: a literal row past the end of a row", true,
         Codes({0, 8, 0x12, 0x34, 0x56, 0x78, 2, 0x99, 0, 0, 1, 0xaa, 0, 1}),
         {"000000", "000000", "000000", "a00000", "123456"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int w = 6, h = int(c.rows.size());
        const QByteArray bytes = BmpOf(40, w, h, c.bFourBits ? 4 : 8, c.bFourBits ? 2 : 1, colours, {}, c.codes);
        const DecodedPicture decoded = DecodeBmp(bytes, QSize());
        ASSERT_FALSE(decoded.hBitmap.isNull());
        EXPECT_EQ(decoded.hBitmap, FromIndexes(c.rows, colours));
    }
}

// A decode at a smaller size keeps each quarter's colour where it is, exactly, whichever way the
// rows are stored: every depth averages, and a uniform area's mean is its colour.
TEST(BmpReader, ASmallerDecodeKeepsTheQuartersTheRightWayUp)
{
    const auto value = [](std::uint32_t (*encode)(QRgb)) {
        return [encode](int x, int y) { return encode(kQuarterColours[Quarter(x, y)]); };
    };
    const auto bgr = [](QRgb c) { return c & 0xFFFFFF; };
    const auto bgra = [](QRgb c) { return c; };
    const auto rgb565 = [](QRgb c) {
        return std::uint32_t((qRed(c) >> 3) << 11 | (qGreen(c) >> 2) << 5 | qBlue(c) >> 3);
    };
    const int w = kQuartersW, h = kQuartersH;
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"8 bits", BmpOf(40, w, h, 8, 0, kQuarterColours, {}, DibRows(w, h, 8, Quarter))},
        {"8 bits from the top", BmpOf(40, w, -h, 8, 0, kQuarterColours, {}, DibRows(w, h, 8, Quarter, true))},
        {"4 bits", BmpOf(40, w, h, 4, 0, kQuarterColours, {}, DibRows(w, h, 4, Quarter))},
        {"run lengths of 8 bits", BmpOf(40, w, h, 8, 1, kQuarterColours, {}, QuarterRuns(false))},
        {"run lengths of 4 bits", BmpOf(40, w, h, 4, 2, kQuarterColours, {}, QuarterRuns(true))},
        {"16 bits, 5-6-5", BmpOf(40, w, h, 16, 3, {}, {0xF800, 0x7E0, 0x1F}, DibRows(w, h, 16, value(rgb565)))},
        {"24 bits", BmpOf(40, w, h, 24, 0, {}, {}, DibRows(w, h, 24, value(bgr)))},
        {"24 bits from the top", BmpOf(40, w, -h, 24, 0, {}, {}, DibRows(w, h, 24, value(bgr), true))},
        {"32 bits with alpha", BmpOf(124, w, h, 32, 3, {}, {0xFF0000, 0xFF00, 0xFF, 0xFF000000},
                                     DibRows(w, h, 32, value(bgra)))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const QSize size : {QSize(8, 4), QSize(2, 2), QSize(w, h)}) {
            const DecodedPicture decoded = DecodeBmp(c.bytes, size);
            ASSERT_FALSE(decoded.hBitmap.isNull()) << size.width();
            EXPECT_EQ(decoded.sizPixels, QSize(w, h));
            EXPECT_EQ(decoded.hBitmap, Quarters(size)) << size.width() << " x " << size.height();
        }
    }
}

// What no reader of the format takes, and files that do not hold what they declare, are refused:
// the pixels of an uncompressed BMP must all be there, however few are missing, and run-length
// codes must reach the end of the bitmap or leave every row.
TEST(BmpReader, RefusesWhatItCannotReadAndWhatIsCutShort)
{
    const std::vector<QRgb> grey = Colours(256, 3);
    const QByteArray rows8 = DibRows(5, 3, 8, Scrambled(1));
    const QByteArray eightBits = BmpOf(40, 5, 3, 8, 0, grey, {}, rows8);
    // A 12-byte header's table of 252 colours, short of what its 8 bits allow.
    const QByteArray shortTable = BmpOf(12, 5, 3, 8, 0, Colours(252, 1), {}, DibRows(5, 3, 8, Scrambled(1, 252)));
    const struct {
        const char* name;
        QByteArray bytes;
    } refused[] = {
        {"run lengths from the top", BmpOf(40, 2, -1, 8, 1, grey, {}, Codes({2, 1, 0, 1}))},
        {"run lengths of 8 bits in a 4-bit picture", BmpOf(40, 2, 1, 4, 1, Colours(16, 3), {}, Codes({2, 1, 0, 1}))},
        {"run lengths of 4 bits in an 8-bit picture", BmpOf(40, 2, 1, 8, 2, grey, {}, Codes({2, 1, 0, 1}))},
        {"compression 4", BmpOf(40, 5, 3, 24, 4, {}, {}, DibRows(5, 3, 24, Scrambled(1)))},
        {"compression 5", BmpOf(40, 5, 3, 24, 5, {}, {}, DibRows(5, 3, 24, Scrambled(1)))},
        {"bit fields of an 8-bit picture", BmpOf(40, 5, 3, 8, 3, grey, {0xE0, 0x1C, 0x3}, rows8)},
        {"bit fields after a 64-byte header", BmpOf(64, 5, 3, 16, 3, {}, {}, DibRows(5, 3, 16, Scrambled(1)))},
        {"2 bits a pixel", BmpOf(40, 5, 3, 2, 0, Colours(4, 1), {}, DibRows(5, 3, 2, Scrambled(1, 4)))},
        {"300 colours", BmpOf(40, 5, 3, 8, 0, Colours(300, 1), {}, rows8)},
        {"a negative width", BmpOf(40, -5, 3, 8, 0, grey, {}, rows8)},
        {"no width", BmpOf(40, 0, 3, 8, 0, grey, {}, rows8)},
        {"no height", BmpOf(40, 5, 0, 8, 0, grey, {}, rows8)},
        {"a header of 56 bytes", BmpOf(56, 5, 3, 24, 0, {}, {}, DibRows(5, 3, 24, Scrambled(1)))},
        {"65536 pixels wide", BmpOf(40, 65536, 1, 1, 0, Colours(2, 1), {}, QByteArray(8192, '\0'))},
        {"pixels past the end of the file", WithPixelsAt(eightBits, eightBits.size() + 1)},
        {"pixels past the end of a file whose table they would cut short",
         WithPixelsAt(shortTable, shortTable.size() + 1)},
        {"pixels inside the header of a file whose table is short", WithPixelsAt(shortTable, 14 + 8)},
        {"run-length codes cut short", BmpOf(40, 4, 2, 8, 1, grey, {}, Codes({4, 1, 0, 0, 4}))},
        {"a literal row cut short", BmpOf(40, 4, 2, 8, 1, grey, {}, Codes({0, 4, 1, 2, 3}))},
        {"a delta cut short", BmpOf(40, 4, 2, 8, 1, grey, {}, Codes({0, 2, 1}))},
        {"not a BMP", QByteArray("BA") + BmpOf(40, 5, 3, 8, 0, grey, {}, rows8).mid(2)},
    };
    for (const auto& c : refused) {
        EXPECT_TRUE(DecodeBmp(c.bytes, QSize()).hBitmap.isNull()) << c.name;
    }

    const struct {
        const char* name;
        QByteArray whole;
    } cut[] = {
        {"1 bit", BmpOf(40, 37, 23, 1, 0, Colours(2, 1), {}, DibRows(37, 23, 1, Scrambled(1)))},
        {"8 bits", BmpOf(40, 37, 23, 8, 0, grey, {}, DibRows(37, 23, 8, Scrambled(1)))},
        {"24 bits", BmpOf(40, 37, 23, 24, 0, {}, {}, DibRows(37, 23, 24, Scrambled(1)))},
        {"24 bits from the top", BmpOf(40, 37, -23, 24, 0, {}, {}, DibRows(37, 23, 24, Scrambled(1), true))},
        {"32 bits with alpha", BmpOf(124, 37, 23, 32, 3, {}, {0xFF0000, 0xFF00, 0xFF, 0xFF000000},
                                     DibRows(37, 23, 32, Scrambled(1)))},
        {"12-byte header", BmpOf(12, 37, 23, 24, 0, {}, {}, DibRows(37, 23, 24, Scrambled(1)))},
        {"run lengths", BmpOf(40, kQuartersW, kQuartersH, 8, 1, kQuarterColours, {}, QuarterRuns(false))},
        {"run lengths of 4 bits", BmpOf(40, kQuartersW, kQuartersH, 4, 2, kQuarterColours, {}, QuarterRuns(true))},
    };
    for (const auto& c : cut) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(DecodeBmp(c.whole, QSize()).hBitmap.isNull());
        EXPECT_TRUE(DecodeBmp(c.whole.chopped(1), QSize()).hBitmap.isNull());
        EXPECT_TRUE(DecodeBmp(c.whole.left(c.whole.size() / 2), QSize()).hBitmap.isNull());
    }
}

// Hostile files cost what their declared size and their bytes allow and no more: each decoded
// for a first look (1600 pixels a side at most) in a child, which must end within 5 seconds and
// 400 MB. Those whose codes truly leave pixels out decode, as colour 0.
TEST(BmpReader, HostileFilesAreRefusedOrCheap)
{
    std::vector<HostilePictures::Fixture> fixtures = {
        {"run-length BMP of 11585 x 11585 holding only its end", "bmp", HostilePictures::ClaimingRunLengthBmp()},
        {"run-length BMP of 11585 x 11585 padded after its end", "bmp",
         HostilePictures::ClaimingRunLengthBmp(32 * 1024)},
        {"run-length BMP of 11585 x 11585 with a run on every row", "bmp", HostilePictures::DenseRunLengthBmp()},
        {"run-length BMP of 11585 x 11585 from the top, holding one pixel", "bmp",
         PictureFiles::RunLengthBmp(Codes({1, 1, 0, 1}), 11585, -11585)},
        {"run-length BMP of 8192 x 8192 of one run and ends of rows", "bmp", PictureFiles::SkippingRunLengthBmp(false)},
        {"4-bit run-length BMP of 8192 x 8192 of one run and ends of rows", "bmp",
         PictureFiles::SkippingRunLengthBmp(true)},
    };
    // A header claiming 5000 x 5000 pixels of 24 bits over 12 bytes of them, and one of 11585 x
    // 11585 over none.
    QByteArray claims = BmpOf(40, 4, 1, 24, 0, {}, {}, QByteArray(12, '\x40'));
    claims.replace(18, 8, PictureFiles::LE32(5000) + PictureFiles::LE32(5000));
    fixtures.push_back({"BMP shorter than its rows", "bmp", claims});
    fixtures.push_back(
        {"24-bit BMP of 11585 x 11585 holding no rows", "bmp", BmpOf(40, 11585, 11585, 24, 0, {}, {}, {})});
    // Runs and deltas that go on past the end of the first row, 30000 times.
    QByteArray wandering;
    for (int i = 0; i < 30000; ++i)
        wandering += Codes({255, 7, 0, 2, 255, 0});
    fixtures.push_back({"run-length BMP of 11585 x 11585 whose runs and deltas go on past its first row", "bmp",
                        PictureFiles::RunLengthBmp(wandering + Codes({0, 1}), 11585, 11585)});
    for (const HostilePictures::Fixture& f : fixtures) {
        SCOPED_TRACE(f.name);
        ASSERT_LT(f.bytes.size(), 256 * 1024);
        const ChildOutcome run = RunInChild([&] {
            const DecodedPicture decoded = DecodeBmp(f.bytes, QSize(1600, 1600));
            return decoded.hBitmap.isNull() ? 1 : 0;
        });
        std::cout << f.name << ": " << (run.nCode == 0 ? "decoded" : "refused") << ", " << run.lPeakKB / 1024
                  << " MB peak, " << run.dSeconds << " s\n";
        EXPECT_TRUE(run.nCode == 0 || run.nCode == 1) << "code " << run.nCode;
        ExpectWithin(run, 400);
    }
}

// Every cut and many changed bytes of small files of each kind are refused or decoded, never a
// crash or a read past the bytes.
TEST(BmpReader, DamagedFilesNeverCrash)
{
    const std::vector<QByteArray> files = {
        BmpOf(40, 6, 5, 8, 1, Colours(16, 77), {},
              Codes({6, 1, 0, 0, 0, 2, 2, 2, 3, 2, 0, 3, 1, 2, 3, 0, 0, 0, 6, 3, 0, 1})),
        BmpOf(40, 6, 5, 4, 2, Colours(16, 77), {},
              Codes({5, 0x12, 0, 0, 0, 3, 0x34, 0x50, 3, 0x67, 0, 2, 1, 1, 0, 5, 0x12, 0x34, 0x50, 0, 0, 1})),
        BmpOf(40, 13, 7, 8, 0, Colours(200, 3), {}, DibRows(13, 7, 8, Scrambled(3, 200))),
        BmpOf(124, 13, 7, 32, 3, {}, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}, DibRows(13, 7, 32, Scrambled(4))),
        BmpOf(12, 13, 7, 4, 0, Colours(16, 5), {}, DibRows(13, 7, 4, Scrambled(5))),
        BmpOf(12, 13, 7, 4, 0, Colours(14, 5), {}, DibRows(13, 7, 4, Scrambled(5, 14))),
        BmpOf(40, 13, 7, 16, 3, {}, {0xF800, 0x7E0, 0x1F}, DibRows(13, 7, 16, Scrambled(6))),
    };
    ExpectDamageSurvived(files, DecodeBmp, 2024, QSize(40, 40));
}

// Large honest files cost their output and the file's own bytes: a run-length BMP of 5500 x 5500
// whose runs code every pixel, and an uncompressed one of 8192 x 8192 pixels of 24 bits, each
// decoded whole and at an eighth of its size. The figures are reported for the record.
TEST(BmpReader, LargeFilesCostTheirOutput)
{
    const auto runLength = [] {
        QByteArray codes;
        for (int r = 0; r < 5500; ++r) {
            for (int x = 0; x < 5500; x += 250)
                codes += Codes({250, (x / 250 + r) & 0xFF});
            codes += Codes({0, 0});
        }
        return PictureFiles::RunLengthBmp(codes + Codes({0, 1}), 5500, 5500);
    };
    // Built in place: a copy of its rows would double what the child holds.
    const auto uncompressed = [] {
        QByteArray bytes = BmpOf(40, 8192, 8192, 24, 0, {}, {}, {});
        const qsizetype rowsAt = bytes.size();
        bytes.reserve(rowsAt + qsizetype(8192) * 3 * 8192);
        bytes.append(qsizetype(8192) * 3 * 8192, '\0');
        for (qsizetype i = rowsAt; i < bytes.size(); i += 4099)
            bytes[i] = char(i >> 12);
        return bytes;
    };
    const struct {
        const char* name;
        std::function<QByteArray()> make;
        int nSide;
    } cases[] = {
        {"run-length BMP of 5500 x 5500 coding every pixel", runLength, 5500},
        {"24-bit BMP of 8192 x 8192", uncompressed, 8192},
    };
    for (const auto& c : cases) {
        for (const int side : {c.nSide, c.nSide / 8}) {
            SCOPED_TRACE(side);
            const ChildOutcome run = RunInChild([&] {
                const QByteArray bytes = c.make();
                const DecodedPicture decoded = DecodeBmp(bytes, QSize(side, side));
                return decoded.hBitmap.size() == QSize(side, side) ? 0 : 1;
            });
            std::cout << c.name << " at " << side << " x " << side << ": " << run.lPeakKB / 1024 << " MB peak, "
                      << run.dSeconds << " s\n";
            EXPECT_TRUE(run.bExited && run.nCode == 0) << "code " << run.nCode;
        }
    }
}

#include "pictures/IconReader.h"
#include "support/ChildBounds.h"
#include "support/DamagedFiles.h"
#include "support/EncodedPicture.h"
#include "support/PictureFiles.h"
#include "support/PillowDecode.h"
#include <functional>
#include <gtest/gtest.h>
#include <iostream>

namespace {

using PictureFiles::Dib;
using PictureFiles::DibRows;
using PictureFiles::IconOf;
using PictureFiles::IconPicture;
using PixelValue = std::function<std::uint32_t(int, int)>;

// A bitmap as an icon holds it: a 40-byte header of twice its rows, its colour table, its rows
// of nBits bits from the bottom up, and then, when given, its mask (value 1 where transparent).
QByteArray IconBitmap(int w, int h, int nBits, const std::vector<QRgb>& colours, const PixelValue& value,
                      const PixelValue& mask = nullptr)
{
    const QByteArray rows = DibRows(w, h, nBits, value) + (mask ? DibRows(w, h, 1, mask) : QByteArray());
    return Dib(40, w, 2 * h, nBits, 0, colours, {}, rows);
}

// A picture of 20 x 12 pixels of changing colour, whose alpha runs from 0 on the left through
// half to full on the right, as 32-bit pixels.
std::uint32_t Shaded(int x, int y)
{
    const std::uint32_t alpha = x < 5 ? 0 : x < 10 ? 0x80 : x < 12 ? 0x33 : 0xFF;
    return alpha << 24 | std::uint32_t(x * 12) << 16 | std::uint32_t(y * 20) << 8 | std::uint32_t((x * y) & 0xFF);
}

// Transparent in a band across the picture and in one corner.
std::uint32_t Holes(int x, int y) { return (y == 3 || y == 4 || (x < 3 && y > 9)) ? 1 : 0; }

// Only where the shaded picture is wholly transparent, as writers of both make them.
std::uint32_t ShadedHoles(int x, int y) { return (Shaded(x, y) >> 24) == 0 ? 1 : 0; }

std::vector<QRgb> Colours(int n)
{
    std::vector<QRgb> colours;
    for (int i = 0; i < n; ++i)
        colours.push_back(qRgb((i * 37) & 0xFF, (i * 91 + 40) & 0xFF, (255 - i * 13) & 0xFF));
    return colours;
}

PixelValue Indexes(int n)
{
    return [n](int x, int y) { return std::uint32_t((x * 7 + y * 3) % n); };
}

// 32 x 32 pixels whose quarters are red, green (top) and blue, yellow (bottom).
const std::vector<QRgb> kQuarterColours = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(255, 255, 0)};
std::uint32_t Quarter(int x, int y) { return std::uint32_t((y >= 16) * 2 + (x >= 16)); }

QImage Quarters(const QSize& size)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, kQuarterColours[Quarter(x * 32 / size.width(), y * 32 / size.height())]);
    return image;
}

} // namespace

// Bitmap icons of each depth, with and without mask rows, compared with Pillow's decode pixel by
// pixel: the mask makes pixels transparent (white), a 32-bit picture shows by its alpha. Where an
// icon holds several pictures, the first is shown (Pillow is told to take that one).
TEST(IconReader, MatchesPillow)
{
    constexpr int w = 20, h = 12;
    const auto one = [](const QByteArray& bitmap, int nBits) { return IconOf({{bitmap, w, h, nBits}}); };
    const QByteArray shaded = IconBitmap(w, h, 32, {}, Shaded, ShadedHoles);
    const struct {
        const char* name;
        QByteArray bytes;
        const char* frame;
        int nMostDifference;
    } cases[] = {
        // Alpha put on white rounds a shade apart.
        {"32 bits with alpha and mask rows", one(shaded, 32), "", 1},
        {"32 bits with alpha and no mask rows", one(IconBitmap(w, h, 32, {}, Shaded), 32), "", 1},
        {"24 bits", one(IconBitmap(w, h, 24, {}, Shaded, Holes), 24), "", 0},
        {"8 bits of 40 colours", one(IconBitmap(w, h, 8, Colours(40), Indexes(40), Holes), 8), "", 0},
        {"4 bits", one(IconBitmap(w, h, 4, Colours(16), Indexes(16), Holes), 4), "", 0},
        {"1 bit", one(IconBitmap(w, h, 1, Colours(2), Indexes(2), Holes), 1), "", 0},
        {"a cursor", IconOf({{shaded, w, h, 32}}, 2), "", 1},
        {"several pictures, the smallest first",
         IconOf({{IconBitmap(w, h, 8, Colours(40), Indexes(40), Holes), w, h, 8},
                 {IconBitmap(32, 32, 32, {}, Shaded, ShadedHoles), 32, 32, 32}}),
         "im.size = (20, 12)", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DecodedPicture decoded = DecodeIcon(c.bytes, QSize());
        ASSERT_FALSE(decoded.hBitmap.isNull());
        EXPECT_EQ(decoded.sizPixels, QSize(w, h));
        EXPECT_EQ(decoded.hBitmap.format(), QImage::Format_RGB32);
        const QImage pillow = PillowDecode(c.bytes, c.frame);
        ASSERT_FALSE(pillow.isNull());
        const int difference = LargestChannelDifference(decoded.hBitmap, pillow);
        EXPECT_GE(difference, 0);
        EXPECT_LE(difference, c.nMostDifference);
    }
}

// What Pillow reads otherwise, checked by hand: a 32-bit bitmap whose alpha is 0 throughout was
// written before pixels had alpha, and shows by its mask (or wholly, with none), where Pillow
// shows nothing; a directory that leaves the size out (256 or more) leaves it to the header, and
// one whose header leaves the bits a pixel out gives them.
TEST(IconReader, ThirtyTwoBitsWithoutAlphaShowByTheirMask)
{
    const QRgb white = qRgb(255, 255, 255);
    const auto opaque = [](int x, int y) { return Shaded(x, y) & 0xFFFFFF; };
    const auto expected = [&](int w, int h, const PixelValue& mask) {
        QImage image(w, h, QImage::Format_RGB32);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                image.setPixel(x, y, mask && mask(x, y) ? white : 0xFF000000 | opaque(x, y));
        return image;
    };
    QByteArray noBits = IconBitmap(20, 12, 24, {}, opaque, Holes);
    noBits[14] = '\0';
    const struct {
        const char* name;
        QByteArray bytes;
        QImage expected;
    } cases[] = {
        {"alpha 0 throughout, a mask", IconOf({{IconBitmap(20, 12, 32, {}, opaque, Holes), 20, 12, 32}}),
         expected(20, 12, Holes)},
        {"alpha 0 throughout, no mask rows", IconOf({{IconBitmap(20, 12, 32, {}, opaque), 20, 12, 32}}),
         expected(20, 12, nullptr)},
        {"size left to the header", IconOf({{IconBitmap(260, 257, 32, {}, opaque, Holes), 0, 0, 32}}),
         expected(260, 257, Holes)},
        {"bits a pixel left to the directory", IconOf({{noBits, 20, 12, 24}}), expected(20, 12, Holes)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DecodedPicture decoded = DecodeIcon(c.bytes, QSize());
        ASSERT_FALSE(decoded.hBitmap.isNull());
        EXPECT_EQ(decoded.sizPixels, c.expected.size());
        EXPECT_EQ(decoded.hBitmap, c.expected);
    }
}

// A decode at a smaller size keeps each quarter's colour where it is, exactly: palette and 32-bit
// bitmaps alike average, and a uniform area's mean is its colour.
TEST(IconReader, ASmallerDecodeKeepsTheQuartersTheRightWayUp)
{
    const auto colour = [](int x, int y) { return kQuarterColours[Quarter(x, y)]; };
    const auto none = [](int, int) { return 0u; };
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"8 bits", IconOf({{IconBitmap(32, 32, 8, kQuarterColours, Quarter, none), 32, 32, 8}})},
        {"4 bits", IconOf({{IconBitmap(32, 32, 4, kQuarterColours, Quarter, none), 32, 32, 4}})},
        {"32 bits", IconOf({{IconBitmap(32, 32, 32, {}, colour), 32, 32, 32}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const QSize size : {QSize(8, 8), QSize(2, 2)}) {
            const DecodedPicture decoded = DecodeIcon(c.bytes, size);
            ASSERT_FALSE(decoded.hBitmap.isNull());
            EXPECT_EQ(decoded.sizPixels, QSize(32, 32));
            EXPECT_EQ(decoded.hBitmap, Quarters(size)) << size.width();
        }
    }
}

// An icon whose directory or picture is damaged, or whose picture is of no kind its reader
// takes, is refused: entries pointing past the end of the file, rows or mask rows cut short.
TEST(IconReader, RefusesDamagedAndUnreadableIcons)
{
    const QByteArray bitmap = IconBitmap(20, 12, 8, Colours(40), Indexes(40), Holes);
    QByteArray pastTheEnd = IconOf({{bitmap, 20, 12, 8}, {bitmap, 20, 12, 8}});
    pastTheEnd.replace(6 + 16 + 12, 4, PictureFiles::LE32(std::uint32_t(pastTheEnd.size() - 10)));
    QByteArray tooLong = IconOf({{bitmap, 20, 12, 8}});
    tooLong.replace(6 + 8, 4, PictureFiles::LE32(0xFFFFFFF0u));
    QByteArray topDown = bitmap;
    topDown.replace(8, 4, PictureFiles::LE32(std::uint32_t(-24)));
    QByteArray compressed = bitmap;
    compressed[16] = '\1';
    QByteArray kind3 = IconOf({{bitmap, 20, 12, 8}});
    kind3[2] = '\3';
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"a second entry running past the end of the file", pastTheEnd},
        {"an entry longer than the file", tooLong},
        {"the mask cut short", IconOf({{bitmap.chopped(1), 20, 12, 8}})},
        {"rows cut short", IconOf({{bitmap.left(40 + 4 * 40 + 20 * 12 - 1), 20, 12, 8}})},
        {"a 32-bit bitmap without alpha, its mask cut short",
         IconOf({{IconBitmap(20, 12, 32, {}, [](int, int) { return 0x102030u; }, Holes).chopped(1), 20, 12, 32}})},
        {"16 bits a pixel", IconOf({{IconBitmap(20, 12, 16, {}, Indexes(65536), Holes), 20, 12, 16}})},
        {"rows from the top", IconOf({{topDown, 20, 12, 8}})},
        {"run-length codes", IconOf({{compressed, 20, 12, 8}})},
        {"size left to a header that claims 11585 x 11585", IconOf({{Dib(40, 11585, 2 * 11585, 1, 0, Colours(2), {},
                                                                           QByteArray(4096, '\0')),
                                                                       0, 0, 1}})},
        {"a picture of neither kind", IconOf({{QByteArray("GIF89a", 6) + QByteArray(100, '\0'), 20, 12, 8}})},
        {"neither icon nor cursor", kind3},
        {"no pictures", IconOf({})},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(DecodeIcon(c.bytes, QSize()).hBitmap.isNull()) << c.name;
    }
}

// Hostile icons cost what their first picture's size and bytes allow: an entry claiming a huge
// inner PNG or bitmap, thousands of entries sharing one picture's bytes. Each is decoded for a
// first look in a child, which must end within 5 seconds and 400 MB.
TEST(IconReader, HostileIconsAreRefusedOrCheap)
{
    const QByteArray small = IconBitmap(20, 12, 32, {}, Shaded);
    const std::uint32_t at = std::uint32_t(6 + 16 * 10000);
    QByteArray directory = QByteArray("\0\0\1\0", 4) + char(10000 & 0xFF) + char(10000 >> 8);
    for (int i = 0; i < 10000; ++i)
        directory += QByteArray("\x14\x0c\0\0\1\0\x20\0", 8) + PictureFiles::LE32(std::uint32_t(small.size()))
                     + PictureFiles::LE32(at);
    const QByteArray shared = directory + small;
    // A PNG whose header claims 11585 x 11585 pixels over the data of 16 rows.
    QByteArray claimingPng = PictureFiles::ZeroPng(11585, 16, 1);
    claimingPng.replace(8, 25, PictureFiles::PngChunk("IHDR", PictureFiles::BE32(11585) + PictureFiles::BE32(11585)
                                                                 + QByteArray("\1\0\0\0\0", 5)));
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"icon of 256 x 256 holding a PNG that claims 11585 x 11585 pixels", IconOf({{claimingPng, 0, 0, 32}})},
        {"bitmap whose header claims 11585 x 11585 pixels over a few bytes",
         IconOf({{Dib(40, 11585, 2 * 11585, 32, 0, {}, {}, QByteArray(4096, '\x7f')), 0, 0, 32}})},
        {"10000 entries sharing one picture", shared},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ChildOutcome run = RunInChild([&] {
            const DecodedPicture decoded = DecodeIcon(c.bytes, QSize(1600, 1600));
            return decoded.hBitmap.isNull() ? 1 : 0;
        });
        std::cout << c.name << ": " << (run.nCode == 0 ? "decoded" : "refused") << ", " << run.lPeakKB / 1024
                  << " MB peak, " << run.dSeconds << " s\n";
        EXPECT_TRUE(run.nCode == 0 || run.nCode == 1) << "code " << run.nCode;
        ExpectWithin(run, 400);
    }
}

// Every cut and many changed bytes of small icons are refused or decoded, never a crash or a read
// past the bytes.
TEST(IconReader, DamagedIconsNeverCrash)
{
    const std::vector<QByteArray> files = {
        IconOf({{IconBitmap(20, 12, 8, Colours(40), Indexes(40), Holes), 20, 12, 8}}),
        IconOf({{IconBitmap(20, 12, 4, Colours(16), Indexes(16), Holes), 20, 12, 4}}),
        IconOf({{IconBitmap(20, 12, 32, {}, Shaded), 20, 12, 32},
                {IconBitmap(3, 3, 1, Colours(2), Indexes(2)), 3, 3, 1}}),
        IconOf({{IconBitmap(20, 12, 24, {}, Shaded, Holes), 0, 0, 24}}),
    };
    ExpectDamageSurvived(files, DecodeIcon, 7, QSize(30, 30));
}

// An icon of 256 x 256 holding a PNG (as icons of that size are written) is read by the PNG
// reader, at the PNG's own size.
TEST(IconReader, AnInnerPngIsReadByThePngReader)
{
    QImage picture(256, 256, QImage::Format_ARGB32);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            picture.setPixel(x, y, qRgba(x, y, 255 - x, x < 128 ? 255 : y));
    const QByteArray icon = IconOf({{EncodedPicture(picture, "png"), 0, 0, 32}});
    const DecodedPicture decoded = DecodeIcon(icon, QSize());
    ASSERT_FALSE(decoded.hBitmap.isNull());
    EXPECT_EQ(decoded.sizPixels, QSize(256, 256));
    const QImage pillow = PillowDecode(icon);
    const int difference = LargestChannelDifference(decoded.hBitmap, pillow);
    EXPECT_GE(difference, 0);
    EXPECT_LE(difference, 1);
    EXPECT_EQ(DecodeIcon(icon, QSize(64, 64)).hBitmap.size(), QSize(64, 64));
}

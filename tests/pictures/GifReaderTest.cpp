#include "pictures/GifReader.h"
#include "pictures/PictureLimits.h"
#include "support/ChildBounds.h"
#include "support/EncodedPicture.h"
#include "support/HostilePictures.h"
#include "support/PictureFiles.h"
#include "support/PillowDecode.h"
#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QRect>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <optional>
#include <vector>

namespace {

using PictureFiles::GifFrame;
using PictureFiles::LiteralFrame;

// RGB triples of a colour table.
QByteArray Table(std::initializer_list<QRgb> colours)
{
    QByteArray table;
    for (const QRgb c : colours)
        table += char(qRed(c)) + QByteArray(1, char(qGreen(c))) + char(qBlue(c));
    return table;
}

const QByteArray kFour = Table({0xE01020, 0x20C040, 0x3050F0, 0xF0E060});
const QByteArray kOtherFour = Table({0x101010, 0xFF8000, 0x00FFFF, 0x8000FF});
const QByteArray kSixteen = Table({0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
                                   0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF});

QRgb TableColour(const QByteArray& table, int i)
{
    return qRgb(std::uint8_t(table[3 * i]), std::uint8_t(table[3 * i + 1]), std::uint8_t(table[3 * i + 2]));
}

GifFrame WithControl(GifFrame frame, int nFlags, int nTransparent)
{
    frame.nControlFlags = nFlags;
    frame.nTransparent = nTransparent;
    return frame;
}

GifFrame WithTable(GifFrame frame, const QByteArray& table)
{
    frame.localTable = table;
    return frame;
}

const QRgb kFlatColour = qRgb(40, 90, 160);

const auto kDiagonals = [](int x, int y) { return (x + 2 * y) % 4; };
const auto kBands = [](int x, int y) { return (x / 3 + y) % 16; };

QImage FullSize(const QByteArray& bytes) { return DecodeGif(bytes, QSize()).hBitmap; }

// What the program drew before, through Qt's reader: the picture with its transparent parts on
// white.
QImage QtDrew(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "gif");
    const QImage image = reader.read();
    if (image.isNull())
        return {};
    QImage onWhite(image.size(), QImage::Format_RGB32);
    onWhite.fill(Qt::white);
    QPainter painter(&onWhite);
    painter.drawImage(0, 0, image.hasAlphaChannel() ? image : image.convertToFormat(QImage::Format_RGB32));
    painter.end();
    return onWhite;
}

// Whether every pixel of the bitmap outside rect is colour.
bool OutsideIs(const QImage& bitmap, const QRect& rect, QRgb colour)
{
    for (int y = 0; y < bitmap.height(); ++y)
        for (int x = 0; x < bitmap.width(); ++x)
            if (!rect.contains(x, y) && bitmap.pixel(x, y) != (colour | 0xFF000000))
                return false;
    return true;
}

// A picture of a few flat colours and diagonal stripes, which the program's own encoder writes
// with a table of those colours.
QImage Stripes(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    const QRgb colours[] = {0xFFC02030, 0xFF30A050, 0xFF2040E0, 0xFFF0F0F0, 0xFF101010, 0xFFE0C000};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, colours[(x / 5 + y / 3 + (x > y ? 3 : 0)) % 6]);
    return image;
}

// The rows of a frame of h rows in the order a GIF stores them: from the top, or in the four
// passes of an interlaced one.
std::vector<int> StoredRows(int h, bool bInterlaced)
{
    std::vector<int> rows;
    for (const auto& [first, step] : bInterlaced ? std::vector<std::pair<int, int>>{{0, 8}, {4, 8}, {2, 4}, {1, 2}}
                                                 : std::vector<std::pair<int, int>>{{0, 1}})
        for (int y = first; y < h; y += step)
            rows.push_back(y);
    return rows;
}

// Colour 0 of a GIF's global colour table.
QRgb GlobalColourZero(const QByteArray& gif)
{
    return qRgb(std::uint8_t(gif[13]), std::uint8_t(gif[14]), std::uint8_t(gif[15]));
}

// A picture whose frame's data ended early keeps the pixels its codes gave, in the order the
// file stores them, and shows colour 0 for every later one; around the frame it is as the whole
// file's picture. The first pixel of the frame, in that order, where cut differs from whole (all
// of them when none does): the pixels before it were kept. -1 when cut does not keep to that.
qint64 FirstPixelNotKept(const QImage& cut, const QImage& whole, const QRect& frame, bool bInterlaced, QRgb colourZero)
{
    if (cut.size() != whole.size())
        return -1;
    for (int y = 0; y < cut.height(); ++y)
        for (int x = 0; x < cut.width(); ++x)
            if (!frame.contains(x, y) && cut.pixel(x, y) != whole.pixel(x, y))
                return -1;
    qint64 i = 0, first = -1;
    for (const int y : StoredRows(frame.height(), bInterlaced)) {
        for (int x = frame.left(); x <= frame.right(); ++x, ++i) {
            const QRgb pixel = cut.pixel(x, frame.top() + y);
            if (first < 0 && pixel != whole.pixel(x, frame.top() + y))
                first = i;
            if (first >= 0 && pixel != (colourZero | 0xFF000000))
                return -1;
        }
    }
    return first < 0 ? i : first;
}

// What Pillow draws of a GIF cut at lCut, told to draw what it has: the pixels it decodes
// before the end, the rest of its first frame's screen colour 0. Pillow leaves out a data block
// it does not have whole, so the block the cut falls in is first made as long as what is left of
// it, as ours reads it.
QImage PillowDecodeCut(const QByteArray& gif, qsizetype lCut)
{
    QByteArray cut = gif.left(lCut);
    const auto at = [&](qsizetype i) { return int(std::uint8_t(gif[i])); };
    const auto tableBytes = [](int flags) { return (flags & 0x80) != 0 ? 3 << ((flags & 7) + 1) : 0; };
    qsizetype pos = 13 + tableBytes(at(10));
    while (at(pos) == 0x21) {
        for (pos += 2; at(pos) != 0; pos += 1 + at(pos)) {
        }
        ++pos;
    }
    pos += 10 + tableBytes(at(pos + 9)) + 1;
    while (at(pos) != 0 && pos + 1 + at(pos) <= lCut)
        pos += 1 + at(pos);
    if (pos < lCut)
        cut[pos] = char(lCut - pos - 1);
    return PillowDecode(cut, "from PIL import ImageFile\nImageFile.LOAD_TRUNCATED_IMAGES = True");
}

} // namespace

// The first frame decodes as Pillow decodes it, pixel for pixel, where the two readers agree
// on what a GIF shows: inside the frame. Around a frame smaller than its screen ours draws the
// screen's background colour as Qt drew it (Pillow draws colour 0), and a frame that reaches
// past its screen is cut at the screen's edge as Qt cut it (Pillow widens the picture).
TEST(GifReaderPillow, FirstFrameAsPillowDecodesIt)
{
    const struct {
        const char* name;
        QByteArray bytes;
        QSize sizPicture;
        QRect compared;                // in both pictures; all of ours when empty
        std::optional<QRgb> outside;   // what ours shows outside compared
    } cases[] = {
        {"the program's own encoder", EncodedPicture(Stripes(40, 30), "gif"), {40, 30}, {}, {}},
        {"interlaced, 13 rows", PictureFiles::Gif(23, 13, kSixteen, 0, {LiteralFrame(0, 0, 23, 13, 4, kBands, true)}),
         {23, 13}, {}, {}},
        {"interlaced, 2 rows", PictureFiles::Gif(5, 2, kSixteen, 0, {LiteralFrame(0, 0, 5, 2, 4, kBands, true)}), {5, 2}, {}, {}},
        {"transparent index",
         PictureFiles::Gif(12, 9, kFour, 0, {WithControl(LiteralFrame(0, 0, 12, 9, 2, kDiagonals), 0x01, 2)}), {12, 9}, {}, {}},
        {"local colour table",
         PictureFiles::Gif(12, 9, kFour, 0, {WithTable(LiteralFrame(0, 0, 12, 9, 2, kDiagonals), kOtherFour)}), {12, 9}, {}, {}},
        {"frame smaller than its screen, at an offset",
         PictureFiles::Gif(20, 15, kFour, 3, {LiteralFrame(5, 3, 8, 6, 2, kDiagonals)}), {20, 15}, {5, 3, 8, 6},
         TableColour(kFour, 3)},
        {"frame smaller than its screen, transparent around it",
         PictureFiles::Gif(20, 15, kFour, 3, {WithControl(LiteralFrame(5, 3, 8, 6, 2, kDiagonals), 0x05, 1)}), {20, 15}, {}, {}},
        {"interlaced frame at an offset with its own table",
         PictureFiles::Gif(30, 25, kFour, 1, {WithTable(LiteralFrame(7, 4, 9, 17, 2, kDiagonals, true), kOtherFour)}), {30, 25},
         {7, 4, 9, 17}, TableColour(kFour, 1)},
        {"frame reaching past its screen", PictureFiles::Gif(10, 8, kFour, 2, {LiteralFrame(6, 5, 8, 6, 2, kDiagonals)}),
         {10, 8}, {6, 5, 4, 3}, TableColour(kFour, 2)},
        {"two frames, only the first shown",
         PictureFiles::Gif(12, 9, kFour, 0,
                           {LiteralFrame(0, 0, 12, 9, 2, kDiagonals), LiteralFrame(2, 2, 6, 4, 2, [](int, int) { return 1; })}),
         {12, 9}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DecodedPicture ours = DecodeGif(c.bytes, QSize());
        const QImage pillow = PillowDecode(c.bytes);
        ASSERT_FALSE(ours.hBitmap.isNull());
        ASSERT_FALSE(pillow.isNull());
        EXPECT_EQ(ours.sizPixels, c.sizPicture);
        EXPECT_EQ(ours.hBitmap.size(), c.sizPicture);
        const QRect compared = c.compared.isEmpty() ? ours.hBitmap.rect() : c.compared;
        EXPECT_EQ(LargestChannelDifference(ours.hBitmap.copy(compared), pillow.copy(compared)), 0);
        if (c.outside) {
            EXPECT_TRUE(OutsideIs(ours.hBitmap, compared, *c.outside));
        }
    }
}

// A frame with no colour table at all, neither its own nor a global one, is drawn as Pillow
// draws it, all of its screen: each index the grey of its value, the screen around the frame
// black (whatever the background index says) or transparent with the frame's transparent index.
TEST(GifReaderPillow, NoColourTableAsPillowDrawsIt)
{
    const auto greys = [](int x, int y) { return (37 * x + 11 * y) % 256; };
    const int transparent = greys(1, 1);
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"frame filling its screen", PictureFiles::Gif(16, 12, {}, 0, {LiteralFrame(0, 0, 16, 12, 8, greys)})},
        {"transparent index",
         PictureFiles::Gif(16, 12, {}, 0, {WithControl(LiteralFrame(0, 0, 16, 12, 8, greys), 0x01, transparent)})},
        {"frame smaller than its screen", PictureFiles::Gif(20, 15, {}, 3, {LiteralFrame(5, 3, 8, 6, 8, greys)})},
        {"frame smaller than its screen, transparent around it",
         PictureFiles::Gif(20, 15, {}, 3, {WithControl(LiteralFrame(5, 3, 8, 6, 8, greys), 0x05, transparent)})},
        {"interlaced frame of four-bit codes at an offset",
         PictureFiles::Gif(30, 25, {}, 1, {LiteralFrame(7, 4, 9, 17, 4, kBands, true)})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage ours = FullSize(c.bytes);
        const QImage pillow = PillowDecode(c.bytes);
        ASSERT_FALSE(ours.isNull());
        ASSERT_FALSE(pillow.isNull());
        EXPECT_EQ(LargestChannelDifference(ours, pillow), 0);
    }
}

// What Qt drew of the odd corners of the format is drawn the same: colours past the table and a
// background or transparent index past it as white, a screen of no size as the frame's extent,
// a frame cut at its screen's edge, no global table leaving black around the frame, and a file
// cut after its last pixel's codes.
TEST(GifReader, DrawsWhatQtDrew)
{
    const QByteArray offset = PictureFiles::Gif(9, 7, kFour, 2, {LiteralFrame(2, 1, 5, 4, 2, kDiagonals)});
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"background colour around the frame", offset},
        {"indexes past the colour table",
         PictureFiles::Gif(8, 4, kFour, 0, {LiteralFrame(0, 0, 8, 4, 3, [](int x, int y) { return (x + 8 * y) % 8; })})},
        {"background index past the colour table", PictureFiles::Gif(9, 7, kFour, 9, {LiteralFrame(2, 1, 5, 4, 2, kDiagonals)})},
        {"transparent index past the colour table",
         PictureFiles::Gif(9, 7, kFour, 2, {WithControl(LiteralFrame(2, 1, 5, 4, 2, kDiagonals), 0x01, 9)})},
        {"screen of no size", PictureFiles::Gif(0, 0, kFour, 2, {LiteralFrame(2, 1, 5, 4, 2, kDiagonals)})},
        {"screen of no width", PictureFiles::Gif(0, 9, kFour, 2, {LiteralFrame(2, 1, 5, 4, 2, kDiagonals)})},
        {"frame reaching past its screen", PictureFiles::Gif(5, 4, kFour, 1, {LiteralFrame(2, 1, 7, 6, 2, kDiagonals)})},
        {"no global table, a local one",
         PictureFiles::Gif(9, 7, {}, 2, {WithTable(LiteralFrame(2, 1, 5, 4, 2, kDiagonals), kOtherFour)})},
        {"no end of data block and no trailer", offset.left(offset.size() - 2)},
        {"no trailer", offset.left(offset.size() - 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage ours = FullSize(c.bytes);
        const QImage qt = QtDrew(c.bytes);
        ASSERT_FALSE(ours.isNull());
        ASSERT_FALSE(qt.isNull());
        EXPECT_EQ(ours.size(), qt.size());
        EXPECT_EQ(LargestChannelDifference(ours, qt), 0);
    }
}

// Where Qt drew what the file does not say, ours follows the format: the background index of a
// frame with its own table is a colour of the global table (Qt read it from the frame's table
// before filling it), and a file with no frame, or one of no pixels, is refused.
TEST(GifReader, FollowsTheFormatWhereQtDrewWhatItDoesNotSay)
{
    const QImage local = FullSize(
        PictureFiles::Gif(9, 7, kFour, 1, {WithTable(LiteralFrame(2, 1, 5, 4, 2, kDiagonals), kOtherFour)}));
    ASSERT_FALSE(local.isNull());
    EXPECT_TRUE(OutsideIs(local, {2, 1, 5, 4}, TableColour(kFour, 1)));
    EXPECT_EQ(local.pixel(2, 1), TableColour(kOtherFour, 0) | 0xFF000000);

    EXPECT_TRUE(FullSize(PictureFiles::Gif(9, 7, kFour, 0, {})).isNull());
    EXPECT_TRUE(FullSize(PictureFiles::Gif(9, 7, kFour, 0, {LiteralFrame(2, 1, 0, 4, 2, kDiagonals)})).isNull());
    EXPECT_TRUE(FullSize(PictureFiles::Gif(0, 0, kFour, 0, {LiteralFrame(0, 0, 0, 0, 2, kDiagonals)})).isNull());
}

// Every clear code costs the decoder a pass over its table: a frame's data may hold no more than
// a kilobyte and three bytes a pixel up to the row being read, which no encoder comes near, and
// a frame padded past that with clear codes that draw nothing is refused, even after rows it
// gave (it is not kept as a frame whose data ended early), where a clear code after every
// literal is drawn.
TEST(GifReader, RefusesCodesThatDrawNothing)
{
    const int clear = 4;
    std::vector<std::uint8_t> indexes;
    for (int i = 0; i < 32 * 32; ++i)
        indexes.push_back(std::uint8_t(kDiagonals(i % 32, i / 32)));
    const std::vector<int> literal = PictureFiles::GifLiteralCodes(indexes, 2);
    const auto gif = [](const std::vector<int>& codes) {
        GifFrame frame;
        frame.w = frame.h = 32;
        frame.data = PictureFiles::GifFrameData(2, codes);
        return PictureFiles::Gif(32, 32, kFour, 0, {frame});
    };
    const QImage plain = FullSize(gif(literal));
    ASSERT_FALSE(plain.isNull());

    std::vector<int> cleared;
    for (const int code : literal) {
        cleared.push_back(code);
        if (code != clear && code != clear + 1)
            cleared.push_back(clear);
    }
    EXPECT_EQ(FullSize(gif(cleared)), plain);

    std::vector<int> padded(1200 * 8 / 3, clear);
    padded.insert(padded.end(), literal.begin(), literal.end());
    EXPECT_TRUE(FullSize(gif(padded)).isNull());

    const auto half = literal.begin() + qsizetype(literal.size() / 2);
    std::vector<int> paddedAfterRows(literal.begin(), half);
    paddedAfterRows.insert(paddedAfterRows.end(), 4096 * 8 / 3, clear);
    paddedAfterRows.insert(paddedAfterRows.end(), half, literal.end());
    EXPECT_TRUE(FullSize(gif(paddedAfterRows)).isNull());
}

// A decode at a reduced size averages, so an output pixel that lies in one quarter is exactly that
// quarter's palette colour, transparent parts white, whatever the order of the rows.
TEST(GifReader, ReducedSizeKeepsExactColours)
{
    const auto quarters = [](int x, int y) { return (x < 32 ? 0 : 1) + (y < 24 ? 0 : 2); };
    for (const bool bInterlaced : {false, true}) {
        const QByteArray gif =
            PictureFiles::Gif(64, 48, kFour, 0, {WithControl(LiteralFrame(0, 0, 64, 48, 2, quarters, bInterlaced), 0x01, 3)});
        for (const QSize asked : {QSize(8, 6), QSize(16, 2), QSize(2, 2), QSize(64, 48)}) {
            SCOPED_TRACE(testing::Message() << (bInterlaced ? "interlaced " : "") << asked.width() << " x "
                                            << asked.height());
            const DecodedPicture decoded = DecodeGif(gif, asked);
            ASSERT_EQ(decoded.hBitmap.size(), asked);
            EXPECT_EQ(decoded.sizPixels, QSize(64, 48));
            for (int y = 0; y < asked.height(); ++y)
                for (int x = 0; x < asked.width(); ++x) {
                    const int quarter = (2 * x < asked.width() ? 0 : 1) + (2 * y < asked.height() ? 0 : 2);
                    const QRgb expected = quarter == 3 ? qRgb(255, 255, 255) : TableColour(kFour, quarter);
                    ASSERT_EQ(decoded.hBitmap.pixel(x, y), expected | 0xFF000000) << x << ", " << y;
                }
        }
    }
}

// A file cut anywhere is refused until its frame has given a row, and from there on keeps the
// pixels its codes gave, more the longer it is, the rest colour 0; it is drawn whole once only
// its end of data block and trailer are missing. A file with any byte changed never crashes the
// reader, and what it draws has the size it says.
TEST(GifReader, DamagedFilesNeverCrash)
{
    const QByteArray gif = PictureFiles::Gif(
        30, 24, kSixteen, 5, {WithControl(WithTable(LiteralFrame(3, 2, 24, 20, 4, kBands, true), kSixteen), 0x09, 7)});
    const QImage whole = FullSize(gif);
    ASSERT_FALSE(whole.isNull());
    qint64 lKeptBefore = -1;
    for (qsizetype cut = 0; cut < gif.size(); ++cut) {
        SCOPED_TRACE(cut);
        const QImage drawn = FullSize(gif.left(cut));
        if (drawn.isNull()) {
            EXPECT_LT(lKeptBefore, 0) << "refused after a shorter cut was drawn";
            continue;
        }
        const qint64 kept = FirstPixelNotKept(drawn, whole, {3, 2, 24, 20}, true, TableColour(kSixteen, 0));
        EXPECT_GE(kept, std::max<qint64>(lKeptBefore, 24));
        lKeptBefore = kept;
        if (cut >= gif.size() - 2) {
            EXPECT_EQ(drawn, whole);
        }
    }
    EXPECT_EQ(lKeptBefore, 24 * 20);
    for (qsizetype at = 0; at < gif.size(); ++at) {
        for (const char flip : {'\x01', '\x10', '\x80', '\xff'}) {
            QByteArray damaged = gif;
            damaged[at] = char(damaged[at] ^ flip);
            for (const QSize asked : {QSize(), QSize(7, 5)}) {
                const DecodedPicture decoded = DecodeGif(damaged, asked);
                if (!decoded.hBitmap.isNull()) {
                    EXPECT_EQ(decoded.hBitmap.size(), DecodedSize(decoded.sizPixels, asked)) << at;
                }
            }
        }
    }
}

// A file whose frame's data ends early, as a partial download leaves it, keeps the pixels its
// codes gave before the end, whole rows and the given part of the row it ends in, and every
// pixel of the frame they did not give is colour 0; an interlaced frame keeps the rows its
// earlier passes gave. Pillow, told to draw what a cut file has, draws the same pixels.
// Stripes code about evenly, so a cut at two fifths of the file falls near two fifths of the way
// down; an interlaced frame of 90 rows stores 23 rows in its first two passes, 22 in its third
// and the other 45 in its last.
TEST(GifReaderCut, KeepsTheRowsItsCodesGave)
{
    const QByteArray photo = EncodedPicture(Stripes(800, 600), "gif");
    const QByteArray interlaced = PictureFiles::Gif(120, 90, kSixteen, 0, {LiteralFrame(0, 0, 120, 90, 4, kBands, true)});
    const struct {
        const char* name;
        QByteArray bytes;
        qsizetype lCut;
        QRect frame;
        bool bInterlaced;
        int nRowsFrom, nRowsTo; // the whole rows kept, in the order the file stores them
    } cases[] = {
        {"800 x 600 without its last 3 bytes", photo, photo.size() - 3, {0, 0, 800, 600}, false, 599, 600},
        {"800 x 600 cut part way", photo, photo.size() * 2 / 5, {0, 0, 800, 600}, false, 160, 320},
        {"interlaced, cut in its third pass", interlaced, interlaced.size() * 2 / 5, {0, 0, 120, 90}, true, 23, 44},
        {"interlaced, cut in its last pass", interlaced, interlaced.size() * 3 / 4, {0, 0, 120, 90}, true, 45, 89},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage whole = FullSize(c.bytes);
        const QImage cut = FullSize(c.bytes.left(c.lCut));
        ASSERT_FALSE(whole.isNull());
        ASSERT_FALSE(cut.isNull());
        const qint64 kept = FirstPixelNotKept(cut, whole, c.frame, c.bInterlaced, GlobalColourZero(c.bytes));
        std::cout << c.name << ": " << kept / c.frame.width() << " rows and " << kept % c.frame.width()
                  << " pixels kept\n";
        EXPECT_GE(kept / c.frame.width(), c.nRowsFrom);
        EXPECT_LE(kept / c.frame.width(), c.nRowsTo);
        EXPECT_EQ(LargestChannelDifference(cut, PillowDecodeCut(c.bytes, c.lCut)), 0);
    }
}

// A frame whose codes turn out damaged part way keeps the pixels they gave before, to the pixel,
// even part of a row; the rest of it is colour 0, white where index 0 is transparent.
TEST(GifReaderCut, DamagedCodesKeepThePixelsBefore)
{
    const int w = 20, h = 12, clear = 4, end = 5;
    const auto noZero = [](int x, int y) { return 1 + (x + 2 * y) % 3; };
    std::vector<std::uint8_t> indexes;
    for (int i = 0; i < w * h; ++i)
        indexes.push_back(std::uint8_t(noZero(i % w, i / w)));
    const std::vector<int> literal = PictureFiles::GifLiteralCodes(indexes, 2);
    // The frame's codes up to its nth pixel (a clear code before every two), then after.
    const auto gif = [&](int n, const std::vector<int>& after, int nControlFlags) {
        std::vector<int> codes(literal.begin(), literal.begin() + n / 2 * 3 + n % 2 * 2);
        codes.insert(codes.end(), after.begin(), after.end());
        GifFrame frame;
        frame.w = w;
        frame.h = h;
        frame.nControlFlags = nControlFlags;
        frame.data = PictureFiles::GifFrameData(2, codes);
        return PictureFiles::Gif(w, h, kFour, 0, {frame});
    };
    const struct {
        const char* name;
        int nGiven;
        std::vector<int> damage;
    } cases[] = {
        {"a code past the table part way through a row", 5 * w + 7, {clear, 7}},
        {"a code past the table at the end of a row", 6 * w, {clear, 7}},
        {"a code past the table in the second row", w + 3, {clear, 7}},
        {"an end code part way through a row", 5 * w + 7, {end}},
        {"the end of the data part way through a row", 5 * w + 7, {}},
    };
    for (const auto& c : cases) {
        for (const bool bTransparentZero : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.name << (bTransparentZero ? ", index 0 transparent" : ""));
            const int flags = bTransparentZero ? 0x01 : 0x00;
            const QImage whole = FullSize(gif(w * h, {end}, flags));
            const QImage damaged = FullSize(gif(c.nGiven, c.damage, flags));
            ASSERT_FALSE(whole.isNull());
            ASSERT_FALSE(damaged.isNull());
            EXPECT_EQ(FirstPixelNotKept(damaged, whole, {0, 0, w, h}, false,
                                        bTransparentZero ? qRgb(255, 255, 255) : TableColour(kFour, 0)),
                      c.nGiven);
        }
    }
}

// A file that ends before its frame has given a whole row holds no picture and is refused.
TEST(GifReaderCut, RefusedBeforeTheFrameGivesARow)
{
    const QByteArray gif = PictureFiles::Gif(40, 30, kSixteen, 0, {LiteralFrame(0, 0, 40, 30, 4, kBands)});
    const qsizetype descriptor = 13 + kSixteen.size();
    const struct {
        const char* name;
        qsizetype lCut;
    } cases[] = {
        {"the screen's header", 13},
        {"part of the colour table", 13 + 20},
        {"part of the frame's descriptor", descriptor + 6},
        {"the frame's descriptor", descriptor + 10},
        {"the frame's code size", descriptor + 11},
        {"part of its first row's codes", descriptor + 11 + 1 + 10},
    };
    ASSERT_FALSE(FullSize(gif).isNull());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(FullSize(gif.left(c.lCut)).isNull());
    }
}

// Hostile files are refused or drawn within a bounded memory and time. A frame of nothing but
// clear codes is refused at its first row, before the output is made, whatever its graphic
// control says; a frame whose codes each stand for thousands of pixels is refused once its rows
// are given, its codes going on past what they may hold; a large frame cut short holds only its
// output.
TEST(GifReaderHostile, RefusedOrDrawnCheaply)
{
    const struct {
        const char* name;
        QByteArray bytes;
        QSize asked;
        bool bMustRefuse;
    } cases[] = {
        {"8192 x 8192 of clear codes, transparent", HostilePictures::ClearCodesGif(0x01), QSize(), true},
        {"8192 x 8192 of clear codes, restoring", HostilePictures::ClearCodesGif(0x0C), QSize(), true},
        {"8192 x 8192 of clear codes, transparent and restoring", HostilePictures::ClearCodesGif(0x0D), QSize(), true},
        {"16 x 16 repeating a code of thousands of pixels", HostilePictures::RepeatedCodeGif(), QSize(), true},
        {"16384 x 8192 flat frame on a screen of one pixel", PictureFiles::FlatGif(1, 1, 16384, 8192, kFlatColour), QSize(), false},
        {"8192 x 8192 flat frame cut after 2 KB, at an eighth",
         PictureFiles::FlatGif(8192, 8192, 8192, 8192, kFlatColour).left(2048), QSize(1024, 1024), false},
        {"11585 x 11585 flat frame cut after 2 KB, at a seventh",
         PictureFiles::FlatGif(11585, 11585, 11585, 11585, kFlatColour).left(2048), QSize(1600, 1600), false},
        {"screen of 11585 x 11585", HostilePictures::ClaimingGif(), QSize(1600, 1600), false},
        {"screen of 11585 x 11585 padded with comments", HostilePictures::ClaimingGif(33 * 1024), QSize(1600, 1600),
         false},
        {"screen of 11585 x 11585 of 2000 one-pixel frames", HostilePictures::ManyFramesGif(), QSize(1600, 1600), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_LT(c.bytes.size(), 256 * 1024);
        const ChildOutcome run = RunInChild([&] { return DecodeGif(c.bytes, c.asked).hBitmap.isNull() ? 3 : 4; });
        std::cout << c.name << " (" << c.bytes.size() / 1024 << " KB): " << (run.nCode == 4 ? "drawn" : "refused")
                  << ", " << run.lPeakKB / 1024 << " MB peak, " << run.dSeconds << " s\n";
        EXPECT_TRUE(run.nCode == 3 || (!c.bMustRefuse && run.nCode == 4)) << run.nCode;
        ExpectWithin(run, 400);
    }
}

// A flat 8192 x 8192 picture, coded as densely as LZW codes it, is drawn at full size and at an
// eighth, holding its output and a few rows; ten of them at an eighth fit on a label together.
TEST(GifReaderLarge, FlatPictureOfEightThousandPixels)
{
    const QByteArray gif = PictureFiles::FlatGif(8192, 8192, 8192, 8192, kFlatColour);
    const auto flat = [&](const QImage& bitmap, const QSize& size) {
        return bitmap.size() == size && bitmap.pixel(0, 0) == (kFlatColour | 0xFF000000)
               && bitmap.pixel(size.width() - 1, size.height() - 1) == (kFlatColour | 0xFF000000);
    };
    const struct {
        const char* name;
        QSize asked;
        int nCopies;
        long lPeakMB;
    } cases[] = {
        {"at full size", QSize(), 1, 400},
        {"at an eighth", QSize(1024, 1024), 1, 100},
        {"ten at an eighth, held together", QSize(1024, 1024), 10, 200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ChildOutcome run = RunInChild([&] {
            std::vector<QImage> held;
            for (int i = 0; i < c.nCopies; ++i) {
                held.push_back(DecodeGif(gif, c.asked).hBitmap);
                if (!flat(held.back(), c.asked.isValid() ? c.asked : QSize(8192, 8192)))
                    return 3;
            }
            return 4;
        });
        std::cout << "flat 8192 x 8192 (" << gif.size() / 1024 << " KB) " << c.name << ": " << run.lPeakKB / 1024
                  << " MB peak, " << run.dSeconds << " s\n";
        EXPECT_EQ(run.nCode, 4);
        // Only a hang fails on time: giflib's decode of 64 Mi pixels takes about half a second.
        ExpectWithin(run, c.lPeakMB);
    }
}

// An interlaced frame gives its rows in four passes. A scanned A4 page saved so, drawn at the
// sizes the library asks of it in a 200 mm box (its first decode, for 400 dpi, and its bitmap at
// 300 dpi), costs no more than the same page stored row by row and the frame's indexes, a byte a
// pixel: not sums for every output row, held until the last pass.
TEST(GifReaderLarge, InterlacedPageCostsItsIndexesBeyondAPlainOne)
{
    const int w = 2480, h = 3508;
    const QByteArray plain = PictureFiles::Gif(w, h, kSixteen, 0, {LiteralFrame(0, 0, w, h, 4, kBands)});
    const QByteArray interlaced = PictureFiles::Gif(w, h, kSixteen, 0, {LiteralFrame(0, 0, w, h, 4, kBands, true)});
    const qint64 lIndexesKB = qint64(w) * h / 1024;
    for (const QSize asked : {QSize(2228, 3150), QSize(1671, 2362)}) {
        SCOPED_TRACE(testing::Message() << asked.width() << " x " << asked.height());
        const auto peakKB = [&](const QByteArray& gif) {
            const ChildOutcome run = RunInChild([&] { return DecodeGif(gif, asked).hBitmap.size() == asked ? 4 : 3; });
            EXPECT_EQ(run.nCode, 4);
            return run.lPeakKB;
        };
        const long lPlainKB = peakKB(plain), lInterlacedKB = peakKB(interlaced);
        std::cout << asked.width() << " x " << asked.height() << ": " << lPlainKB / 1024 << " MB peak row by row, "
                  << lInterlacedKB / 1024 << " MB interlaced\n";
        if (kPeakIsTheProgramsOwn) {
            EXPECT_LT(lInterlacedKB - lPlainKB, lIndexesKB + 4096);
        }
    }
}

#pragma once
#include "platform/FileBytes.h"
#include <QByteArray>
#include <QRgb>
#include <QtGlobal>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

// Picture files put together byte by byte, for what no encoder writes: run-length BMPs of any
// codes, PNGs of any size squeezed as tight as zlib squeezes them, icons of any pictures. The
// tests make hostile files of them at run time, and the picture fuzzer's seeds are made of them.
namespace PictureFiles {

inline QByteArray LE32(std::uint32_t v)
{
    const char bytes[4] = {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
    return QByteArray(bytes, 4);
}

inline QByteArray BE32(std::uint32_t v)
{
    const char bytes[4] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    return QByteArray(bytes, 4);
}

// The BMP with its rows stored from the top, as its header then says with a negative height.
inline QByteArray TopDown(const QByteArray& bmp)
{
    const std::int32_t offset = Int32LE(bmp, 10), w = Int32LE(bmp, 18), h = Int32LE(bmp, 22);
    const qsizetype rowBytes = (qsizetype(w) * UInt16LE(bmp, 28) + 31) / 32 * 4;
    QByteArray flipped = bmp;
    flipped.replace(22, 4, LE32(std::uint32_t(-h)));
    for (std::int32_t y = 0; y < h; ++y)
        flipped.replace(offset + y * rowBytes, rowBytes, bmp.mid(offset + (h - 1 - y) * rowBytes, rowBytes));
    return flipped;
}

// A run-length coded BMP of w x h pixels (rows from the top when h is negative), 256 colours
// (16 with bFourBits) going from black to white, coded by codes.
inline QByteArray RunLengthBmp(const QByteArray& codes, std::int32_t w, std::int32_t h, bool bFourBits = false)
{
    const std::uint32_t colours = bFourBits ? 16 : 256;
    const std::uint32_t offset = 14 + 40 + 4 * colours;
    const auto size = std::uint32_t(codes.size());
    QByteArray bmp("BM", 2);
    bmp += LE32(offset + size) + LE32(0) + LE32(offset);
    bmp += LE32(40) + LE32(std::uint32_t(w)) + LE32(std::uint32_t(h));
    bmp += LE32((bFourBits ? 4 : 8) << 16 | 1) + LE32(bFourBits ? 2 : 1) + LE32(size) + LE32(2835) + LE32(2835);
    bmp += LE32(colours) + LE32(0);
    for (std::uint32_t i = 0; i < colours; ++i)
        bmp += LE32(i * (bFourBits ? 0x111111 : 0x010101));
    return bmp + codes;
}

// A run-length coded BMP of 8192 x 8192 pixels of one run of 255, then an end of row for every
// other row: 17 KB whose codes give 255 pixels.
inline QByteArray SkippingRunLengthBmp(bool bFourBits)
{
    QByteArray codes("\xff\x01", 2);
    for (int y = 1; y < 8192; ++y)
        codes += QByteArray("\0\0", 2);
    return RunLengthBmp(codes + QByteArray("\0\1", 2), 8192, 8192, bFourBits);
}

// The bytes of a PNG chunk: its length, type, data and check sum.
inline QByteArray PngChunk(const char* type, const QByteArray& data)
{
    const QByteArray typed = QByteArray(type, 4) + data;
    std::uint32_t crc = 0xFFFFFFFF;
    for (const char c : typed) {
        crc ^= std::uint8_t(c);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
    }
    return BE32(std::uint32_t(data.size())) + typed + BE32(~crc);
}

// A PNG of w x h pixels that are all zero, grey (colour type 0) or grey and alpha (4) or RGB and
// alpha (6), of nBitDepth bits a sample, squeezed as tight as zlib squeezes it.
inline QByteArray ZeroPng(std::int32_t w, std::int32_t h, int nBitDepth, int nColourType = 0)
{
    const qint64 samples = nColourType == 6 ? 4 : nColourType == 4 ? 2 : 1;
    const qint64 rowBytes = (qint64(w) * samples * nBitDepth + 7) / 8;
    const QByteArray data = qCompress(QByteArray(qsizetype(h * (1 + rowBytes)), '\0'), 9).mid(4);
    const QByteArray header = BE32(std::uint32_t(w)) + BE32(std::uint32_t(h)) + char(nBitDepth) + char(nColourType)
                              + QByteArray(3, '\0');
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + PngChunk("IHDR", header) + PngChunk("IDAT", data)
           + PngChunk("IEND", {});
}

// An icon of the pictures, one after another, each of which its directory says is 256 x 256
// pixels of 32 bits.
inline QByteArray Icon(const std::vector<QByteArray>& pictures)
{
    QByteArray icon("\0\0\1\0", 4);
    icon += char(pictures.size()) + QByteArray(1, '\0');
    auto offset = std::uint32_t(6 + 16 * pictures.size());
    for (const QByteArray& picture : pictures) {
        icon += QByteArray("\0\0\0\0\1\0\x20\0", 8) + LE32(std::uint32_t(picture.size())) + LE32(offset);
        offset += std::uint32_t(picture.size());
    }
    for (const QByteArray& picture : pictures)
        icon += picture;
    return icon;
}

// A bitmap's information header of nHeaderSize bytes (12, 40, 64, 108 or 124) saying w x h
// pixels of nBits bits and the compression, then its bit masks (red, green, blue, alpha: inside
// a header of 108 bytes or more, after a 40-byte one with compression 3, three of them, or 6),
// its colour table (3 bytes a colour after a 12-byte header) and its pixels' bytes as stored.
inline QByteArray Dib(int nHeaderSize, std::int32_t w, std::int32_t h, int nBits, int nCompression,
                      const std::vector<QRgb>& colours, const std::vector<std::uint32_t>& masks, const QByteArray& pixels)
{
    const auto le16 = [](std::uint32_t v) { return QByteArray(1, char(v)) + char(v >> 8); };
    QByteArray dib;
    if (nHeaderSize == 12) {
        dib = LE32(12) + le16(std::uint32_t(w)) + le16(std::uint32_t(h)) + le16(1) + le16(std::uint32_t(nBits));
    } else {
        dib = LE32(std::uint32_t(nHeaderSize)) + LE32(std::uint32_t(w)) + LE32(std::uint32_t(h)) + le16(1)
              + le16(std::uint32_t(nBits)) + LE32(std::uint32_t(nCompression)) + LE32(std::uint32_t(pixels.size()))
              + LE32(2835) + LE32(2835) + LE32(std::uint32_t(colours.size())) + LE32(0);
        QByteArray masked;
        for (const std::uint32_t mask : masks)
            masked += LE32(mask);
        if (nHeaderSize >= 108)
            dib += (masked + QByteArray(16, '\0')).left(16) + QByteArray(nHeaderSize - 56, '\0');
        else
            dib += QByteArray(nHeaderSize - 40, '\0') + masked;
    }
    for (const QRgb colour : colours)
        dib += QByteArray(1, char(qBlue(colour))) + char(qGreen(colour)) + char(qRed(colour))
               + (nHeaderSize == 12 ? QByteArray() : QByteArray(1, '\0'));
    return dib + pixels;
}

// The stored rows of a w x h bitmap of nBits bits a pixel, value(x, y) being the stored value of
// the pixel at x, y (y from the top): rows padded to whole 32-bit words with pad, from the bottom
// row up unless bTopDown.
inline QByteArray DibRows(int w, int h, int nBits, const std::function<std::uint32_t(int, int)>& value,
                          bool bTopDown = false, char pad = '\0')
{
    const qsizetype rowBytes = (qsizetype(w) * nBits + 31) / 32 * 4;
    QByteArray rows;
    for (int r = 0; r < h; ++r) {
        const int y = bTopDown ? r : h - 1 - r;
        QByteArray row(rowBytes, pad);
        for (int x = 0; x < w; ++x) {
            const std::uint32_t v = value(x, y);
            if (nBits < 8) {
                const qsizetype bit = qsizetype(x) * nBits;
                const int shift = 8 - nBits - int(bit % 8);
                row[bit / 8] = char((std::uint8_t(row[bit / 8]) & ~(((1 << nBits) - 1) << shift)) | v << shift);
            } else {
                for (int b = 0; b < nBits / 8; ++b)
                    row[qsizetype(x) * nBits / 8 + b] = char(v >> (8 * b));
            }
        }
        rows += row;
    }
    return rows;
}

// The bitmap as a BMP file.
inline QByteArray Bmp(const QByteArray& dib, qsizetype lPixelBytes)
{
    const auto offset = std::uint32_t(14 + dib.size() - lPixelBytes);
    return QByteArray("BM", 2) + LE32(std::uint32_t(14 + dib.size())) + LE32(0) + LE32(offset) + dib;
}

// A picture an icon's directory lists: its bytes, and the size (0 a way for the picture's own)
// and the bits a pixel the directory gives it.
struct IconPicture {
    QByteArray bytes;
    int nWidth = 0, nHeight = 0, nBits = 32;
};

// An icon (nType 1) or cursor (2) of the pictures, one after another.
inline QByteArray IconOf(const std::vector<IconPicture>& pictures, int nType = 1)
{
    QByteArray icon = QByteArray("\0\0", 2) + char(nType) + QByteArray(1, '\0') + char(pictures.size())
                      + char(pictures.size() >> 8);
    auto offset = std::uint32_t(6 + 16 * pictures.size());
    for (const IconPicture& picture : pictures) {
        icon += QByteArray(1, char(picture.nWidth)) + char(picture.nHeight) + QByteArray("\0\0\1\0", 4)
                + char(picture.nBits) + QByteArray(1, '\0') + LE32(std::uint32_t(picture.bytes.size())) + LE32(offset);
        offset += std::uint32_t(picture.bytes.size());
    }
    for (const IconPicture& picture : pictures)
        icon += picture.bytes;
    return icon;
}

// The shape of a PNG's pixels: its size, bits a sample, colour type (0 grey, 2 RGB, 3 palette,
// 4 grey and alpha, 6 RGB and alpha) and whether its rows come in the seven interlaced passes.
struct PngLayout {
    std::int32_t w = 1;
    std::int32_t h = 1;
    int nBitDepth = 8;
    int nColourType = 0;
    bool bInterlaced = false;
};

inline int PngChannels(int nColourType)
{
    return nColourType == 2 ? 3 : nColourType == 4 ? 2 : nColourType == 6 ? 4 : 1;
}

// A PNG of the layout whose samples sample(x, y, channel) gives (channels in the order the
// colour type has them, each below 2 to the bit depth), with chunksBefore (a palette,
// transparency, text) between its header and its image data and chunksAfter after the image
// data, squeezed at zlib's nLevel.
template <class Sample>
QByteArray Png(const PngLayout& layout, Sample sample, const QByteArray& chunksBefore = {},
               const QByteArray& chunksAfter = {}, int nLevel = 6)
{
    static constexpr int kFirstX[7] = {0, 4, 0, 2, 0, 1, 0}, kStepX[7] = {8, 8, 4, 4, 2, 2, 1};
    static constexpr int kFirstY[7] = {0, 0, 4, 0, 2, 0, 1}, kStepY[7] = {8, 8, 8, 4, 4, 2, 2};
    const int channels = PngChannels(layout.nColourType), depth = layout.nBitDepth;
    QByteArray raw;
    std::vector<unsigned char> row;
    for (int pass = layout.bInterlaced ? 0 : 6; pass < 7; ++pass) {
        const int x0 = layout.bInterlaced ? kFirstX[pass] : 0, dx = layout.bInterlaced ? kStepX[pass] : 1;
        const int y0 = layout.bInterlaced ? kFirstY[pass] : 0, dy = layout.bInterlaced ? kStepY[pass] : 1;
        if (x0 >= layout.w)
            continue;
        for (int y = y0; y < layout.h; y += dy) {
            row.assign(1, 0);
            std::uint32_t bits = 0;
            int held = 0;
            for (int x = x0; x < layout.w; x += dx) {
                for (int c = 0; c < channels; ++c) {
                    bits = bits << depth | std::uint32_t(sample(x, y, c));
                    for (held += depth; held >= 8; held -= 8)
                        row.push_back((unsigned char)(bits >> (held - 8)));
                }
            }
            if (held > 0)
                row.push_back((unsigned char)(bits << (8 - held)));
            raw.append(reinterpret_cast<const char*>(row.data()), qsizetype(row.size()));
        }
    }
    const QByteArray header = BE32(std::uint32_t(layout.w)) + BE32(std::uint32_t(layout.h)) + char(depth)
                              + char(layout.nColourType) + QByteArray(2, '\0') + char(layout.bInterlaced ? 1 : 0);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + PngChunk("IHDR", header) + chunksBefore
           + PngChunk("IDAT", qCompress(raw, nLevel).mid(4)) + chunksAfter + PngChunk("IEND", {});
}

// A text chunk of the type ("tEXt", "zTXt" or "iTXt") holding text under keyword; zTXt and
// iTXt squeeze it.
inline QByteArray PngText(const char* type, const QByteArray& keyword, const QByteArray& text)
{
    const QByteArray squeezed = qCompress(text, 9).mid(4);
    if (qstrncmp(type, "zTXt", 4) == 0)
        return PngChunk(type, keyword + '\0' + '\0' + squeezed);
    if (qstrncmp(type, "iTXt", 4) == 0)
        return PngChunk(type, keyword + '\0' + '\1' + '\0' + "en" + '\0' + '\0' + squeezed);
    return PngChunk(type, keyword + '\0' + text);
}

// The PNG with chunk put right after its header.
inline QByteArray WithChunkAfterHeader(QByteArray png, const QByteArray& chunk)
{
    return png.insert(8 + 25, chunk);
}

// A GIF frame's data: the minimum code size, then the codes packed into blocks, each code as
// wide as a decoder reads it at that point of its table, then the empty block.
inline QByteArray GifFrameData(int nMinCodeSize, const std::vector<int>& codes)
{
    const int clear = 1 << nMinCodeSize;
    int next = clear + 2, bits = nMinCodeSize + 1;
    QByteArray packed;
    std::uint32_t acc = 0;
    int nAcc = 0;
    for (const int code : codes) {
        acc |= std::uint32_t(code) << nAcc;
        for (nAcc += bits; nAcc >= 8; nAcc -= 8, acc >>= 8)
            packed += char(acc & 0xFF);
        if (code == clear) {
            next = clear + 2;
            bits = nMinCodeSize + 1;
        } else if (next < 4097 && ++next > (1 << bits) && bits < 12) {
            ++bits;
        }
    }
    if (nAcc > 0)
        packed += char(acc & 0xFF);
    QByteArray data(1, char(nMinCodeSize));
    for (qsizetype at = 0; at < packed.size(); at += 255) {
        const QByteArray block = packed.mid(at, 255);
        data += char(block.size()) + block;
    }
    return data + '\0';
}

// Codes that give the indexes one by one, a clear code before each run that would widen them,
// and the end code.
inline std::vector<int> GifLiteralCodes(const std::vector<std::uint8_t>& indexes, int nMinCodeSize)
{
    const int clear = 1 << nMinCodeSize;
    std::vector<int> codes;
    for (std::size_t i = 0; i < indexes.size(); ++i) {
        if (i % std::size_t(clear - 2) == 0)
            codes.push_back(clear);
        codes.push_back(indexes[i]);
    }
    codes.push_back(clear + 1);
    return codes;
}

// Codes that give lPixels pixels of index 0 as densely as LZW codes them: each code one pixel
// longer than the last, the table cleared before it fills, and the end code.
inline std::vector<int> GifFlatCodes(qint64 lPixels, int nMinCodeSize)
{
    const int clear = 1 << nMinCodeSize;
    std::vector<int> codes;
    qint64 length = 0;
    for (qint64 left = lPixels; left > 0; left -= length) {
        if (length == 0 || clear + length > 4000) {
            codes.push_back(clear);
            length = 0;
        }
        length = std::min(length + 1, left);
        codes.push_back(length == 1 ? 0 : clear + int(length));
    }
    codes.push_back(clear + 1);
    return codes;
}

// The indexes of a frame's rows in the order a GIF stores them: from the top, or in the four
// passes of an interlaced one.
inline std::vector<std::uint8_t> GifRowOrder(const std::vector<std::uint8_t>& indexes, int w, int h, bool bInterlaced)
{
    if (!bInterlaced)
        return indexes;
    std::vector<std::uint8_t> stored;
    for (const auto& [first, step] : {std::pair{0, 8}, std::pair{4, 8}, std::pair{2, 4}, std::pair{1, 2}})
        for (int y = first; y < h; y += step)
            stored.insert(stored.end(), indexes.begin() + qsizetype(y) * w, indexes.begin() + qsizetype(y + 1) * w);
    return stored;
}

// A frame of a GIF: where it lies on the screen, its own colour table (RGB triples, a power of
// two of them; none when empty), whether its rows are interlaced, the flags and transparent
// index of a graphic control extension before it (none when nControlFlags < 0), and its data
// (GifFrameData).
struct GifFrame {
    int left = 0, top = 0, w = 0, h = 0;
    QByteArray localTable;
    bool bInterlaced = false;
    int nControlFlags = -1;
    int nTransparent = 0;
    QByteArray data;
};

// A frame at (left, top) of w x h whose pixels index(x, y) gives, coded a pixel a code.
inline GifFrame LiteralFrame(int left, int top, int w, int h, int nMinCodeSize,
                             const std::function<int(int, int)>& index, bool bInterlaced = false)
{
    std::vector<std::uint8_t> indexes;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            indexes.push_back(std::uint8_t(index(x, y)));
    GifFrame frame;
    frame.left = left;
    frame.top = top;
    frame.w = w;
    frame.h = h;
    frame.bInterlaced = bInterlaced;
    frame.data = GifFrameData(nMinCodeSize, GifLiteralCodes(GifRowOrder(indexes, w, h, bInterlaced), nMinCodeSize));
    return frame;
}

// The size bits of a colour table's flags: 2^(n + 1) colours.
inline int GifTableBits(const QByteArray& table)
{
    int n = 0;
    while ((3 << (n + 1)) < table.size())
        ++n;
    return n;
}

// A GIF89a of a logical screen of sw x sh, its global colour table (none when empty) and
// background index, and its frames.
inline QByteArray Gif(int sw, int sh, const QByteArray& globalTable, int background, const std::vector<GifFrame>& frames)
{
    const auto le16 = [](int v) { return QByteArray(1, char(v & 0xFF)) + char((v >> 8) & 0xFF); };
    QByteArray gif = QByteArray("GIF89a") + le16(sw) + le16(sh);
    gif += char(globalTable.isEmpty() ? 0 : 0x80 | GifTableBits(globalTable));
    gif += char(background) + QByteArray(1, '\0') + globalTable;
    for (const GifFrame& f : frames) {
        if (f.nControlFlags >= 0)
            gif += QByteArray("\x21\xf9\x04", 3) + char(f.nControlFlags) + QByteArray(2, '\0') + char(f.nTransparent)
                   + QByteArray(1, '\0');
        gif += ',' + le16(f.left) + le16(f.top) + le16(f.w) + le16(f.h);
        gif += char((f.localTable.isEmpty() ? 0 : 0x80 | GifTableBits(f.localTable)) | (f.bInterlaced ? 0x40 : 0));
        gif += f.localTable + f.data;
    }
    return gif + ';';
}

// A GIF of a sw x sh screen holding a fw x fh frame of one colour, coded as densely as LZW codes
// it: 46 KB for 8192 x 8192.
inline QByteArray FlatGif(int sw, int sh, int fw, int fh, QRgb colour)
{
    GifFrame frame;
    frame.w = fw;
    frame.h = fh;
    frame.data = GifFrameData(2, GifFlatCodes(qint64(fw) * fh, 2));
    const char table[12] = {char(qRed(colour)), char(qGreen(colour)), char(qBlue(colour))};
    return Gif(sw, sh, QByteArray(table, 12), 1, {frame});
}

} // namespace PictureFiles

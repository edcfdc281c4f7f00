#pragma once
#include "platform/FileBytes.h"
#include <QByteArray>
#include <QtGlobal>
#include <cstdint>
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

} // namespace PictureFiles

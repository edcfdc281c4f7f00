#pragma once
#include <QByteArray>
#include <QSize>
#include <QtGlobal>
#include <cstdint>
#include <optional>
#include <vector>

// The structure of a picture file that is read before its decoder runs: a JPEG's frame, a BMP's
// header, an icon's directory. Each walker goes only as far as the bytes go; what it cannot find
// it gives as missing or empty, and it is the reader's to refuse such a file.

// The size a JPEG's frame header gives; invalid when the file has none before its first scan.
QSize ReadJpegFrame(const QByteArray& bytes);

// The compressions of a BMP's pixels its readers take: none, run lengths of 8 and 4 bits, and
// bit masks of three or four channels.
inline constexpr qint64 kDibRgb = 0, kDibRle8 = 1, kDibRle4 = 2, kDibBitFields = 3, kDibAlphaBitFields = 6;

// A BMP's information header at `at` (14 in a BMP file, 0 in an icon's picture), in the
// versions its readers take: the 12-byte one and those of 40, 64, 108 and 124 bytes.
struct DibHeader {
    qint64 lSize = 0;
    qint64 lWidth = 0;        // as stored: a negative width is no picture
    qint64 lHeight = 0;       // its rows, whichever way they run
    bool bTopDown = false;    // a negative height: rows from the top
    qint64 lBitCount = 0;
    qint64 lCompression = 0;
    qint64 lColoursUsed = 0;  // 0: as many as its bits a pixel can tell
    // Red, green, blue and alpha: the masks a 108 or 124-byte header holds, or those that follow
    // a 40-byte one with bit-mask compression (three, or four of them); 0 where there are none.
    std::uint32_t masks[4] = {0, 0, 0, 0};
    qint64 lColoursAt = 0;    // where its colour table starts: after the header and those masks
    qint64 lColourBytes = 4;  // each colour's bytes in the table: 3 after a 12-byte header
};
// Nothing when the bytes hold no whole header of a version the readers take.
std::optional<DibHeader> ReadDibHeader(const QByteArray& bytes, qsizetype at);

// The bytes of a row of a BMP's pixels, padded to whole 32-bit words.
qint64 DibRowBytes(qint64 lWidth, qint64 lBitCount);

// A picture an icon's directory lists.
struct IconEntry {
    QSize sizListed;          // the size the directory gives it; 0 a way where it leaves that to
                              // the picture (256 pixels or more)
    qint64 lBitCount = 0;     // the bits a pixel the directory gives it
    qint64 lOffset = 0;       // where its bytes start, and how many it has, as the directory says
    qint64 lLength = 0;
};
// Nothing when the bytes hold no icon directory or it lists no picture.
std::vector<IconEntry> ReadIconDirectory(const QByteArray& bytes);

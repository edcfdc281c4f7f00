#pragma once
#include <QByteArray>
#include <QSize>
#include <QtGlobal>
#include <optional>
#include <vector>

// What a picture file's own structure says it codes, read from its markers, blocks and run
// codes before any decoder sees it. Only the bytes that code pixels count: comments,
// application segments, extension blocks, tables, frames after the first and whatever follows
// the end code code none, however many of them a file holds. Each reader goes only as far as
// the bytes go; what it cannot find it gives as missing or empty, and it is the loader's to
// refuse such a file.

// A JPEG's frame and scans.
struct JpegCoding {
    QSize sizFrame;            // the frame's size; invalid when the file has no frame header
    bool bProgressive = false;
    // What the frame's coefficients take, two bytes a sample of each component, its
    // components padded to whole 8 x 8 blocks.
    qint64 lCoefficientBytes = 0;
    qint64 lScans = 0;
    qint64 lScanBytes = 0;     // the scans' headers and coded data
};
JpegCoding ReadJpegCoding(const QByteArray& bytes);

// The bytes of a GIF's first picture: its coded data, the only frame the reader decodes. 0
// when the file holds no picture.
qint64 GifFirstFrameBytes(const QByteArray& bytes);

// A BMP's information header at `at` (14 in a BMP file, 0 in an icon's picture), in the
// versions its reader takes: the 12-byte one and those of 40, 64, 108 and 124 bytes.
struct DibHeader {
    qint64 lSize = 0;
    qint64 lWidth = 0;
    qint64 lHeight = 0;       // its rows, whichever way they run
    bool bTopDown = false;    // a negative height: rows from the top
    qint64 lBitCount = 0;
    qint64 lCompression = 0;
    qint64 lColoursUsed = 0;  // 0: as many as its bits a pixel can tell
};
// Nothing when the bytes hold no header of a version the reader takes.
std::optional<DibHeader> ReadDibHeader(const QByteArray& bytes, qsizetype at);

// The bytes of a row of a BMP's pixels, padded to whole 32-bit words.
qint64 DibRowBytes(qint64 lWidth, qint64 lBitCount);

// A run-length coded BMP's codes from its first to its end code.
struct BmpRuns {
    bool bComplete = false;   // the codes reach the end of the bitmap
    qint64 lCodedPixels = 0;  // the pixels its runs and literal codes give; ends of rows, deltas
                              // and the end code leave pixels out and give none
};
BmpRuns ReadBmpRuns(const QByteArray& bytes, qint64 at, qint64 height, bool bFourBits);

// A PNG's header and image data.
struct PngCoding {
    QSize sizImage;           // invalid when the file has no header of a kind the reader takes
    qint64 lBitDepth = 0;
    qint64 lColourType = 0;
    qint64 lRawBytes = 0;     // its rows inflated, a filter byte each (an interlaced one's a few more)
    qint64 lDataBytes = 0;    // its image data chunks
};
PngCoding ReadPngCoding(const QByteArray& bytes);

// A picture an icon's directory lists.
struct IconEntry {
    QSize sizListed;          // the size the directory gives it
    qint64 lBitCount = 0;     // the bits a pixel the directory gives it
    qsizetype at = 0;         // where its bytes start, and how many of them the file holds
    qsizetype lLength = 0;
};
// Nothing when the bytes hold no icon directory or it lists no picture.
std::vector<IconEntry> ReadIconDirectory(const QByteArray& bytes);

#pragma once
#include <QByteArray>
#include <QSize>
#include <QtGlobal>

// What a picture file's own structure says it codes, read from its markers, blocks and run
// codes before any decoder sees it. Only the bytes that code pixels count: comments,
// application segments, extension blocks, tables, frames after the first and whatever follows
// the end code code none, however many of them a file holds. Each reader goes only as far as
// the bytes go and never fails: a damaged file is the decoder's to refuse.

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

// A run-length coded BMP's codes from its first to its end code.
struct BmpRuns {
    bool bComplete = false; // the codes reach the end of the bitmap
    bool bCodesPixels = false; // at least one code gives a pixel
    qint64 lCodeBytes = 0;
};
BmpRuns ReadBmpRuns(const QByteArray& bytes, qint64 at, qint64 height, bool bFourBits);

// The bytes of a PNG's image data chunks.
qint64 PngDataBytes(const QByteArray& bytes);

#pragma once
#include <QImage>
#include <QSize>
#include <QRgb>
#include <QtGlobal>
#include <cstdint>
#include <map>
#include <vector>

// Makes a picture's output bitmap from its rows as its reader produces them, so that a decode
// holds the output and a few rows, never the whole picture. Rows may come in any order (from
// the bottom up, or pass by pass from an interlaced file), each source pixel once. Transparent
// parts are put on white as the pixels come in.
//
// Photographs are averaged: each output pixel is the mean of the area it covers, each source
// pixel weighted by the part of it that falls in that area, so every source pixel counts in
// full whatever the ratio of the sizes.
// Palette pictures are picked: each output pixel is the source pixel nearest its centre, so
// that their colours stay exact and a colour left out when drawing still leaves out cleanly.
class PictureScaler {
public:
    enum class Resampling { Average, Pick };

    // An output of sizOut (DecodedSize of the source) from a source of sizSource. The output is
    // allocated here: IsNull() tells when it could not be.
    PictureScaler(const QSize& sizSource, const QSize& sizOut, Resampling resampling);

    bool IsNull() const { return m_hOut.isNull(); }
    QSize SourceSize() const { return m_sizSource; }

    // Whether any pixel of source row y reaches the output. A reader still hands on every row
    // it produces, but one that no output pixel needs may go unconverted: only its count of
    // pixels is taken.
    bool NeedsRow(int y) const;

    // Row y of the source: row holds a whole row's width of pixels (non-premultiplied ARGB), of
    // which those at xFirst, xFirst + xStep, ... are this row's (an interlaced pass gives every
    // xStep-th pixel). False when the row lies outside the source or brings more pixels than
    // the source has: the reader has gone wrong and the decode is refused.
    bool TakeRow(int y, const QRgb* row, int xFirst = 0, int xStep = 1);

    // The output, once every source pixel has come in; null when some have not.
    QImage Result();

    // A screen bitmap (RGB32) already in memory averaged to sizOut (no larger each way) over the
    // same areas as its rows would be one by one, many times faster: in floats, so that a mean
    // falling on a half may round the other way. Null where its shares of the area are too fine
    // to count (then the rows are picked). A bitmap that cannot be made raises its error.
    static QImage Averaged(const QImage& bitmap, const QSize& sizOut);

private:
    struct OpenRow {
        std::vector<std::uint32_t> sums; // red, green, blue of each output pixel, weighted
        qint64 lArrived = 0;             // source pixels taken into it
    };

    // How the positions along one side are shared out when averaging. Each source pixel is cut
    // into `units` equal parts and each output pixel covers a run of whole parts, so a source
    // pixel on the border of two output pixels counts in each for the parts that fall in it.
    struct AreaAxis {
        int units = 1;
        // Each output position: the source positions it covers (from first, up to end), the
        // parts it covers of the first and of the last of them, and its parts in all.
        std::vector<int> first, end, firstParts, lastParts, parts;
        // Each source position: the first output position it falls in and its parts there; the
        // rest of its parts fall in the next.
        std::vector<int> outOf, partsIn;
    };
    static AreaAxis Shares(int n, int m, int units);
    // The shares of each side for averaging a source to an output; false when an output pixel
    // would cover too many parts to count.
    static bool AreaShares(const QSize& sizSource, const QSize& sizOut, AreaAxis& cols, AreaAxis& rows);

    void SumRow(const QRgb* row, int xFirst, int xStep);
    bool AddToOpen(int oy, int parts, qint64 count);
    void Close(int oy, const OpenRow& open);

    QSize m_sizSource;
    QSize m_sizOut;
    bool m_bAverage = false;
    QImage m_hOut;
    // Picking: the source column and row each output one takes, and the output row a source
    // row is taken into, or -1.
    std::vector<int> m_pickCol, m_pickRow;
    std::vector<int> m_pickedBy;
    // Averaging: the shares of each side, the weighted sums of the row being taken, and the
    // output rows some of whose source pixels have come.
    AreaAxis m_cols, m_rows;
    std::vector<std::uint32_t> m_rowSums;
    std::map<int, OpenRow> m_open;
    qint64 m_lTaken = 0;
};

// A copy of bitmap at sizOut (no larger than it each way), resampled as given; null when it
// cannot be made.
QImage Rescaled(const QImage& bitmap, const QSize& sizOut, PictureScaler::Resampling resampling);

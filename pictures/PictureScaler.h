#pragma once
#include "pictures/SizeAsked.h"
#include <QImage>
#include <QSize>
#include <QRgb>
#include <QtGlobal>
#include <vector>

// Makes a picture's output bitmap from its rows as its reader produces them, so that a decode
// holds the output and a few rows, never the whole picture. Rows may come in any order (from
// the bottom up, or pass by pass from an interlaced file), each source pixel once. Transparent
// parts are put on white as the pixels come in.
//
// Every picture is averaged, photographs and palette pictures alike, by a box: each source pixel
// counts whole toward the one output pixel whose span holds its centre (a centre on a border
// going to the pixel before it), and each output pixel is the plain mean of those it gets. So
// nothing is dropped or counted twice, and a 1-px line drawn a little below its own size stays
// one dark pixel wide rather than becoming two grey ones; at large ratios it is an area average.
// Which output pixel a source pixel goes to is worked out in integers, never where a float's
// rounding would move a centre lying on a border. The sums are floats, in loops the compiler runs
// several lanes at a time, so a mean falling on a half may round either way.
//
// A picture drawn without its key colour (KeyColour) averages only its other pixels: an output
// pixel more than half of whose source pixels are the key is the key, and no other is, so the
// key never blends into what is drawn and still leaves out cleanly.
class PictureScaler {
public:
    // An output of sizOut (DecodedSize of the source, no larger each way) from a source of
    // sizSource. The output is allocated here: IsNull() tells when it could not be.
    PictureScaler(const QSize& sizSource, const QSize& sizOut, const KeyColour& key = {});

    bool IsNull() const { return m_hOut.isNull(); }
    QSize SourceSize() const { return m_sizSource; }

    // Row y of the source: row holds a whole row's width of pixels (non-premultiplied ARGB), of
    // which those at xFirst, xFirst + xStep, ... are this row's (an interlaced pass gives every
    // xStep-th pixel). False when the row lies outside the source or brings more pixels than
    // the source has: the reader has gone wrong and the decode is refused.
    bool TakeRow(int y, const QRgb* row, int xFirst = 0, int xStep = 1);

    // The output, once every source pixel has come in; null when some have not.
    QImage Result();

    // A bitmap in memory averaged to sizOut as its rows would be one by one, each output pixel
    // from the same source pixels, many times faster (a mean on a half may round the other way),
    // a large one in bands of rows on the threads the pool has free; null when sizOut is larger
    // or empty. A bitmap that cannot be made raises its error.
    static QImage Averaged(const QImage& bitmap, const QSize& sizOut, const KeyColour& key);

private:
    // How n source positions along one side go to m output positions: each to the one whose span
    // holds its centre, so an output position takes a run of them, each weighted by the run's
    // reciprocal.
    struct Axis {
        // Each output position: the first source position of its run, the run's weights, nTaps
        // of them for every output position (0 past its run's end), and the run's length.
        int nTaps = 1;
        std::vector<int> first, count;
        std::vector<float> taps;
        // Each source position: the output position it goes to.
        std::vector<int> outOf;
    };
    static Axis Boxes(int n, int m);

    // The pixels of row from xFirst on, every xStep-th of n, as they are averaged: on white,
    // the key's as nothing.
    static void Prepare(QRgb* prepared, const QRgb* row, int xFirst, int xStep, int n, const KeyColour& key);
    const std::uint8_t* Prepared(const QRgb* row, int xFirst, int xStep);
    // sums (four channels of each output pixel) = row's pixels (as floats) summed across.
    static void SumAcross(float* sums, const float* row, const Axis& cols, int sw);
    // The means of an output row, rounded, into line.
    static void Round(QRgb* line, const float* means, int ow, const KeyColour& key);
    void SumColumns(const std::uint8_t* pixels, int xFirst, int xStep);
    void AddToOpen(int oy, qint64 count);
    void Close(int oy, const std::vector<float>& sums);

    QSize m_sizSource;
    QSize m_sizOut;
    KeyColour m_key;
    QImage m_hOut;
    Axis m_cols, m_rows;
    std::vector<QRgb> m_prepared;
    std::vector<float> m_rowFloats;
    // The columns of the row being taken, summed for each output pixel (four channels each).
    std::vector<float> m_columnSums;
    // Each output row: its sums while some but not all of its source pixels have come (empty
    // before and after), and how many have. The buffers of rows closed are used again, so a
    // decode allocates no more of them than it ever has rows open at once. A row never takes
    // more pixels than it has, so once every source pixel has come, every row is closed.
    struct OpenRow {
        std::vector<float> sums;
        qint64 lArrived = 0;
    };
    std::vector<OpenRow> m_open;
    std::vector<std::vector<float>> m_spare;
    qint64 m_lTaken = 0;
};

// A copy of bitmap at sizOut (no larger than it each way), averaged, its transparent parts put on
// white and, where key is given, the key kept out of the average; null when it cannot be made.
QImage Rescaled(const QImage& bitmap, const QSize& sizOut, const KeyColour& key = {});

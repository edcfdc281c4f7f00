#pragma once
#include "pictures/PictureCoding.h"
#include <QByteArray>
#include <QRgb>
#include <cstdint>
#include <limits>
#include <vector>

// How a BMP's stored pixels become the screen's: colour indexes of 1, 4 and 8 bits through the
// colour table, pixels of 16, 24 and 32 bits through the bit masks of their channels. The BMP
// reader and the bitmaps of icons share it.
class DibPixels {
public:
    // The pixels of lBitCount bits a pixel that header (whose own bit count an icon may leave
    // out) and the colour table it points to in bytes make: null when the pixels are not of a
    // depth and compression the readers take, or the colour table is longer than 256 colours or
    // than the bytes hold. A table whose length the header leaves to the bit count holds only the
    // colours that fit before lTableLimit (past its start), where a BMP file may start its pixels.
    DibPixels(const QByteArray& bytes, const DibHeader& header, qint64 lBitCount,
              qint64 lTableLimit = std::numeric_limits<qint64>::max());

    bool IsNull() const { return m_nBits == 0; }
    // Colour indexes, whose exact colours a smaller copy picks rather than averages.
    bool IsIndexed() const { return m_nBits <= 8; }
    // Where the colour table ends (where it would start when there is none).
    qint64 TableEnd() const { return m_lTableEnd; }

    // The stored row of w pixels at lRowAt in bytes, which hold all of it (as non-premultiplied
    // ARGB).
    void Convert(const QByteArray& bytes, qint64 lRowAt, int w, QRgb* out) const;
    // w colour indexes of a byte each, as run-length codes give them.
    void ConvertIndexes(const std::uint8_t* indexes, int w, QRgb* out) const;

private:
    // A colour channel's bits in a pixel, scaled to the full range of 8 bits.
    struct Channel {
        std::uint32_t mask = 0;
        int shift = 0;
        std::uint32_t max = 0;          // the channel's largest value: mask >> shift
        std::vector<std::uint8_t> scale; // each value scaled, where there are few enough of them
        std::uint32_t absent = 0;       // the value when the pixel has no bits of it
        std::uint32_t Of(std::uint32_t pixel) const;
    };
    void SetChannel(int i, std::uint32_t mask, std::uint32_t absent);

    int m_nBits = 0;
    qint64 m_lTableEnd = 0;
    // Every index a byte can hold: those past the table are black.
    std::vector<QRgb> m_colours;
    Channel m_channels[4]; // red, green, blue, alpha
    // Blue, green and red a byte each, and alpha in the fourth or none: read byte by byte.
    bool m_bBytes = false;
};

#include "pictures/BmpReader.h"
#include "pictures/DibPixels.h"
#include "pictures/PictureCoding.h"
#include "pictures/PictureLimits.h"
#include "pictures/PictureScaler.h"
#include "platform/FileBytes.h"
#include <algorithm>
#include <vector>

namespace {

constexpr qsizetype kFileHeaderBytes = 14;

// Whether the bytes hold every uncompressed row the header declares, the last one's padding too.
bool HoldsStoredRows(const QByteArray& bytes, qint64 lPixelsAt, const DibHeader& header)
{
    return lPixelsAt <= bytes.size()
           && DibRowBytes(header.lWidth, header.lBitCount) * header.lHeight <= bytes.size() - lPixelsAt;
}

// Uncompressed rows, each read where it is stored, from the top row down.
bool HandOnStoredRows(const QByteArray& bytes, qint64 lPixelsAt, const DibHeader& header, const DibPixels& pixels,
                      PictureScaler& scaler)
{
    const int w = scaler.SourceSize().width(), h = scaler.SourceSize().height();
    const qint64 rowBytes = DibRowBytes(w, header.lBitCount);
    std::vector<QRgb> row(std::size_t(w), 0);
    for (int y = 0; y < h; ++y) {
        const qint64 stored = header.bTopDown ? y : h - 1 - y;
        pixels.Convert(bytes, lPixelsAt + stored * rowBytes, w, row.data());
        if (!scaler.TakeRow(y, row.data()))
            return false;
    }
    return true;
}

// The row a run-length BMP's codes are filling, and the rows they have finished. Codes fill
// rows from the bottom up; the pixels they leave out (after an end of row, under a delta, after
// the end of the bitmap) keep colour 0, and those a run or a row of literal pixels would put past
// a row's end are dropped. Each row is handed on once, when the codes leave it.
class RunLengthRows {
public:
    RunLengthRows(const DibPixels& pixels, PictureScaler& scaler)
        : m_pixels(pixels), m_scaler(scaler), m_nWidth(scaler.SourceSize().width()),
          m_nHeight(scaler.SourceSize().height()), m_indexes(std::size_t(m_nWidth), 0),
          m_row(std::size_t(m_nWidth), 0), m_blank(std::size_t(m_nWidth), 0)
    {
        m_pixels.ConvertIndexes(m_indexes.data(), m_nWidth, m_blank.data());
    }

    bool AllFinished() const { return m_nFinished == m_nHeight; }
    void MoveRight(qint64 n) { m_lX += n; }

    // The pixels of the current row from x on that lie within it: n of them, the i-th of
    // which is index(i); x moves on past all n.
    template <typename Index>
    void Put(qint64 n, Index index)
    {
        const qint64 from = m_lX, to = std::min<qint64>(m_lX + n, m_nWidth);
        for (qint64 x = from; x < to; ++x)
            m_indexes[std::size_t(x)] = index(x - from);
        if (from < to) {
            m_nDirtyFrom = std::min<int>(m_nDirtyFrom, int(from));
            m_nDirtyTo = std::max<int>(m_nDirtyTo, int(to));
        }
        m_lX += n;
    }

    // Hands on the current row and goes up to the next, at its start or at the same x.
    bool FinishRow(bool bToStart)
    {
        if (bToStart)
            m_lX = 0;
        const int y = m_nHeight - 1 - m_nFinished;
        const QRgb* source = m_blank.data();
        if (m_nDirtyFrom < m_nDirtyTo) {
            m_pixels.ConvertIndexes(m_indexes.data(), m_nWidth, m_row.data());
            source = m_row.data();
            std::fill(m_indexes.begin() + m_nDirtyFrom, m_indexes.begin() + m_nDirtyTo, 0);
            m_nDirtyFrom = m_nWidth;
            m_nDirtyTo = 0;
        }
        ++m_nFinished;
        return m_scaler.TakeRow(y, source);
    }

private:
    const DibPixels& m_pixels;
    PictureScaler& m_scaler;
    const int m_nWidth, m_nHeight;
    std::vector<std::uint8_t> m_indexes;
    std::vector<QRgb> m_row;
    std::vector<QRgb> m_blank; // a row of colour 0
    int m_nFinished = 0;
    qint64 m_lX = 0;
    // The part of m_indexes the codes have written since the last row was handed on.
    int m_nDirtyFrom = m_nWidth, m_nDirtyTo = 0;
};

// Run-length codes from lAt up to the end of the bitmap, or until they have left every row. The
// work is that of the pixels the codes write, at most 255 for two bytes, and of converting
// each declared row once, so it needs no budget of its own. Codes cut off before either end
// are refused.
bool HandOnRunLengthRows(const QByteArray& bytes, qint64 lAt, bool bFourBits, const DibPixels& pixels,
                         PictureScaler& scaler)
{
    RunLengthRows rows(pixels, scaler);
    const auto nibble = [bFourBits](std::uint32_t byte, qint64 i) {
        return bFourBits ? std::uint8_t((i & 1) ? byte & 0xF : byte >> 4) : std::uint8_t(byte);
    };
    while (!rows.AllFinished()) {
        if (lAt < 0 || bytes.size() - lAt < 2)
            return false;
        const qint64 count = ByteAt(bytes, lAt), code = ByteAt(bytes, lAt + 1);
        lAt += 2;
        if (count > 0) {
            rows.Put(count, [&](qint64 i) { return nibble(std::uint32_t(code), i); });
        } else if (code == 0) {
            if (!rows.FinishRow(true))
                return false;
        } else if (code == 1) {
            break;
        } else if (code == 2) {
            if (bytes.size() - lAt < 2)
                return false;
            const qint64 right = ByteAt(bytes, lAt), up = ByteAt(bytes, lAt + 1);
            lAt += 2;
            rows.MoveRight(right);
            for (qint64 i = 0; i < up && !rows.AllFinished(); ++i) {
                if (!rows.FinishRow(false))
                    return false;
            }
        } else {
            // code pixels given one by one, padded to a whole 16-bit word.
            const qint64 stored = bFourBits ? (code + 1) / 2 : code;
            if (bytes.size() - lAt < (stored + 1) / 2 * 2)
                return false;
            const qint64 literalAt = lAt;
            rows.Put(code, [&](qint64 i) { return nibble(ByteAt(bytes, literalAt + (bFourBits ? i / 2 : i)), i); });
            lAt += (stored + 1) / 2 * 2;
        }
    }
    while (!rows.AllFinished()) {
        if (!rows.FinishRow(true))
            return false;
    }
    return true;
}

DecodedPicture Decode(const QByteArray& bytes, const SizeAsked& sizAsked)
{
    if (bytes.size() < kFileHeaderBytes || !bytes.startsWith("BM"))
        return {};
    const std::optional<DibHeader> header = ReadDibHeader(bytes, kFileHeaderBytes);
    if (!header || !IsPictureSize(header->lWidth, header->lHeight))
        return {};
    const bool bRunLengths = header->lCompression == kDibRle8 || header->lCompression == kDibRle4;
    // Run-length codes go from the bottom row up; the format has no top-down form of them.
    if (bRunLengths && header->bTopDown)
        return {};
    // A colour table of the length its bit count allows may run past where the file says its
    // pixels start: writers that use fewer colours store fewer, so the table ends there. An offset
    // at or before the table's start tells nothing of its length.
    const qint64 offset = std::uint32_t(Int32LE(bytes, 10));
    const DibPixels pixels = offset > header->lColoursAt
                                 ? DibPixels(bytes, *header, header->lBitCount, offset)
                                 : DibPixels(bytes, *header, header->lBitCount);
    if (pixels.IsNull())
        return {};
    // An offset into the header or into a table whose length the header states cannot be where
    // the pixels are; they follow the table there.
    const qint64 pixelsAt = std::max(offset, pixels.TableEnd());
    if (!bRunLengths && !HoldsStoredRows(bytes, pixelsAt, *header))
        return {};
    DecodedPicture decoded;
    decoded.sizPixels = QSize(int(header->lWidth), int(header->lHeight));
    PictureScaler scaler(decoded.sizPixels, DecodedSize(decoded.sizPixels, sizAsked), sizAsked.Key());
    if (scaler.IsNull())
        return {};
    const bool bRead = bRunLengths
                           ? HandOnRunLengthRows(bytes, pixelsAt, header->lCompression == kDibRle4, pixels, scaler)
                           : HandOnStoredRows(bytes, pixelsAt, *header, pixels, scaler);
    if (!bRead)
        return {};
    decoded.hBitmap = scaler.Result();
    return decoded;
}

} // namespace

DecodedPicture DecodeBmp(const QByteArray& bytes, const SizeAsked& sizAsked)
{
    return RefusingErrors([&] { return Decode(bytes, sizAsked); });
}

/*
 * Sorts a bitmap's pixels once into a colour table or four channel scalings, then turns its stored
 * rows into ARGB from those alone. The constructor sets m_nBits only for a format it accepts, so
 * every early return before that leaves the object null. The row converters check neither that
 * state nor the length of what they read: callers test IsNull first and pass rows that are wholly
 * there.
 */
#include "pictures/DibPixels.h"
#include "platform/FileBytes.h"
#include <algorithm>

namespace {

// A mask of zero gives 0.
int LowestBit(std::uint32_t mask)
{
    int shift = 0;
    while (mask && !(mask & 1)) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

} // namespace

std::uint32_t DibPixels::Channel::Of(std::uint32_t pixel) const
{
    if (max == 0)
        return absent;
    const std::uint32_t value = (pixel & mask) >> shift;
    // The table is empty for channels wider than 16 bits, whose values are scaled here; the
    // product is taken in 64 bits because it can pass 32.
    return scale.empty() ? std::uint32_t(std::uint64_t(value) * 255 / max) : scale[value];
}

// Needs m_nBits set already. With 16-bit pixels and the mask 0x3E0, shift is 5 and max 31, so a
// stored 16 becomes 16 * 255 / 31 = 131.
void DibPixels::SetChannel(int i, std::uint32_t mask, std::uint32_t absent)
{
    // A mask reaching past the pixel's bits counts only within them.
    if (m_nBits < 32)
        mask &= (std::uint32_t(1) << m_nBits) - 1;
    Channel& channel = m_channels[i];
    channel.mask = mask;
    channel.shift = LowestBit(mask);
    channel.max = mask >> channel.shift;
    channel.absent = absent;
    // Each value scaled to the full range, rounded down (the largest is 255), so that a white of
    // five bits a channel stays white.
    if (channel.max > 0 && channel.max <= 0xFFFF) {
        channel.scale.resize(channel.max + 1);
        for (std::uint32_t v = 0; v <= channel.max; ++v)
            channel.scale[v] = std::uint8_t(v * 255 / channel.max);
    }
}

DibPixels::DibPixels(const QByteArray& bytes, const DibHeader& header, qint64 lBitCount, qint64 lTableLimit)
{
    // Set before any return, so that TableEnd holds for masked pixels too.
    m_lTableEnd = header.lColoursAt;
    const qint64 compression = header.lCompression;
    const bool bIndexed = (compression == kDibRgb && (lBitCount == 1 || lBitCount == 4 || lBitCount == 8))
                          || (compression == kDibRle8 && lBitCount == 8)
                          || (compression == kDibRle4 && lBitCount == 4);
    // Bit masks come with the headers of 40 bytes and more; the 64-byte header of the other
    // system gives those compressions other meanings.
    const bool bMasked = (lBitCount == 16 || lBitCount == 24 || lBitCount == 32)
                         && (compression == kDibRgb
                             || ((compression == kDibBitFields || compression == kDibAlphaBitFields)
                                 && header.lSize != 64));
    if (bIndexed) {
        // A table at 54 with four-byte colours and a limit of 454 has room for 100, so an 8-bit
        // picture that gives no count gets 100 colours, not 256. A count the header does give is
        // not cut to this.
        const qint64 fitting = (lTableLimit - header.lColoursAt) / header.lColourBytes;
        const qint64 colours = header.lColoursUsed ? header.lColoursUsed : std::min(qint64(1) << lBitCount, fitting);
        const qint64 tableEnd = header.lColoursAt + colours * header.lColourBytes;
        if (colours > 256 || tableEnd > bytes.size())
            return;
        // All 256 entries exist whatever the count, so an index of any byte needs no check when
        // rows are converted.
        m_colours.assign(256, qRgb(0, 0, 0));
        for (qint64 i = 0; i < colours; ++i) {
            const qint64 at = header.lColoursAt + i * header.lColourBytes;
            m_colours[std::size_t(i)] =
                qRgb(int(ByteAt(bytes, at + 2)), int(ByteAt(bytes, at + 1)), int(ByteAt(bytes, at)));
        }
        m_lTableEnd = tableEnd;
        m_nBits = int(lBitCount);
        return;
    }
    if (!bMasked)
        return;
    // Comes before the SetChannel calls, which cut each mask to this depth.
    m_nBits = int(lBitCount);
    // Without bit masks, five bits a channel in 16 and a byte a channel in 24 and 32, whose
    // fourth byte is alpha only where a header of 108 bytes or more says so with its alpha mask.
    std::uint32_t red = 0xFF0000, green = 0xFF00, blue = 0xFF;
    if (compression == kDibRgb && lBitCount == 16) {
        red = 0x7C00;
        green = 0x3E0;
        blue = 0x1F;
    } else if (compression != kDibRgb) {
        red = header.masks[0];
        green = header.masks[1];
        blue = header.masks[2];
    }
    SetChannel(0, red, 0);
    SetChannel(1, green, 0);
    SetChannel(2, blue, 0);
    // Without an alpha mask every pixel is opaque.
    SetChannel(3, header.masks[3], 255);
    // Compares the masks as SetChannel cut them: at 24 bits an alpha mask of 0xFF000000 has become
    // 0, so Convert does not look for a fourth byte there.
    m_bBytes = m_nBits >= 24 && m_channels[0].mask == 0xFF0000 && m_channels[1].mask == 0xFF00
               && m_channels[2].mask == 0xFF && (m_channels[3].mask == 0 || m_channels[3].mask == 0xFF000000);
}

void DibPixels::Convert(const QByteArray& bytes, qint64 lRowAt, int w, QRgb* out) const
{
    const auto* row = reinterpret_cast<const std::uint8_t*>(bytes.constData()) + lRowAt;
    switch (m_nBits) {
    case 1:
        // The leftmost pixel is the highest bit: x = 10 reads byte 1, shifted right by 5.
        for (int x = 0; x < w; ++x)
            out[x] = m_colours[(row[x >> 3] >> (7 - (x & 7))) & 1];
        return;
    case 4:
        // Even pixels are the high half of their byte, odd ones the low half.
        for (int x = 0; x < w; ++x)
            out[x] = m_colours[(row[x >> 1] >> ((x & 1) ? 0 : 4)) & 0xF];
        return;
    case 8:
        ConvertIndexes(row, w, out);
        return;
    default:
        break;
    }
    const int pixelBytes = m_nBits / 8;
    if (m_bBytes) {
        const bool bAlpha = m_channels[3].mask != 0;
        for (int x = 0; x < w; ++x, row += pixelBytes)
            out[x] = qRgba(row[2], row[1], row[0], bAlpha ? row[3] : 255);
        return;
    }
    // Put together from single bytes, lowest first, so the result depends on neither the machine's
    // byte order nor the row's alignment.
    for (int x = 0; x < w; ++x, row += pixelBytes) {
        std::uint32_t pixel = row[0] | std::uint32_t(row[1]) << 8;
        if (pixelBytes > 2)
            pixel |= std::uint32_t(row[2]) << 16;
        if (pixelBytes > 3)
            pixel |= std::uint32_t(row[3]) << 24;
        out[x] = qRgba(int(m_channels[0].Of(pixel)), int(m_channels[1].Of(pixel)), int(m_channels[2].Of(pixel)),
                       int(m_channels[3].Of(pixel)));
    }
}

// Needs an indexed object, as the colour table is empty for masked pixels.
void DibPixels::ConvertIndexes(const std::uint8_t* indexes, int w, QRgb* out) const
{
    for (int x = 0; x < w; ++x)
        out[x] = m_colours[indexes[x]];
}

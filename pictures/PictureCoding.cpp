/*
 * Reads sizes, offsets and pixel layout from the leading structures of JPEG, BMP and icon data
 * without decoding a pixel. Three independent walkers share no state: one steps through JPEG
 * segments, one fills a header record, one copies a table of entries. Lengths are checked before
 * the fields they cover are read, and a failed check gives an invalid size, no header or an empty
 * list.
 */
#include "pictures/PictureCoding.h"
#include "platform/FileBytes.h"
#include <algorithm>
#include <climits>
#include <cstdlib>

namespace {

constexpr std::uint32_t kSof0 = 0xC0, kSof15 = 0xCF, kDht = 0xC4, kJpg = 0xC8, kDac = 0xCC;
constexpr std::uint32_t kRst0 = 0xD0, kRst7 = 0xD7, kSos = 0xDA, kTem = 0x01;

bool IsFrameHeader(std::uint32_t marker)
{
    // Three codes inside the C0 to CF range carry tables or are reserved, so a range test alone
    // would read a size out of a Huffman table.
    return marker >= kSof0 && marker <= kSof15 && marker != kDht && marker != kJpg && marker != kDac;
}

} // namespace

QSize ReadJpegFrame(const QByteArray& bytes)
{
    if (bytes.size() < 4 || ByteAt(bytes, 0) != 0xFF || ByteAt(bytes, 1) != 0xD8)
        return {};
    qsizetype at = 2;
    // Marker segments, each with its length, up to the frame header; fill bytes between them.
    while (at + 4 <= bytes.size()) {
        if (ByteAt(bytes, at) != 0xFF) {
            ++at;
            continue;
        }
        const std::uint32_t marker = ByteAt(bytes, at + 1);
        // In a run of FF bytes the last one starts the marker, so this steps by one, not two.
        if (marker == 0xFF) {
            ++at;
            continue;
        }
        // These stand alone with no length after them; reading one would jump to an arbitrary
        // place.
        if (marker == kTem || (marker >= kRst0 && marker <= kRst7) || marker == 0x00) {
            at += 2;
            continue;
        }
        if (marker == kSos)
            return {};
        if (IsFrameHeader(marker)) {
            if (at + 9 > bytes.size())
                return {};
            // Height is stored before width: with the marker at 2, height is at 7 and width at 9.
            return QSize(int(UInt16BE(bytes, at + 7)), int(UInt16BE(bytes, at + 5)));
        }
        // The length counts its own two bytes but not the marker's, and even a length of 0 moves
        // the walk on.
        at += 2 + UInt16BE(bytes, at + 2);
    }
    return {};
}

std::optional<DibHeader> ReadDibHeader(const QByteArray& bytes, qsizetype at)
{
    if (at < 0 || bytes.size() - at < 4)
        return std::nullopt;
    DibHeader header;
    header.lSize = std::uint32_t(Int32LE(bytes, at));
    if (header.lSize != 12 && header.lSize != 40 && header.lSize != 64 && header.lSize != 108 && header.lSize != 124)
        return std::nullopt;
    if (bytes.size() - at < header.lSize)
        return std::nullopt;
    header.lColoursAt = at + header.lSize;
    if (header.lSize == 12) {
        header.lWidth = UInt16LE(bytes, at + 4);
        header.lHeight = UInt16LE(bytes, at + 6);
        header.lBitCount = UInt16LE(bytes, at + 10);
        header.lColourBytes = 3;
        return header;
    }
    // Widened to 64 bits first, so that the lowest 32-bit value still has an absolute value.
    const qint64 height = Int32LE(bytes, at + 8);
    header.lWidth = Int32LE(bytes, at + 4);
    header.lHeight = std::abs(height);
    header.bTopDown = height < 0;
    header.lBitCount = UInt16LE(bytes, at + 14);
    header.lCompression = std::uint32_t(Int32LE(bytes, at + 16));
    header.lColoursUsed = std::uint32_t(Int32LE(bytes, at + 32));
    // Only a 40-byte header is followed by its masks.
    qint64 masks = 0;
    if (header.lSize >= 108)
        masks = 4;
    else if (header.lSize == 40 && header.lCompression == kDibBitFields)
        masks = 3;
    else if (header.lSize == 40 && header.lCompression == kDibAlphaBitFields)
        masks = 4;
    const qint64 masksAt = at + 40;
    if (bytes.size() - masksAt < 4 * masks)
        return std::nullopt;
    for (qint64 i = 0; i < masks; ++i)
        header.masks[i] = std::uint32_t(Int32LE(bytes, masksAt + 4 * i));
    // With the header at 14 and three masks, colours start at 14 + 40 + 12 = 66; longer headers
    // hold their masks inside lSize.
    if (header.lSize == 40)
        header.lColoursAt += 4 * masks;
    return header;
}

// Rounds bits up to whole words: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 = 4 words, 16
// bytes.
qint64 DibRowBytes(qint64 lWidth, qint64 lBitCount) { return (lWidth * lBitCount + 31) / 32 * 4; }

std::vector<IconEntry> ReadIconDirectory(const QByteArray& bytes)
{
    constexpr qsizetype kDirectory = 6, kEntry = 16;
    if (bytes.size() < kDirectory || UInt16LE(bytes, 0) != 0 || (UInt16LE(bytes, 2) != 1 && UInt16LE(bytes, 2) != 2))
        return {};
    const qsizetype count = UInt16LE(bytes, 4);
    if (bytes.size() < kDirectory + kEntry * count)
        return {};
    std::vector<IconEntry> entries;
    entries.reserve(std::size_t(count));
    for (qsizetype i = 0; i < count; ++i) {
        const qsizetype at = kDirectory + kEntry * i;
        IconEntry entry;
        entry.sizListed = QSize(int(ByteAt(bytes, at)), int(ByteAt(bytes, at + 1)));
        entry.lBitCount = UInt16LE(bytes, at + 6);
        // Through unsigned, so that values from 2^31 up stay positive in the 64-bit fields.
        entry.lLength = std::uint32_t(Int32LE(bytes, at + 8));
        entry.lOffset = std::uint32_t(Int32LE(bytes, at + 12));
        entries.push_back(entry);
    }
    return entries;
}

/*
 * Walks the raw bytes of JPEG, GIF, BMP, PNG and icon files and reports sizes and byte counts
 * without decoding a pixel. The readers share no state. Those for JPEG, GIF, run-length codes and
 * PNG step an offset from one structure to the next, while the DIB and icon readers pick fields at
 * fixed places. Where the bytes run out, a walk ends with what it has counted so far or with an
 * empty result.
 */
#include "platform/PictureCoding.h"
#include "platform/FileBytes.h"
#include <algorithm>
#include <climits>
#include <cstdlib>

namespace {

constexpr std::uint32_t kSof0 = 0xC0, kSof15 = 0xCF, kDht = 0xC4, kJpg = 0xC8, kDac = 0xCC;
constexpr std::uint32_t kRst0 = 0xD0, kRst7 = 0xD7, kEoi = 0xD9, kSos = 0xDA, kTem = 0x01;

// Huffman tables, the reserved JPG marker and arithmetic conditioning have codes inside the SOF
// range but describe no frame.
bool IsFrameHeader(std::uint32_t marker)
{
    return marker >= kSof0 && marker <= kSof15 && marker != kDht && marker != kJpg && marker != kDac;
}

// Progressive frames: SOF2, SOF6, SOF10 and SOF14.
bool IsProgressive(std::uint32_t marker) { return (marker & 0x3) == 0x2 && IsFrameHeader(marker); }

// Rounds up, for a not negative and b positive: 17 by 8 gives 3.
qint64 CeilDiv(qint64 a, qint64 b) { return (a + b - 1) / b; }

// The coefficients a frame header's components take, each padded to whole 8 x 8 blocks of its
// own sampling.
void ReadFrame(const QByteArray& bytes, qsizetype at, qsizetype end, std::uint32_t marker, JpegCoding& coding)
{
    if (end - at < 6)
        return;
    // at stands on the sample precision; height, width and the component count follow, then three
    // bytes for each component.
    const qint64 height = UInt16BE(bytes, at + 1), width = UInt16BE(bytes, at + 3);
    const qint64 components = ByteAt(bytes, at + 5);
    if (end - at < 6 + 3 * components)
        return;
    // Starting at 1 keeps the divisions below from dividing by zero when the file gives sampling
    // factors of 0.
    qint64 maxH = 1, maxV = 1;
    for (qint64 c = 0; c < components; ++c) {
        const std::uint32_t hv = ByteAt(bytes, at + 6 + 3 * c + 1);
        maxH = std::max<qint64>(maxH, hv >> 4);
        maxV = std::max<qint64>(maxV, hv & 0xF);
    }
    qint64 samples = 0;
    for (qint64 c = 0; c < components; ++c) {
        const std::uint32_t hv = ByteAt(bytes, at + 6 + 3 * c + 1);
        const qint64 w = CeilDiv(width * std::max<qint64>(1, hv >> 4), maxH);
        const qint64 h = CeilDiv(height * std::max<qint64>(1, hv & 0xF), maxV);
        // A 100 x 50 frame sampled 2 x 2, 1 x 1, 1 x 1 has components of 100 x 50 and twice 50 x
        // 25, padded to 104 x 56 and 56 x 32: 5824 + 2 * 1792 = 9408 samples, or 18816 bytes of
        // coefficients.
        samples += CeilDiv(w, 8) * 8 * CeilDiv(h, 8) * 8;
    }
    coding.sizFrame = QSize(int(width), int(height));
    coding.bProgressive = IsProgressive(marker);
    coding.lCoefficientBytes = 2 * samples;
}

// The end of a scan's coded data from at: the next marker other than a restart; stuffed
// zero bytes and fill bytes belong to the data.
qsizetype ScanDataEnd(const QByteArray& bytes, qsizetype at)
{
    while (at + 1 < bytes.size()) {
        if (ByteAt(bytes, at) == 0xFF) {
            const std::uint32_t next = ByteAt(bytes, at + 1);
            if (next != 0x00 && next != 0xFF && (next < kRst0 || next > kRst7))
                return at;
        }
        // One byte at a time, even over fill: in FF FF D9 the second FF must still be seen as the
        // start of the marker.
        ++at;
    }
    return bytes.size();
}

} // namespace

JpegCoding ReadJpegCoding(const QByteArray& bytes)
{
    JpegCoding coding;
    if (bytes.size() < 4 || ByteAt(bytes, 0) != 0xFF || ByteAt(bytes, 1) != 0xD8)
        return coding;
    qsizetype at = 2;
    while (at + 1 < bytes.size()) {
        if (ByteAt(bytes, at) != 0xFF) {
            ++at;
            continue;
        }
        const std::uint32_t marker = ByteAt(bytes, at + 1);
        if (marker == 0xFF) {
            ++at;
            continue;
        }
        if (marker == kEoi)
            break;
        // These have no length field, so reading one would take the bytes after them for a segment
        // size.
        if (marker == kTem || (marker >= kRst0 && marker <= kRst7) || marker == 0x00) {
            at += 2;
            continue;
        }
        if (at + 4 > bytes.size())
            break;
        const qsizetype segment = at + 4;
        // The length counts its own two bytes but not the marker's: at 100, a length of 17 ends
        // the segment at 119. It is cut to the file's end.
        const qsizetype end = std::min<qsizetype>(bytes.size(), at + 2 + UInt16BE(bytes, at + 2));
        if (IsFrameHeader(marker) && !coding.sizFrame.isValid())
            ReadFrame(bytes, segment, end, marker, coding);
        if (marker == kSos) {
            // Counted from the scan's marker, so its header is included. at is left on the marker
            // that ended the data, for the next round to read.
            const qsizetype dataEnd = ScanDataEnd(bytes, end);
            ++coding.lScans;
            coding.lScanBytes += dataEnd - at;
            at = dataEnd;
            continue;
        }
        at = std::max(end, at + 2);
    }
    return coding;
}

qint64 GifFirstFrameBytes(const QByteArray& bytes)
{
    if (bytes.size() < 13 || !bytes.startsWith("GIF"))
        return 0;
    // The low three bits n of the flags give 2^(n+1) colours of three bytes, so n = 7 means 768
    // bytes; without the top bit there is no table.
    const auto colourTable = [&](qsizetype flagsAt) {
        const std::uint32_t flags = ByteAt(bytes, flagsAt);
        return (flags & 0x80) ? qsizetype(3) << ((flags & 0x7) + 1) : qsizetype(0);
    };
    // Sub-blocks from at up to their terminator; answers the data bytes and moves at past them.
    const auto subBlocks = [&](qsizetype& at) {
        qint64 data = 0;
        while (at < bytes.size()) {
            const qsizetype size = ByteAt(bytes, at);
            ++at;
            if (size == 0)
                break;
            // Only bytes the file really holds are counted, though at moves by the full size;
            // passing the end stops the loop.
            data += std::min<qsizetype>(size, bytes.size() - at);
            at += size;
        }
        return data;
    };
    // The signature and logical screen descriptor take 13 bytes, with the flags at 10; the global
    // colour table follows.
    qsizetype at = 13 + colourTable(10);
    while (at < bytes.size()) {
        const std::uint32_t introducer = ByteAt(bytes, at);
        if (introducer == 0x21) {
            // Skips the introducer and the label; the extension's sub-blocks are passed over and
            // their count dropped.
            at += 2;
            subBlocks(at);
        } else if (introducer == 0x2C) {
            if (at + 10 > bytes.size())
                return 0;
            // The image descriptor is ten bytes with its flags last, and a local colour table may
            // follow it.
            at += 10 + colourTable(at + 9) + 1; // and the LZW code size
            return subBlocks(at);
        } else {
            return 0;
        }
    }
    return 0;
}

std::optional<DibHeader> ReadDibHeader(const QByteArray& bytes, qsizetype at)
{
    if (at < 0 || bytes.size() - at < 16)
        return std::nullopt;
    DibHeader header;
    header.lSize = std::uint32_t(Int32LE(bytes, at));
    // This version has unsigned 16-bit sides and no compression or colour count, so those fields
    // keep their defaults.
    if (header.lSize == 12) {
        header.lWidth = UInt16LE(bytes, at + 4);
        header.lHeight = UInt16LE(bytes, at + 6);
        header.lBitCount = UInt16LE(bytes, at + 10);
        return header;
    }
    if (header.lSize != 40 && header.lSize != 64 && header.lSize != 108 && header.lSize != 124)
        return std::nullopt;
    // Reaches just to the end of the last field read, the colour count at 32.
    if (bytes.size() - at < 36)
        return std::nullopt;
    const qint64 height = Int32LE(bytes, at + 8);
    // Widened to 64 bits before abs, because -2147483648 has no positive counterpart in 32.
    header.lWidth = std::abs(qint64(Int32LE(bytes, at + 4)));
    header.lHeight = std::abs(height);
    header.bTopDown = height < 0;
    header.lBitCount = UInt16LE(bytes, at + 14);
    header.lCompression = std::uint32_t(Int32LE(bytes, at + 16));
    header.lColoursUsed = std::uint32_t(Int32LE(bytes, at + 32));
    return header;
}

// Ten pixels of 24 bits are 240 bits, which round up to 8 words, or 32 bytes.
qint64 DibRowBytes(qint64 lWidth, qint64 lBitCount) { return (lWidth * lBitCount + 31) / 32 * 4; }

// Reads two-byte codes: a count above zero is a run of that many pixels, and a zero count makes
// the second byte an escape. The walk is complete at the end code or once height rows have ended,
// and incomplete when the bytes run out first.
BmpRuns ReadBmpRuns(const QByteArray& bytes, qint64 at, qint64 height, bool bFourBits)
{
    BmpRuns runs;
    qint64 y = 0;
    while (y < height) {
        if (at + 2 > bytes.size())
            return runs;
        const qint64 count = ByteAt(bytes, at), code = ByteAt(bytes, at + 1);
        at += 2;
        if (count > 0) {
            runs.lCodedPixels += count;
            continue;
        }
        if (code == 0) {
            ++y;
        } else if (code == 1) {
            break;
        } else if (code == 2) {
            if (at + 2 > bytes.size())
                return runs;
            // A delta holds a move to the right and then one in rows; only the rows bear on where
            // the bitmap ends.
            y += ByteAt(bytes, at + 1);
            at += 2;
        } else {
            // code pixels given one by one, padded to a whole 16-bit word.
            const qint64 pixelBytes = bFourBits ? (code + 1) / 2 : code;
            // Five pixels of four bits take 3 bytes, padded to 4. They are counted only once the
            // file is known to hold them.
            at += (pixelBytes + 1) / 2 * 2;
            if (at > bytes.size())
                return runs;
            runs.lCodedPixels += code;
        }
    }
    runs.bComplete = true;
    return runs;
}

namespace {

// A chunk's type follows its four length bytes, so the caller must make sure of eight bytes from
// at.
bool IsChunk(const QByteArray& bytes, qsizetype at, const char* type)
{
    return std::equal(type, type + 4, bytes.constData() + at + 4);
}

// The samples a pixel of each PNG colour type has: grey, -, RGB, palette index, grey and alpha,
// -, RGB and alpha.
constexpr qint64 kPngSamples[] = {1, 0, 3, 1, 2, 0, 4};

} // namespace

PngCoding ReadPngCoding(const QByteArray& bytes)
{
    PngCoding coding;
    // The signature, the first chunk's length and type, and its 13 bytes of data.
    constexpr qsizetype kHeaderEnd = 8 + 8 + 13;
    if (bytes.size() < kHeaderEnd || !bytes.startsWith("\x89PNG\r\n\x1a\n") || !IsChunk(bytes, 8, "IHDR"))
        return coding;
    const qint64 width = UInt32BE(bytes, 16), height = UInt32BE(bytes, 20);
    coding.lBitDepth = ByteAt(bytes, 24);
    coding.lColourType = ByteAt(bytes, 25);
    const qint64 samples = coding.lColourType < 7 ? kPngSamples[coding.lColourType] : 0;
    // On return here sizImage is still invalid, which tells callers to disregard the depth and
    // colour type already set. Colour types 1 and 5 end here with their zero samples.
    if (width < 1 || height < 1 || width > INT_MAX || height > INT_MAX || samples == 0 || coding.lBitDepth < 1
        || coding.lBitDepth > 16)
        return coding;
    coding.sizImage = QSize(int(width), int(height));
    // A row of 100 RGB pixels at 8 bits takes 1 + 300 bytes; part bytes round up.
    coding.lRawBytes = height * (1 + (width * samples * coding.lBitDepth + 7) / 8);
    qsizetype at = 8;
    while (at + 8 <= bytes.size()) {
        const qint64 length = UInt32BE(bytes, at);
        if (IsChunk(bytes, at, "IDAT"))
            coding.lDataBytes += std::min<qint64>(length, bytes.size() - at - 8);
        else if (IsChunk(bytes, at, "IEND"))
            break;
        // Length, type and checksum make 12 bytes around the data.
        at += 12 + length;
    }
    return coding;
}

std::vector<IconEntry> ReadIconDirectory(const QByteArray& bytes)
{
    constexpr qsizetype kDirectory = 6, kEntry = 16;
    if (bytes.size() < kDirectory || UInt16LE(bytes, 0) != 0 || (UInt16LE(bytes, 2) != 1 && UInt16LE(bytes, 2) != 2))
        return {};
    const qsizetype count = UInt16LE(bytes, 4);
    if (bytes.size() < kDirectory + kEntry * count)
        return {};
    std::vector<IconEntry> entries;
    entries.reserve(count);
    for (qsizetype i = 0; i < count; ++i) {
        const qsizetype at = kDirectory + kEntry * i;
        // Passing through unsigned keeps offsets and lengths of 2^31 and more from turning
        // negative.
        const qint64 offset = std::uint32_t(Int32LE(bytes, at + 12));
        const qint64 length = std::uint32_t(Int32LE(bytes, at + 8));
        IconEntry entry;
        // A byte cannot hold 256, so the format writes that side as 0.
        entry.sizListed = QSize(ByteAt(bytes, at) ? int(ByteAt(bytes, at)) : 256,
                                ByteAt(bytes, at + 1) ? int(ByteAt(bytes, at + 1)) : 256);
        entry.lBitCount = UInt16LE(bytes, at + 6);
        // The offset is clamped first so that the room left for the length is never negative: in a
        // file of 1000 bytes, offset 900 and length 300 give 100 bytes.
        entry.at = qsizetype(std::min<qint64>(offset, bytes.size()));
        entry.lLength = qsizetype(std::min<qint64>(length, bytes.size() - entry.at));
        entries.push_back(entry);
    }
    return entries;
}

#include "pictures/PngReader.h"
#include "pictures/PictureLimits.h"
#include "pictures/PictureScaler.h"
#include "platform/FileBytes.h"
#include <spng.h>
#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace {

// What libspng may keep of the chunks it reads beside the image data. It only ever sees the
// palette and the transparency chunk (see ImageChunks), which it keeps in place, so this bounds
// nothing an honest file holds.
constexpr std::size_t kChunkLimit = 64 * 1024;

constexpr qsizetype kSignatureSize = 8;
// A chunk's length and type before its data, and its check sum after.
constexpr qsizetype kChunkHeadSize = 8;
constexpr qsizetype kChunkFrameSize = 12;

// The pixels an interlaced pass gives on each of its rows: the first column, and the step
// between its columns.
constexpr int kPassFirstColumn[7] = {0, 4, 0, 2, 0, 1, 0};
constexpr int kPassColumnStep[7] = {8, 8, 4, 4, 2, 2, 1};

// The chunks before the image data that the drawing needs: the critical ones (the header, the
// palette, and any libspng must refuse) and the transparency chunk. Text, compressed text,
// colour profiles and unknown chunks are left out of what libspng reads, so it never inflates
// or keeps them, whatever their size.
bool IsDrawn(const char* type)
{
    const bool bCritical = (std::uint8_t(type[0]) & 0x20) == 0;
    return bCritical || std::memcmp(type, "tRNS", 4) == 0;
}

// The file as libspng reads it: the signature, the chunks before the image data that are drawn,
// and everything from the first image data chunk on (of which libspng reads no more than the
// image data: the decode stops at the last row).
class ImageChunks {
public:
    explicit ImageChunks(const QByteArray& bytes) : m_bytes(bytes)
    {
        const qsizetype size = bytes.size();
        Keep(0, std::min(size, kSignatureSize));
        qsizetype pos = kSignatureSize;
        while (pos + kChunkHeadSize <= size) {
            const char* type = bytes.constData() + pos + 4;
            if (std::memcmp(type, "IDAT", 4) == 0)
                break;
            const qsizetype end = pos + kChunkFrameSize + qsizetype(UInt32BE(bytes, pos));
            if (IsDrawn(type))
                Keep(pos, std::min(end, size));
            pos = end;
        }
        if (pos < size)
            Keep(pos, size);
    }

    // libspng's reader: the next length bytes, or the end of the file.
    static int Read(spng_ctx*, void* user, void* dest, std::size_t length)
    {
        return static_cast<ImageChunks*>(user)->Next(static_cast<char*>(dest), length) ? 0 : SPNG_IO_EOF;
    }

private:
    void Keep(qsizetype from, qsizetype to)
    {
        if (!m_spans.empty() && m_spans.back().second == from)
            m_spans.back().second = to;
        else if (from < to)
            m_spans.emplace_back(from, to);
    }

    bool Next(char* dest, std::size_t length)
    {
        while (length > 0) {
            if (m_span >= m_spans.size())
                return false;
            const auto& [from, to] = m_spans[m_span];
            const std::size_t n = std::min(length, std::size_t(to - from - m_offset));
            std::memcpy(dest, m_bytes.constData() + from + m_offset, n);
            dest += n;
            length -= n;
            m_offset += qsizetype(n);
            if (from + m_offset == to) {
                ++m_span;
                m_offset = 0;
            }
        }
        return true;
    }

    const QByteArray& m_bytes;
    std::vector<std::pair<qsizetype, qsizetype>> m_spans;
    std::size_t m_span = 0;
    qsizetype m_offset = 0;
};

struct ContextFree {
    void operator()(spng_ctx* ctx) const { spng_ctx_free(ctx); }
};

// The pixels of a row that libspng wrote as grey and alpha byte pairs, made ARGB in place: from
// the right, so that no pair is overwritten before it is read.
void GreyToArgb(QRgb* row, int width, int xFirst, int xStep)
{
    const auto* pairs = reinterpret_cast<const unsigned char*>(row);
    for (int x = xFirst + (width - 1 - xFirst) / xStep * xStep; x >= xFirst; x -= xStep) {
        const int grey = pairs[2 * std::size_t(x)], alpha = pairs[2 * std::size_t(x) + 1];
        row[x] = qRgba(grey, grey, grey, alpha);
    }
}

DecodedPicture Decode(const QByteArray& bytes, const SizeAsked& sizAsked)
{
    DecodedPicture decoded;
    // The image data's check sum follows its last row, which is as far as the decode reads: it
    // would never be compared, so it is not worked out either.
    const std::unique_ptr<spng_ctx, ContextFree> ctx(spng_ctx_new(SPNG_CTX_IGNORE_ADLER32));
    if (!ctx)
        return decoded;
    ImageChunks chunks(bytes);
    spng_ihdr ihdr{};
    if (spng_set_png_stream(ctx.get(), &ImageChunks::Read, &chunks) != 0
        || spng_set_image_limits(ctx.get(), kMaxPictureSide, kMaxPictureSide) != 0
        || spng_set_chunk_limits(ctx.get(), kChunkLimit, kChunkLimit) != 0 || spng_get_ihdr(ctx.get(), &ihdr) != 0
        || !IsPictureSize(ihdr.width, ihdr.height))
        return decoded;
    decoded.sizPixels = QSize(int(ihdr.width), int(ihdr.height));
    // Grey of up to 8 bits comes as grey and alpha pairs, which libspng unpacks several times
    // faster than it makes RGBA of them. No gamma correction: the program has always drawn a
    // PNG's samples as they are.
    const bool bGreyPairs = ihdr.color_type == SPNG_COLOR_TYPE_GRAYSCALE && ihdr.bit_depth <= 8;
    // RGBA bytes go to the scaler as they are, read as ARGB with red and blue changed places,
    // which are changed back in the output; so is the key.
    const KeyColour& key = sizAsked.Key();
    PictureScaler scaler(decoded.sizPixels, DecodedSize(decoded.sizPixels, sizAsked),
                         key && !bGreyPairs ? KeyColour(qRgb(qBlue(*key), qGreen(*key), qRed(*key))) : key);
    if (scaler.IsNull())
        return decoded;
    const int format = bGreyPairs ? SPNG_FMT_GA8 : SPNG_FMT_RGBA8;
    if (spng_decode_image(ctx.get(), nullptr, 0, format, SPNG_DECODE_TRNS | SPNG_DECODE_PROGRESSIVE) != 0)
        return decoded;
    const int width = decoded.sizPixels.width();
    std::vector<QRgb> row(std::size_t(width), 0);
    const std::size_t rowBytes = row.size() * sizeof(QRgb);
    const bool bInterlaced = ihdr.interlace_method == SPNG_INTERLACE_ADAM7;
    spng_row_info info{};
    int status = 0;
    // Each row as it comes; an interlaced pass fills every few pixels of its rows, which libspng
    // puts at their places in the row. Nothing after the last row is read.
    while ((status = spng_get_row_info(ctx.get(), &info)) == 0) {
        const int ret = spng_decode_row(ctx.get(), row.data(), rowBytes);
        if (ret != 0 && ret != SPNG_EOI)
            return decoded;
        const int xFirst = bInterlaced ? kPassFirstColumn[info.pass] : 0;
        const int xStep = bInterlaced ? kPassColumnStep[info.pass] : 1;
        const int y = int(info.row_num);
        if (bGreyPairs)
            GreyToArgb(row.data(), width, xFirst, xStep);
        if (!scaler.TakeRow(y, row.data(), xFirst, xStep))
            return decoded;
    }
    if (status != SPNG_EOI)
        return decoded;
    decoded.hBitmap = bGreyPairs ? scaler.Result() : scaler.Result().rgbSwapped();
    return decoded;
}

} // namespace

DecodedPicture DecodePng(const QByteArray& bytes, const SizeAsked& sizAsked)
{
    return RefusingErrors([&] { return Decode(bytes, sizAsked); });
}

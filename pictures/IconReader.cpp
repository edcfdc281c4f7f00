#include "pictures/IconReader.h"
#include "pictures/DibPixels.h"
#include "pictures/PictureCoding.h"
#include "pictures/PictureLimits.h"
#include "pictures/PictureScaler.h"
#include "pictures/PngReader.h"
#include "platform/FileBytes.h"
#include <vector>

namespace {

constexpr qint64 kMaskBits = 1;

// Whether any pixel of a 32-bit bitmap's rows has an alpha other than 0. Bitmaps written before
// pixels had alpha leave that byte 0 and say what shows with their mask alone.
bool AnyAlpha(const QByteArray& picture, qint64 lRowsAt, qint64 lRowBytes, int w, int h)
{
    for (int r = 0; r < h; ++r) {
        for (int x = 0; x < w; ++x) {
            if (ByteAt(picture, lRowsAt + r * lRowBytes + 4 * x + 3) != 0)
                return true;
        }
    }
    return false;
}

// A bitmap in an icon: its header, its colour table, its rows from the bottom up, then a mask of
// a bit a pixel, set where the picture is transparent. Its size is the directory's, or the
// header's where the directory leaves it out (whose height counts the mask's rows too).
DecodedPicture DecodeBitmap(const QByteArray& picture, const IconEntry& entry, const SizeAsked& sizAsked)
{
    std::optional<DibHeader> header = ReadDibHeader(picture, 0);
    if (!header || header->lSize < 40 || header->bTopDown || header->lCompression != kDibRgb)
        return {};
    const qint64 bits = header->lBitCount ? header->lBitCount : entry.lBitCount;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)
        return {};
    const qint64 width = entry.sizListed.width() ? entry.sizListed.width() : header->lWidth;
    const qint64 height = entry.sizListed.height() ? entry.sizListed.height() : header->lHeight / 2;
    if (!IsPictureSize(width, height))
        return {};
    const int w = int(width), h = int(height);
    const qint64 rowBytes = DibRowBytes(w, bits), maskRowBytes = DibRowBytes(w, kMaskBits);
    header->masks[3] = 0;
    DibPixels pixels(picture, *header, bits);
    if (pixels.IsNull())
        return {};
    const qint64 rowsAt = pixels.TableEnd();
    if (rowBytes * h > picture.size() - rowsAt)
        return {};
    const qint64 maskAt = rowsAt + rowBytes * h;
    // A 32-bit bitmap any of whose pixels has alpha (its fourth byte, of which a 40-byte header
    // says nothing) shows by that alpha alone; others show by their mask. A bitmap may come with
    // no mask rows at all, but mask rows cut short are a damaged file.
    const bool bAlpha = bits == 32 && AnyAlpha(picture, rowsAt, rowBytes, w, h);
    if (bAlpha) {
        header->masks[3] = 0xFF000000;
        pixels = DibPixels(picture, *header, bits);
    }
    const bool bMask = !bAlpha && maskAt < picture.size();
    if (bMask && maskRowBytes * h > picture.size() - maskAt)
        return {};

    DecodedPicture decoded;
    decoded.sizPixels = QSize(w, h);
    PictureScaler scaler(decoded.sizPixels, DecodedSize(decoded.sizPixels, sizAsked), sizAsked.Key());
    if (scaler.IsNull())
        return {};
    std::vector<QRgb> row(std::size_t(w), 0);
    for (int y = 0; y < h; ++y) {
        const qint64 stored = h - 1 - y;
        pixels.Convert(picture, rowsAt + stored * rowBytes, w, row.data());
        const qint64 maskRowAt = maskAt + stored * maskRowBytes;
        for (int x = 0; bMask && x < w; ++x) {
            if ((ByteAt(picture, maskRowAt + (x >> 3)) >> (7 - (x & 7))) & 1)
                row[std::size_t(x)] &= RGB_MASK;
        }
        if (!scaler.TakeRow(y, row.data()))
            return {};
    }
    decoded.hBitmap = scaler.Result();
    return decoded;
}

DecodedPicture Decode(const QByteArray& bytes, const SizeAsked& sizAsked)
{
    const std::vector<IconEntry> entries = ReadIconDirectory(bytes);
    if (entries.empty())
        return {};
    for (const IconEntry& entry : entries) {
        if (entry.lOffset > bytes.size() || entry.lLength > bytes.size() - entry.lOffset)
            return {};
    }
    // The picture shown is the first the directory lists.
    const IconEntry& first = entries.front();
    const QByteArray picture = QByteArray::fromRawData(bytes.constData() + first.lOffset, qsizetype(first.lLength));
    if (picture.startsWith("\x89PNG\r\n\x1a\n"))
        return DecodePng(picture, sizAsked);
    return DecodeBitmap(picture, first, sizAsked);
}

} // namespace

DecodedPicture DecodeIcon(const QByteArray& bytes, const SizeAsked& sizAsked)
{
    return RefusingErrors([&] { return Decode(bytes, sizAsked); });
}

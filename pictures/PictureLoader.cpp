#include "pictures/PictureLoader.h"
#include "pictures/BmpReader.h"
#include "pictures/FirstDecode.h"
#include "pictures/GifReader.h"
#include "pictures/IconReader.h"
#include "pictures/JpegReader.h"
#include "pictures/PictureLimits.h"
#include "pictures/PngReader.h"
#include "platform/FileBytes.h"
#include <optional>
#include <utility>

namespace {

constexpr double kUnsetDpi = 96.0;

// The kind of picture the bytes hold, by their first bytes. Pictures placed on a label come
// as BMP, GIF or JPEG files, and only those are read by name. A picture recorded as JPEG went
// through a reader that also took PNG and icon files, so documents that hold those under that
// name keep them.
std::optional<PictureKind> KindOf(const QByteArray& bytes, PictureReader reader)
{
    if (bytes.startsWith("BM"))
        return PictureKind::Bmp;
    if (bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a"))
        return PictureKind::Gif;
    if (bytes.startsWith("\xff\xd8\xff"))
        return PictureKind::Jpeg;
    if (reader != PictureReader::AnyPhotograph)
        return std::nullopt;
    if (bytes.startsWith("\x89PNG\r\n\x1a\n"))
        return PictureKind::Png;
    if (bytes.startsWith(QByteArray("\0\0\1\0", 4)) || bytes.startsWith(QByteArray("\0\0\2\0", 4)))
        return PictureKind::Icon;
    return std::nullopt;
}

struct Resolution {
    std::optional<double> dpiX;
    std::optional<double> dpiY;
};

std::optional<double> PositiveOrUnset(double dpi)
{
    return dpi > 0 ? std::optional<double>(dpi) : std::nullopt;
}

// A BMP with an information header of 40 bytes or more holds pixels per metre at offsets 38
// and 42; the older 12-byte header holds none.
Resolution BmpResolution(const QByteArray& bytes)
{
    if (bytes.size() < 46 || !bytes.startsWith("BM") || Int32LE(bytes, 14) < 40)
        return {};
    return {PositiveOrUnset(Int32LE(bytes, 38) * 0.0254), PositiveOrUnset(Int32LE(bytes, 42) * 0.0254)};
}

// A JFIF segment right after the start of image: units 1 are dots per inch, 2 dots per
// centimetre, 0 only an aspect ratio.
Resolution JfifResolution(const QByteArray& bytes)
{
    if (bytes.size() < 18 || ByteAt(bytes, 0) != 0xFF || ByteAt(bytes, 1) != 0xD8 || ByteAt(bytes, 2) != 0xFF
        || ByteAt(bytes, 3) != 0xE0 || UInt16BE(bytes, 4) < 16 || bytes.mid(6, 5) != QByteArray("JFIF", 5))
        return {};
    const std::uint32_t units = ByteAt(bytes, 13);
    const double perInch = units == 1 ? 1.0 : units == 2 ? 2.54 : 0.0;
    return {PositiveOrUnset(UInt16BE(bytes, 14) * perInch), PositiveOrUnset(UInt16BE(bytes, 16) * perInch)};
}

} // namespace

DecodedPicture DecodePicture(const QByteArray& bytes, PictureKind kind, const SizeAsked& sizAsked)
{
    switch (kind) {
    case PictureKind::Bmp:
        return DecodeBmp(bytes, sizAsked);
    case PictureKind::Gif:
        return DecodeGif(bytes, sizAsked);
    case PictureKind::Jpeg:
        return DecodeJpeg(bytes, sizAsked);
    case PictureKind::Png:
        return DecodePng(bytes, sizAsked);
    case PictureKind::Icon:
        return DecodeIcon(bytes, sizAsked);
    }
    return {};
}

PicturePtr LoadPicture(const QByteArray& bytes, PictureReader reader, const QSize& sizDrawn, const KeyColour& key)
{
    const std::optional<PictureKind> kind = KindOf(bytes, reader);
    if (!kind)
        return nullptr;
    DecodedPicture decoded = DecodePicture(bytes, *kind, FirstDecodeSize(*kind, sizDrawn, key));
    if (decoded.hBitmap.isNull())
        return nullptr;
    const Resolution stored = reader == PictureReader::AnyPhotograph ? Resolution{}
                              : *kind == PictureKind::Bmp            ? BmpResolution(bytes)
                              : *kind == PictureKind::Jpeg           ? JfifResolution(bytes)
                                                                     : Resolution{};
    return Picture::AtResolution(bytes, *kind, decoded.sizPixels, stored.dpiX.value_or(kUnsetDpi),
                                 stored.dpiY.value_or(kUnsetDpi), std::move(decoded.hBitmap), key);
}

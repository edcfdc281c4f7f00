#include "platform/PictureLoader.h"
#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <optional>

namespace {

constexpr double kUnsetDpi = 96.0;

// Pictures placed on a label come as BMP, GIF or JPEG files; Qt's other readers stay out.
bool IsAcceptedFormat(const QByteArray& format)
{
    return format == "bmp" || format == "gif" || format == "jpeg";
}

std::uint32_t ByteAt(const QByteArray& bytes, qsizetype i) { return static_cast<std::uint8_t>(bytes[i]); }

std::int32_t Int32LE(const QByteArray& bytes, qsizetype i)
{
    return static_cast<std::int32_t>(ByteAt(bytes, i) | ByteAt(bytes, i + 1) << 8 | ByteAt(bytes, i + 2) << 16
                                     | ByteAt(bytes, i + 3) << 24);
}

std::uint32_t UInt16BE(const QByteArray& bytes, qsizetype i) { return ByteAt(bytes, i) << 8 | ByteAt(bytes, i + 1); }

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

QImage OnWhite(const QImage& image)
{
    if (!image.hasAlphaChannel())
        return image.convertToFormat(QImage::Format_RGB32);
    QImage opaque(image.size(), QImage::Format_RGB32);
    if (opaque.isNull())
        return {};
    opaque.fill(Qt::white);
    QPainter painter(&opaque);
    painter.drawImage(0, 0, image);
    return opaque;
}

struct Decoded {
    QImage bitmap;
    QByteArray format;
};

Decoded Decode(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    const QByteArray format = reader.format();
    if (!IsAcceptedFormat(format))
        return {};
    QImage image;
    if (!reader.read(&image) || image.isNull())
        return {};
    return {OnWhite(image), format};
}

} // namespace

QImage DecodePictureBitmap(const QByteArray& bytes)
{
    return Decode(bytes).bitmap;
}

PicturePtr LoadPicture(const QByteArray& bytes)
{
    Decoded decoded = Decode(bytes);
    if (decoded.bitmap.isNull())
        return nullptr;
    const Resolution stored = decoded.format == "bmp" ? BmpResolution(bytes)
                              : decoded.format == "jpeg" ? JfifResolution(bytes)
                                                         : Resolution{};
    return Picture::AtResolution(std::move(decoded.bitmap), stored.dpiX.value_or(kUnsetDpi),
                                 stored.dpiY.value_or(kUnsetDpi));
}

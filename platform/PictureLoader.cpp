#include "platform/PictureLoader.h"
#include "platform/FileBytes.h"
#include "platform/PictureLimits.h"
#include <QBuffer>
#include <QImageReader>
#include <optional>
#include <utility>

namespace {

constexpr double kUnsetDpi = 96.0;

// Qt's own guard against huge allocations, raised to what the largest picture needs.
constexpr int kAllocationLimitMb = int(kMaxPicturePixels * 4 / (1024 * 1024));

bool IsAcceptedFormat(const QByteArray& format, PictureReader reader)
{
    // Pictures placed on a label come as BMP, GIF or JPEG files, and only those are read by
    // name. A picture recorded as JPEG went through a reader that also took PNG, TIFF and
    // icon files, so documents that hold those under that name keep them.
    if (format == "bmp" || format == "gif" || format == "jpeg")
        return true;
    return reader == PictureReader::AnyPhotograph && (format == "png" || format == "tiff" || format == "ico");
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

// The picture with its transparent parts put on white, made opaque in place, so that a large
// picture is never held twice.
QImage OnWhite(QImage image)
{
    if (!image.hasAlphaChannel()) {
        image.convertTo(QImage::Format_RGB32);
        return image;
    }
    image.convertTo(QImage::Format_ARGB32);
    if (image.isNull())
        return {};
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int alpha = qAlpha(line[x]);
            const auto over = [alpha](int c) { return (c * alpha + 255 * (255 - alpha) + 127) / 255; };
            line[x] = qRgb(over(qRed(line[x])), over(qGreen(line[x])), over(qBlue(line[x])));
        }
    }
    image.reinterpretAsFormat(QImage::Format_RGB32);
    return image;
}

// A reader of a picture's bytes that has refused, before a pixel is allocated, any picture
// its reader does not take or that is past the limits of what its reader may decode.
class CheckedReader {
public:
    CheckedReader(const QByteArray& bytes, PictureReader pictureReader)
    {
        QImageReader::setAllocationLimit(kAllocationLimitMb);
        m_buffer.setData(bytes);
        m_buffer.open(QIODevice::ReadOnly);
        m_reader.setDevice(&m_buffer);
        m_reader.setDecideFormatFromContent(true);
        m_format = m_reader.format();
        m_bAccepted = IsAcceptedFormat(m_format, pictureReader) && HoldsWhatItDeclares(bytes, m_format, Declared());
    }

    bool Accepted() const { return m_bAccepted; }
    const QByteArray& Format() const { return m_format; }
    // Whether the reader decodes at a reduced scale, which keeps only the reduced pixels.
    bool Scales() const { return DecodesAtReducedScale(m_format); }
    QSize Declared() const { return m_reader.size(); }

    // The pixels on white; at sizScaled when the reader scales and that size is smaller.
    QImage Read(const QSize& sizScaled)
    {
        const QSize declared = Declared();
        if (Scales() && sizScaled.isValid() && declared.isValid()) {
            const QSize bounded = sizScaled.boundedTo(declared).expandedTo(QSize(1, 1));
            if (bounded != declared)
                m_reader.setScaledSize(bounded);
        }
        QImage image;
        if (!m_reader.read(&image) || image.isNull())
            return {};
        return OnWhite(std::move(image));
    }

private:
    QBuffer m_buffer;
    QImageReader m_reader;
    QByteArray m_format;
    bool m_bAccepted = false;
};

// A picture whose reader scales is checked at an eighth of its size: the whole of its coded
// data is still read, into an eighth of the pixels in each direction.
constexpr int kCheckScale = 8;

} // namespace

QImage DecodePictureBitmap(const QByteArray& bytes, PictureReader reader, const QSize& sizAtLeast)
{
    CheckedReader checked(bytes, reader);
    return checked.Accepted() ? checked.Read(sizAtLeast) : QImage();
}

PicturePtr LoadPicture(const QByteArray& bytes, PictureReader reader)
{
    CheckedReader checked(bytes, reader);
    if (!checked.Accepted())
        return nullptr;
    const QSize declared = checked.Declared();
    const bool bScales = checked.Scales() && declared.isValid();
    const QSize sizCheck((declared.width() + kCheckScale - 1) / kCheckScale,
                         (declared.height() + kCheckScale - 1) / kCheckScale);
    const QImage bitmap = checked.Read(bScales ? sizCheck : QSize());
    if (bitmap.isNull())
        return nullptr;
    const QSize sizPixels = bScales ? declared : bitmap.size();
    if (reader == PictureReader::AnyPhotograph)
        return Picture::AtResolution(bytes, reader, sizPixels, kUnsetDpi, kUnsetDpi);
    const Resolution stored = checked.Format() == "bmp"    ? BmpResolution(bytes)
                              : checked.Format() == "jpeg" ? JfifResolution(bytes)
                                                           : Resolution{};
    return Picture::AtResolution(bytes, reader, sizPixels, stored.dpiX.value_or(kUnsetDpi),
                                 stored.dpiY.value_or(kUnsetDpi));
}

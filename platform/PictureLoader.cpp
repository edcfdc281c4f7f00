#include "platform/PictureLoader.h"
#include "platform/FileBytes.h"
#include "platform/PictureCoding.h"
#include <QBuffer>
#include <QImageReader>
#include <algorithm>
#include <cstdlib>
#include <optional>

namespace {

constexpr double kUnsetDpi = 96.0;

// The most pixels a picture may declare: a 10000 x 10000 photograph fits with room to spare,
// and its decoded copy (four bytes a pixel) stays within half a gigabyte.
constexpr qint64 kMaxPixels = 128LL * 1024 * 1024;
// A picture whose reader decodes it whole, whatever size an output asks for (every reader but
// JPEG's and PNG's), may declare no more than this: its bitmap of four bytes a pixel stays within
// a quarter of a gigabyte, even for a file of a few kilobytes of dense codes.
constexpr qint64 kMaxWholePixels = 64LL * 1024 * 1024;
// Qt's own guard against huge allocations, raised to what kMaxPixels needs.
constexpr int kAllocationLimitMb = int(kMaxPixels * 4 / (1024 * 1024));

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

// A BMP must hold the pixels its header declares: an uncompressed one every row, padded to
// whole 32-bit words, from the offset its file header gives; a run-length coded one codes
// that reach the end of the bitmap and give at least one pixel. One that holds less was cut
// off or lies about its size. lCodingBytes is what codes its pixels: for a run-length coded
// one, its codes up to the end code.
bool BmpHoldsItsRows(const QByteArray& bytes, qint64& lCodingBytes)
{
    lCodingBytes = bytes.size();
    if (bytes.size() < 26 || !bytes.startsWith("BM"))
        return false;
    const qint64 offset = std::uint32_t(Int32LE(bytes, 10));
    const qint64 headerSize = std::uint32_t(Int32LE(bytes, 14));
    qint64 width, height, bitCount, compression = 0;
    if (headerSize == 12) {
        width = UInt16LE(bytes, 18);
        height = UInt16LE(bytes, 20);
        bitCount = UInt16LE(bytes, 24);
    } else {
        if (bytes.size() < 34)
            return false;
        width = std::abs(qint64(Int32LE(bytes, 18)));
        height = std::abs(qint64(Int32LE(bytes, 22)));
        bitCount = UInt16LE(bytes, 28);
        compression = std::uint32_t(Int32LE(bytes, 30));
    }
    // Past the limit it is refused whatever follows (which also keeps the sums below small).
    if (width * height > kMaxPixels)
        return false;
    const qint64 pixelsAt = std::max(offset, 14 + headerSize);
    constexpr qint64 kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3, kAlphaBitFields = 6;
    if (compression == kRle8 || compression == kRle4) {
        const BmpRuns runs = ReadBmpRuns(bytes, pixelsAt, height, compression == kRle4);
        lCodingBytes = runs.lCodeBytes;
        return runs.bComplete && runs.bCodesPixels;
    }
    if (compression != kRgb && compression != kBitFields && compression != kAlphaBitFields)
        return true;
    const qint64 rowBytes = (width * bitCount + 31) / 32 * 4;
    return pixelsAt + rowBytes * height <= bytes.size();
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

// The most pixels a byte that codes them can code, with room to spare over the densest its
// format's coder reaches. Every 8 x 8 block of a JPEG costs at least one bit of Huffman code (two
// in a sequential one); a GIF's LZW code of at least nine bits stands for at most 4096 pixels; a
// BMP's run of two bytes covers at most 255 pixels, and its end-of-row codes leave only what is
// left of a row out; deflate gives PNG at most 1032 bytes a byte, eight one-bit pixels each.
// More than that, and the bytes code only a small part of the bitmap a reader would allocate:
// they were cut off or lie about the size.
qint64 MaxPixelsPerByte(const QByteArray& format)
{
    if (format == "jpeg")
        return 1024;
    if (format == "gif" || format == "bmp")
        return 4096;
    return 16384;
}

// A JPEG of more than one scan (every progressive one) has its reader keep two bytes for every
// coefficient of every block until the last scan. Every block's DC value costs at least one
// bit of a scan, so a byte of scans codes at most eight blocks: 1024 bytes of coefficients.
constexpr qint64 kMaxCoefficientBytesPerByte = 1024;

// Every scan of a JPEG goes over every block of its components again. A photograph has a few,
// up to a few dozen, and pays for them with its data many times over; a file of hundreds of
// scans that code nothing costs seconds of work, growing with the square of its size. The
// scans may number no more than kMaxScans, and may visit blocks no more than
// kMaxBlockVisitsPerByte times for each byte they hold (a flat picture's first scan pays for
// eight blocks a byte, so even that may have dozens of scans).
constexpr qint64 kMaxScans = 100;
constexpr qint64 kMaxBlockVisitsPerByte = 256;
constexpr qint64 kCoefficientBytesPerBlock = 2 * 64;

// Whether the scans of a JPEG code no more than its frame claims, at a cost in proportion to
// their bytes.
bool JpegHoldsItsFrame(const QByteArray& bytes, qint64 pixels)
{
    const JpegCoding coding = ReadJpegCoding(bytes);
    const qint64 blocks = coding.lCoefficientBytes / kCoefficientBytesPerBlock;
    if (coding.lScans > kMaxScans || coding.lScans * blocks > kMaxBlockVisitsPerByte * coding.lScanBytes)
        return false;
    if (coding.bProgressive || coding.lScans > 1)
        return coding.lCoefficientBytes <= kMaxCoefficientBytesPerByte * coding.lScanBytes;
    return pixels <= MaxPixelsPerByte("jpeg") * coding.lScanBytes;
}

// A reader of a picture's bytes that has refused, before a pixel is allocated, any picture
// its reader does not take or whose declared size its bytes cannot fill.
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
        m_bAccepted = IsAcceptedFormat(m_format, pictureReader) && !DeclaresMoreThanItHolds(bytes);
    }

    bool Accepted() const { return m_bAccepted; }
    const QByteArray& Format() const { return m_format; }
    // Whether the reader decodes at a reduced scale, which keeps only the reduced pixels.
    bool Scales() const { return m_reader.supportsOption(QImageIOHandler::ScaledSize); }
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
        return OnWhite(image);
    }

private:
    bool DeclaresMoreThanItHolds(const QByteArray& bytes)
    {
        qint64 lCodingBytes = bytes.size();
        if (m_format == "bmp" && !BmpHoldsItsRows(bytes, lCodingBytes))
            return true;
        QSize declared = Declared();
        // Qt's GIF reader answers the first frame's size but makes a bitmap of the logical screen.
        if (m_format == "gif" && bytes.size() >= 10)
            declared = declared.expandedTo(QSize(int(UInt16LE(bytes, 6)), int(UInt16LE(bytes, 8))));
        if (!declared.isValid())
            return false;
        const qint64 pixels = qint64(declared.width()) * declared.height();
        if (pixels > (Scales() ? kMaxPixels : kMaxWholePixels))
            return true;
        if (m_format == "jpeg")
            return !JpegHoldsItsFrame(bytes, pixels);
        if (m_format == "gif")
            lCodingBytes = GifFirstFrameBytes(bytes);
        else if (m_format == "png")
            lCodingBytes = PngDataBytes(bytes);
        return pixels > MaxPixelsPerByte(m_format) * lCodingBytes;
    }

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

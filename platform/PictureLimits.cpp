#include "platform/PictureLimits.h"
#include "platform/FileBytes.h"
#include "platform/PictureCoding.h"
#include <algorithm>
#include <vector>

namespace {

// A picture its reader decodes whole may take no more than a quarter of a gigabyte in the
// pixels its reader makes and the screen bitmap of four bytes a pixel made from them together,
// even for a file of a few kilobytes of dense codes: 64 Mi pixels where the reader makes four
// bytes a pixel that become the screen bitmap in place, fewer where the reader's pixels are
// kept beside it while it is made.
constexpr qint64 kMaxWholeBytes = 256LL * 1024 * 1024;
constexpr qint64 kScreenBytesPerPixel = 4;

// Whether a reader that decodes whole may make w x h pixels, keeping lReaderBytesPerPixel of
// its own for each beside the screen bitmap.
bool FitsWholeDecode(qint64 w, qint64 h, qint64 lReaderBytesPerPixel)
{
    const qint64 maxPixels = kMaxWholeBytes / (kScreenBytesPerPixel + lReaderBytesPerPixel);
    return w <= maxPixels && h <= maxPixels && w * h <= maxPixels;
}

// The most pixels a byte that codes them can code, with room to spare over the densest its
// format's coder reaches. Every 8 x 8 block of a JPEG costs at least one bit of Huffman code (two
// in a sequential one); a GIF's LZW code of at least nine bits stands for at most 4096 pixels.
// More than that, and the bytes code only a small part of the bitmap a reader would allocate:
// they were cut off or lie about the size.
constexpr qint64 kMaxJpegPixelsPerByte = 1024;
constexpr qint64 kMaxGifPixelsPerByte = 4096;
// A reader whose file's structure is not walked here (TIFF's, where Qt has one) gets the whole
// file counted as its codes, at twice eight one-bit pixels for each of deflate's 1032 bytes a
// byte, and is taken to keep the most Qt's readers keep, eight bytes a pixel.
constexpr qint64 kMaxOtherPixelsPerByte = 16384;
constexpr qint64 kMostReaderBytesPerPixel = 8;

// Deflate codes at most 258 bytes in two bits (a match whose length and distance codes are
// one bit each), so a byte of a PNG's image data inflates to no more than 1032 bytes of rows.
constexpr qint64 kMaxInflation = 1032;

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
    return pixels <= kMaxJpegPixelsPerByte * coding.lScanBytes;
}

constexpr qint64 kBmpFileHeaderBytes = 14;

// Qt's BMP reader makes a byte a pixel of up to eight bits, kept beside the screen bitmap made
// from it, and four bytes of more, which become the screen bitmap in place.
qint64 BmpReaderBytesPerPixel(const DibHeader& header) { return header.lBitCount <= 8 ? 1 : 0; }

// A BMP must hold the pixels its header declares, counted by the number of its rows whichever
// way they run: an uncompressed one every row, padded to whole 32-bit words, from the offset
// its file header gives; a run-length coded one codes that give every pixel, runs and pixels
// given one by one, up to its end code. One that holds less was cut off, lies about its size or
// leaves pixels out with its ends of rows and deltas. Run-length codes are stored from the
// bottom row up only: one that says its rows run from the top is no valid BMP.
bool BmpHoldsItsPixels(const QByteArray& bytes)
{
    const std::optional<DibHeader> header = ReadDibHeader(bytes, kBmpFileHeaderBytes);
    if (!header || !FitsWholeDecode(header->lWidth, header->lHeight, BmpReaderBytesPerPixel(*header)))
        return false;
    const qint64 pixelsAt = std::max<qint64>(std::uint32_t(Int32LE(bytes, 10)), kBmpFileHeaderBytes + header->lSize);
    constexpr qint64 kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3, kAlphaBitFields = 6;
    switch (header->lCompression) {
    case kRle8:
    case kRle4: {
        if (header->bTopDown)
            return false;
        const BmpRuns runs = ReadBmpRuns(bytes, pixelsAt, header->lHeight, header->lCompression == kRle4);
        return runs.bComplete && runs.lCodedPixels >= header->lWidth * header->lHeight;
    }
    case kRgb:
    case kBitFields:
    case kAlphaBitFields:
        return pixelsAt + DibRowBytes(header->lWidth, header->lBitCount) * header->lHeight <= bytes.size();
    default:
        return false;
    }
}

// Qt's PNG reader makes eight bytes a pixel of sixteen bits a sample (two for grey), a byte a
// pixel of grey and palette pictures of up to eight bits, each kept beside the screen bitmap
// made from them, and four bytes a pixel of the rest, which become the screen bitmap in place.
qint64 PngReaderBytesPerPixel(const PngCoding& coding)
{
    const bool bGreyOrPalette = coding.lColourType == 0 || coding.lColourType == 3;
    if (coding.lBitDepth > 8)
        return coding.lColourType == 0 ? 2 : 8;
    return bGreyOrPalette ? 1 : 0;
}

// A PNG's image data must inflate to all its rows.
bool PngHoldsItsPixels(const QByteArray& bytes)
{
    const PngCoding coding = ReadPngCoding(bytes);
    return coding.sizImage.isValid()
           && FitsWholeDecode(coding.sizImage.width(), coding.sizImage.height(), PngReaderBytesPerPixel(coding))
           && coding.lRawBytes <= kMaxInflation * coding.lDataBytes;
}

// A bitmap in an icon: its header, its colours where it has up to eight bits a pixel, its rows
// from the bottom up, then a mask of a bit a pixel. The reader takes its size from the directory,
// or from the header (whose height counts the mask's rows too) where the directory gives none:
// the larger of the two counts here, and the file must hold every row of both. The reader makes
// the bitmap again when it applies the mask, four more bytes a pixel.
bool IconBitmapHoldsItsPixels(const QByteArray& bytes, const IconEntry& entry)
{
    constexpr qint64 kMaskBits = 1;
    const std::optional<DibHeader> header = ReadDibHeader(bytes, 0);
    if (!header || header->lSize < 40 || header->bTopDown)
        return false;
    const qint64 bitCount = header->lBitCount ? header->lBitCount : entry.lBitCount;
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 && bitCount != 32)
        return false;
    const qint64 width = std::max<qint64>(entry.sizListed.width(), header->lWidth);
    const qint64 height = std::max<qint64>(entry.sizListed.height(), header->lHeight / 2);
    if (!FitsWholeDecode(width, height, kScreenBytesPerPixel))
        return false;
    const qint64 colours = bitCount > 8 ? 0 : header->lColoursUsed ? header->lColoursUsed : 1 << bitCount;
    return colours <= 256
           && header->lSize + 4 * colours + height * (DibRowBytes(width, bitCount) + DibRowBytes(width, kMaskBits))
                  <= bytes.size();
}

bool IsPng(const QByteArray& bytes) { return bytes.startsWith("\x89PNG\r\n\x1a\n"); }

// An icon is judged by every picture it holds, a PNG by the rules of PNG and a bitmap by those
// of its kind. Its pictures are stored apart: together they may hold no more bytes than the file.
bool IconHoldsItsPictures(const QByteArray& bytes)
{
    const std::vector<IconEntry> entries = ReadIconDirectory(bytes);
    qint64 held = 0;
    for (const IconEntry& entry : entries)
        held += entry.lLength;
    if (entries.empty() || held > bytes.size())
        return false;
    return std::all_of(entries.begin(), entries.end(), [&bytes](const IconEntry& entry) {
        const QByteArray picture = bytes.mid(entry.at, entry.lLength);
        return IsPng(picture) ? PngHoldsItsPixels(picture) : IconBitmapHoldsItsPixels(picture, entry);
    });
}

// Qt's GIF reader answers the first frame's size but makes a bitmap of the logical screen, four
// bytes a pixel that become the screen bitmap in place; only its first frame is decoded.
bool GifHoldsItsPixels(const QByteArray& bytes, const QSize& sizDeclared)
{
    if (bytes.size() < 10)
        return false;
    const QSize screen = sizDeclared.expandedTo(QSize(int(UInt16LE(bytes, 6)), int(UInt16LE(bytes, 8))));
    return FitsWholeDecode(screen.width(), screen.height(), 0)
           && qint64(screen.width()) * screen.height() <= kMaxGifPixelsPerByte * GifFirstFrameBytes(bytes);
}

} // namespace

bool DecodesAtReducedScale(const QByteArray& format) { return format == "jpeg"; }

bool HoldsWhatItDeclares(const QByteArray& bytes, const QByteArray& format, const QSize& sizDeclared)
{
    // These readers' sizes are read from the file here, whatever Qt's reader answers.
    if (format == "bmp")
        return BmpHoldsItsPixels(bytes);
    if (format == "png")
        return PngHoldsItsPixels(bytes);
    if (format == "ico")
        return IconHoldsItsPictures(bytes);
    if (!sizDeclared.isValid())
        return false;
    const qint64 pixels = qint64(sizDeclared.width()) * sizDeclared.height();
    if (format == "jpeg")
        return pixels <= kMaxPicturePixels && JpegHoldsItsFrame(bytes, pixels);
    if (format == "gif")
        return GifHoldsItsPixels(bytes, sizDeclared);
    return FitsWholeDecode(sizDeclared.width(), sizDeclared.height(), kMostReaderBytesPerPixel)
           && pixels <= kMaxOtherPixelsPerByte * bytes.size();
}

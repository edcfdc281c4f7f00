/*
 * Turns a bitmap into the bytes of a picture file in memory. EncodePicture opens a buffer over the
 * caller's array and chooses by format: JPEG and BMP go to Qt's writer with the resolution set on
 * the image, while GIF is reduced to indexed colours and fed row by row to giflib, which writes
 * into the same buffer through a callback. The JPEG and GIF size limits are tested before an
 * encoder starts.
 */
#include "pictures/PictureWriter.h"
#include "pictures/IndexedColours.h"
#include <QBuffer>
#include <QImageWriter>
#include <QList>
#include <gif_lib.h>
#include <cmath>

namespace {

// libjpeg's own limit, a little under the 65535 that the format's 16-bit fields could hold.
constexpr int kMaxJpegSide = 65500;
// GIF stores width and height in 16 bits.
constexpr int kMaxGifSide = 65535;

bool WriteWithQt(const QImage& bitmap, QIODevice& device, const char* format, int quality, double dpiX, double dpiY)
{
    QImage image = bitmap;
    // Dots per inch become whole dots per metre: 96 / 0.0254 is about 3779.53 and is stored as
    // 3780.
    image.setDotsPerMeterX(static_cast<int>(std::lround(dpiX / 0.0254)));
    image.setDotsPerMeterY(static_cast<int>(std::lround(dpiY / 0.0254)));
    QImageWriter writer(&device, format);
    writer.setQuality(quality);
    return writer.write(image);
}

int WriteToDevice(GifFileType* gif, const GifByteType* data, int length)
{
    auto* device = static_cast<QIODevice*>(gif->UserData);
    // A count other than length, such as the device's -1, makes giflib report a write error.
    return static_cast<int>(device->write(reinterpret_cast<const char*>(data), length));
}

// The screen, one image and its rows; false at the first step giflib refuses.
bool PutGif(GifFileType* gif, QImage& indexed, const ColorMapObject* palette)
{
    if (EGifPutScreenDesc(gif, indexed.width(), indexed.height(), palette->BitsPerPixel, 0, palette) == GIF_ERROR
        || EGifPutImageDesc(gif, 0, 0, indexed.width(), indexed.height(), false, nullptr) == GIF_ERROR)
        return false;
    // Rows go one by one because QImage pads each to a multiple of four bytes: of a 5-pixel row's
    // 8 bytes, 5 are pixels.
    for (int y = 0; y < indexed.height(); ++y) {
        if (EGifPutLine(gif, indexed.scanLine(y), indexed.width()) == GIF_ERROR)
            return false;
    }
    return true;
}

PictureWriteResult WriteGif(const QImage& bitmap, QIODevice& device)
{
    if (bitmap.width() > kMaxGifSide || bitmap.height() > kMaxGifSide)
        return PictureWriteResult::TooLarge;
    QImage indexed = ToIndexedColours(bitmap);
    if (indexed.isNull())
        return PictureWriteResult::OutOfMemory;
    const QList<QRgb> table = indexed.colorTable();
    // giflib takes only power-of-two palettes: 5 colours give 3 bits and so 8 entries, the last
    // three filled with black.
    ColorMapObject* palette = GifMakeMapObject(1 << GifBitSize(static_cast<int>(table.size())), nullptr);
    if (palette == nullptr)
        return PictureWriteResult::OutOfMemory;
    for (int i = 0; i < palette->ColorCount; ++i) {
        const QRgb c = i < table.size() ? table[i] : qRgb(0, 0, 0);
        palette->Colors[i] = {static_cast<GifByteType>(qRed(c)), static_cast<GifByteType>(qGreen(c)),
                              static_cast<GifByteType>(qBlue(c))};
    }
    int error = 0;
    GifFileType* gif = EGifOpen(&device, WriteToDevice, &error);
    if (gif == nullptr) {
        GifFreeMapObject(palette);
        return PictureWriteResult::OutOfMemory;
    }
    const bool put = PutGif(gif, indexed, palette);
    // Closed even when PutGif failed, since this frees gif. It also writes the file's trailer, so
    // its own result counts too. giflib worked from its own copy of the palette, which is why ours
    // is freed here.
    const bool closed = EGifCloseFile(gif, &error) == GIF_OK;
    GifFreeMapObject(palette);
    return put && closed ? PictureWriteResult::Written : PictureWriteResult::EncoderFailed;
}

} // namespace

PictureWriteResult EncodePicture(const QImage& bitmap, PictureFileFormat format, int quality, double dpiX,
                                 double dpiY, QByteArray& byData)
{
    byData.clear();
    QBuffer buffer(&byData);
    buffer.open(QIODevice::WriteOnly);
    switch (format) {
    case PictureFileFormat::Jpeg:
        if (bitmap.width() > kMaxJpegSide || bitmap.height() > kMaxJpegSide)
            return PictureWriteResult::TooLarge;
        return WriteWithQt(bitmap, buffer, "jpeg", quality, dpiX, dpiY) ? PictureWriteResult::Written
                                                                         : PictureWriteResult::EncoderFailed;
    case PictureFileFormat::Bmp:
        return WriteWithQt(bitmap, buffer, "bmp", quality, dpiX, dpiY) ? PictureWriteResult::Written
                                                                        : PictureWriteResult::EncoderFailed;
    case PictureFileFormat::Gif:
        return WriteGif(bitmap, buffer);
    }
    return PictureWriteResult::EncoderFailed;
}

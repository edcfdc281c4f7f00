/*
 * Saves an image as JPEG, GIF or BMP and answers a status code, with a system error number in lErr
 * when that code is psWin32Error. The public functions choose format and quality, and SavePicture
 * does the work. Output goes through QSaveFile, so an existing target is replaced only when commit
 * succeeds.
 */
#include "docmodel/PictureExport.h"
#include "platform/PictureWriter.h"
#include <QSaveFile>
#include <algorithm>
#include <cerrno>
#include <cmath>

namespace {

std::int32_t LastSystemError()
{
    // A failure need not leave a number in errno; EIO then keeps lErr from being 0 beside an error
    // status.
    return errno != 0 ? errno : EIO;
}

std::int32_t SavePicture(const QImage& hBitmap, const QString& strFilename, PictureFileFormat format, int quality,
                         float sngDpiX, float sngDpiY, std::int32_t& lErr)
{
    lErr = 0;
    if (hBitmap.isNull())
        return psNoBitmap;
    if (!(std::isfinite(sngDpiX) && sngDpiX > 0 && std::isfinite(sngDpiY) && sngDpiY > 0))
        return psInvalidParameter;
    QSaveFile file(strFilename);
    // Cleared so that a number left by some earlier call is not reported as this failure.
    errno = 0;
    if (!file.open(QIODevice::WriteOnly)) {
        lErr = LastSystemError();
        return psWin32Error;
    }
    switch (WritePicture(hBitmap, file, format, quality, sngDpiX, sngDpiY)) {
    case PictureWriteResult::Written:
        break;
    case PictureWriteResult::TooLarge:
        // Returning without commit makes QSaveFile drop what was written so far.
        return psValueOverflow;
    case PictureWriteResult::OutOfMemory:
        return psOutOfMemory;
    case PictureWriteResult::DeviceFailed:
        lErr = LastSystemError();
        return psWin32Error;
    case PictureWriteResult::EncoderFailed:
        return psGenericError;
    }
    if (!file.commit()) {
        lErr = LastSystemError();
        return psWin32Error;
    }
    return psOk;
}

} // namespace

std::int32_t SaveAsJPEG(const QImage& hBitmap, const QString& strFilename, std::uint8_t byQuality, float sngDpiX,
                        float sngDpiY, std::int32_t& lErr)
{
    // Quality above 100 is lowered to 100, so 250 saves as 100.
    return SavePicture(hBitmap, strFilename, PictureFileFormat::Jpeg, std::min<int>(byQuality, 100), sngDpiX,
                       sngDpiY, lErr);
}

std::int32_t SaveAsGIF(const QImage& hBitmap, const QString& strFilename, float sngDpiX, float sngDpiY,
                       std::int32_t& lErr)
{
    return SavePicture(hBitmap, strFilename, PictureFileFormat::Gif, 0, sngDpiX, sngDpiY, lErr);
}

std::int32_t SaveAsBMP(const QImage& hBitmap, const QString& strFilename, float sngDpiX, float sngDpiY,
                       std::int32_t& lErr)
{
    return SavePicture(hBitmap, strFilename, PictureFileFormat::Bmp, 0, sngDpiX, sngDpiY, lErr);
}

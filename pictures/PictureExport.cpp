/*
 * Encodes a bitmap as JPEG, GIF or BMP wholly in memory and only then writes the file, so refused
 * input or a failed encode never reaches the disk. The three public savers differ just in the
 * format and quality they hand to one shared routine.
 */
#include "pictures/PictureExport.h"
#include "pictures/PictureWriter.h"
#include "platform/FileReplace.h"
#include <algorithm>
#include <cmath>

namespace {

std::int32_t SavePicture(const QImage& hBitmap, const QString& strFilename, PictureFileFormat format, int quality,
                         float sngDpiX, float sngDpiY, std::int32_t& lErr)
{
    lErr = 0;
    if (hBitmap.isNull())
        return psNoBitmap;
    // The finite test is what stops infinity, which would pass the comparison with 0; NaN fails
    // either way.
    if (!(std::isfinite(sngDpiX) && sngDpiX > 0 && std::isfinite(sngDpiY) && sngDpiY > 0))
        return psInvalidParameter;
    QByteArray byData;
    // Every result but Written returns here, with lErr still 0.
    switch (EncodePicture(hBitmap, format, quality, sngDpiX, sngDpiY, byData)) {
    case PictureWriteResult::Written:
        break;
    case PictureWriteResult::TooLarge:
        return psValueOverflow;
    case PictureWriteResult::OutOfMemory:
        return psOutOfMemory;
    case PictureWriteResult::EncoderFailed:
        return psGenericError;
    }
    lErr = WriteFileReplacing(strFilename, byData);
    return lErr == 0 ? psOk : psWin32Error;
}

} // namespace

std::int32_t SaveAsJPEG(const QImage& hBitmap, const QString& strFilename, std::uint8_t byQuality, float sngDpiX,
                        float sngDpiY, std::int32_t& lErr)
{
    // The explicit int lets the byte and the literal be compared as one type: 255 becomes 100, 0
    // stays 0.
    return SavePicture(hBitmap, strFilename, PictureFileFormat::Jpeg, std::min<int>(byQuality, 100), sngDpiX,
                       sngDpiY, lErr);
}

std::int32_t SaveAsGIF(const QImage& hBitmap, const QString& strFilename, float sngDpiX, float sngDpiY,
                       std::int32_t& lErr)
{
    // This saver takes no quality, so 0 merely fills the parameter.
    return SavePicture(hBitmap, strFilename, PictureFileFormat::Gif, 0, sngDpiX, sngDpiY, lErr);
}

std::int32_t SaveAsBMP(const QImage& hBitmap, const QString& strFilename, float sngDpiX, float sngDpiY,
                       std::int32_t& lErr)
{
    return SavePicture(hBitmap, strFilename, PictureFileFormat::Bmp, 0, sngDpiX, sngDpiY, lErr);
}

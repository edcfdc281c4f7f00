#pragma once
#include <QImage>
#include <QString>
#include <cstdint>

// Writing a bitmap into a picture file with the resolution stored in it. The new file is
// written beside the target and replaces it only when complete, so a failed save leaves an
// earlier file of that name as it was.

// The status of a save. Callers show their own messages for psOutOfMemory and for
// psWin32Error (with the system text for lErr), and the number for any other failure.
enum PictureExportStatus : std::int32_t {
    psOk = 0,
    psGenericError = 1,
    psInvalidParameter = 2, // a resolution that is not a positive number
    psOutOfMemory = 3,
    psWin32Error = 7,       // the file could not be created or written; lErr holds errno
    psValueOverflow = 11,   // the format cannot hold a picture of this size
    psNoBitmap = 13,        // nothing to save; nothing was done
};

// lErr is set to 0 first and to the system's error number when a file operation fails.
// A quality above 100 counts as 100.
std::int32_t SaveAsJPEG(const QImage& hBitmap, const QString& strFilename, std::uint8_t byQuality, float sngDpiX,
                        float sngDpiY, std::int32_t& lErr);
std::int32_t SaveAsGIF(const QImage& hBitmap, const QString& strFilename, float sngDpiX, float sngDpiY,
                       std::int32_t& lErr);
std::int32_t SaveAsBMP(const QImage& hBitmap, const QString& strFilename, float sngDpiX, float sngDpiY,
                       std::int32_t& lErr);

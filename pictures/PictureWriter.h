#pragma once
#include <QByteArray>
#include <QImage>

// The picture encoders: JPEG and BMP through Qt's writers, GIF through giflib (Qt
// reads GIF but cannot write it). The resolution goes where the format has a field for it:
// the JFIF density of a JPEG, the pixels per metre of a BMP; GIF has none.

enum class PictureFileFormat { Jpeg, Bmp, Gif };

enum class PictureWriteResult {
    Written,
    TooLarge,      // the format cannot hold a picture of this size
    OutOfMemory,   // a converted copy of the bitmap could not be made
    EncoderFailed, // anything else
};

// The bytes of the picture file, into byData. quality (0 to 100) is read for JPEG only; dpiX
// and dpiY must be positive.
PictureWriteResult EncodePicture(const QImage& bitmap, PictureFileFormat format, int quality, double dpiX,
                                 double dpiY, QByteArray& byData);

#pragma once
#include "platform/Picture.h"
#include <QByteArray>
#include <QImage>

// The platform's picture loader. The bytes of a picture file are recognised by what they
// hold, never by a file name or a stored format, and become a screen-compatible bitmap
// (RGB32) with any transparent parts put on white. Formats the reader does not take, damaged
// bytes, pictures that declare more pixels than their bytes hold (a BMP cut short) and pictures of more than 128 Mi pixels give a null image or no picture before their
// pixels are allocated; nothing is raised.

// Which files a reader takes.
enum class PictureReader {
    BmpGifJpeg,    // BMP, GIF and JPEG
    AnyPhotograph, // those, PNG, TIFF (where Qt has a reader for it) and icons
};

// The pixels alone.
QImage DecodePictureBitmap(const QByteArray& bytes, PictureReader reader);

// BMP, GIF or JPEG pixels with their natural size, taken from the resolution the file stores (BMP pixels
// per metre, JPEG JFIF density); an axis the file leaves unset counts as 96 dots per inch.
PicturePtr LoadPicture(const QByteArray& bytes);

#pragma once
#include "platform/Picture.h"
#include <QByteArray>
#include <QImage>
#include <QSize>

// The platform's picture loader. The bytes of a picture file are recognised by what they
// hold, never by a file name or a stored format, and become a screen-compatible bitmap
// (RGB32) with any transparent parts put on white. Formats the reader does not take, damaged
// bytes, and pictures past the limits of platform/PictureLimits (more pixels than their reader
// may hold, or than their bytes can code) give a null image or no picture before their pixels
// are allocated; nothing is raised.

// Which files a reader takes.
enum class PictureReader {
    BmpGifJpeg,    // BMP, GIF and JPEG
    AnyPhotograph, // those, PNG, TIFF (where Qt has a reader for it) and icons
};

// The pixels alone: where the reader decodes at a reduced scale (JPEG) and sizAtLeast is
// smaller than the picture, exactly sizAtLeast of them; otherwise all.
QImage DecodePictureBitmap(const QByteArray& bytes, PictureReader reader, const QSize& sizAtLeast = QSize());

// The picture, kept as its bytes once they have been found to decode, with its size in pixels
// from its header and its natural size. BmpGifJpeg takes the resolution the file stores (BMP
// pixels per metre, JPEG JFIF density; an axis the file leaves unset counts as 96 dots per
// inch); AnyPhotograph gives every picture 96 dots per inch, whatever it stores.
PicturePtr LoadPicture(const QByteArray& bytes, PictureReader reader = PictureReader::BmpGifJpeg);

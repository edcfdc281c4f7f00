#pragma once
#include "platform/Picture.h"
#include <QByteArray>
#include <QImage>

// The platform's picture loader. The bytes of a BMP, GIF or JPEG file are recognised by what
// they hold, never by a file name or a stored format, and become a screen-compatible bitmap
// (RGB32) with any transparent parts put on white. Other formats, damaged bytes and pictures
// too large to allocate give a null image or no picture; nothing is raised.

// The pixels alone.
QImage DecodePictureBitmap(const QByteArray& bytes);

// The pixels with their natural size, taken from the resolution the file stores (BMP pixels
// per metre, JPEG JFIF density); an axis the file leaves unset counts as 96 dots per inch.
PicturePtr LoadPicture(const QByteArray& bytes);

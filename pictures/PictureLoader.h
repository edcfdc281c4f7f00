#pragma once
#include "pictures/DecodedPicture.h"
#include "pictures/Picture.h"
#include "pictures/SizeAsked.h"
#include <QByteArray>
#include <QSize>

// The picture loader. The bytes of a picture file are recognised by what they
// hold, never by a file name or a stored format, and are read by the reader of their kind
// (pictures/JpegReader, PngReader, GifReader, BmpReader, IconReader) straight into the size an
// output asks for, as a screen-compatible bitmap (RGB32) with any transparent parts put on
// white. Formats no reader takes, damaged bytes, and pictures past the limits of
// pictures/PictureLimits or past their decode's budget give a null bitmap or no picture;
// nothing is raised.

// Which files a loader takes.
enum class PictureReader {
    BmpGifJpeg,    // BMP, GIF and JPEG
    AnyPhotograph, // those, PNG and icons
};

// The kinds of picture file there are readers for.
enum class PictureKind { Bmp, Gif, Jpeg, Png, Icon };

// The picture of the given kind decoded at the size an output asks for (all of it when that
// size is invalid).
DecodedPicture DecodePicture(const QByteArray& bytes, PictureKind kind, const SizeAsked& sizAsked = SizeAsked());

// The picture, kept as its bytes once they have been found to decode, with its size in pixels
// and its natural size. BmpGifJpeg takes the resolution the file stores (BMP pixels per metre,
// JPEG JFIF density; an axis the file leaves unset counts as 96 dots per inch); AnyPhotograph
// gives every picture 96 dots per inch, whatever it stores. The decode that finds the bytes
// good is kept for the picture's first draw; sizDrawn, when valid, is the most pixels each way
// the box the picture is drawn in is expected to cover, which that decode is made to serve
// (FirstDecodeSize in pictures/FirstDecode), leaving out key where that box does.
PicturePtr LoadPicture(const QByteArray& bytes, PictureReader reader = PictureReader::BmpGifJpeg,
                       const QSize& sizDrawn = QSize(), const KeyColour& key = {});

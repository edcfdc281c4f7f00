#pragma once
#include <QImage>
#include <QSize>
#include <exception>

// What a picture reader gives: the picture's own size, its pixels at the size an output asked
// for (DecodedSize in pictures/PictureLimits) as a screen bitmap (RGB32) with its transparent
// parts put on white and, where the output has a key colour, its pixels kept out of averages.
// A picture the reader refuses (not of its kind, damaged, past the limits or its budget, or
// whose bitmap could not be made) has a null bitmap, and its size may be unset.
struct DecodedPicture {
    QSize sizPixels;
    QImage hBitmap;
};

// What decode gives, with whatever it raises on the way (memory that could not be had, a bitmap
// too large to make) taken as a refusal: no reader lets an error out.
template <typename Decode>
DecodedPicture RefusingErrors(Decode decode)
{
    try {
        return decode();
    } catch (const std::exception&) {
        return {};
    }
}

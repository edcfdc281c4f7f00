#pragma once
#include <QImage>
#include <cstdint>

// Every bitmap that an output is drawn into or through (a label image, a back buffer, the
// bitmaps objects make at an output's resolution) is made here, so that one that cannot be
// drawn is refused before its memory is taken. Qt's painter addresses a bitmap's bytes with
// 32-bit offsets and coordinates: past 32767 pixels a side or 2 GiB in all it draws out of
// bounds instead of failing.

inline constexpr std::int32_t kMaxBitmapSide = 32767;
// 2 GiB less one byte, at four bytes a pixel.
inline constexpr std::int64_t kMaxBitmapPixels = 536870911;

// Whether a bitmap of cx x cy pixels is within what the painter can draw.
bool IsBitmapSize(std::int64_t cx, std::int64_t cy);

// A new 32-bit bitmap of cx x cy pixels, its content undefined (a large one's may be an earlier
// bitmap's). A size of no pixels, more than the painter can draw, or more than memory holds
// raises the out-of-memory error. A large one holds memory of its own, which goes back to the
// system a short while after its last copy goes.
QImage CreateBitmap(std::int64_t cx, std::int64_t cy);

// What a Qt operation that makes a new bitmap (a copy, a conversion, a scale) gave back;
// a null result, which is how Qt reports memory it could not take, raises the out-of-memory
// error instead of being drawn as nothing.
QImage CheckedBitmap(QImage made);

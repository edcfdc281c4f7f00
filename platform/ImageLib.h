#pragma once
#include <QImage>
#include <cstdint>

// The image library's operations, compiled in.

// A new bitmap holding hBitmap turned about its centre by lAngle hundredths of a degree,
// counter-clockwise as seen for positive angles, sized to the bounding box of the turned
// source; the corners outside the source are white. The result is screen-compatible (RGB32)
// whatever the source's format, so angle 0 gives a plain copy in that format. A null source,
// or a result too large to allocate, gives a null image. The source is left unchanged.
QImage DovikRotateImage(const QImage& hBitmap, std::int32_t lAngle);

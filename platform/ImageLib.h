#pragma once
#include "platform/Dc.h"
#include <QImage>
#include <cstdint>

// The image library's operations, compiled in.

// A new bitmap holding hBitmap turned about its centre by lAngle hundredths of a degree,
// counter-clockwise as seen for positive angles, sized to the bounding box of the turned
// source; the corners outside the source are white. The result is screen-compatible (RGB32)
// whatever the source's format, so angle 0 gives a plain copy in that format. A null source
// gives a null image; a result that cannot be drawn or allocated raises the out-of-memory
// error. The source is left unchanged.
QImage DovikRotateImage(const QImage& hBitmap, std::int32_t lAngle);

// Stretches the source rectangle (xSrc, ySrc, cxSrc, cySrc), in pixels of hBitmap with y
// counted down from the top row, onto the destination rectangle from (x, y) to (x + cx,
// y + cy) in the logical units of hdc, under its mapping and clip; source pixels of exactly
// the colour crTransparent (a colour value, red in the low byte) leave the destination as it
// was. lFlag (-1 on screen, 0 when printing) changes nothing: both draw alike. Returns 0 on
// success; non-zero, with nothing drawn, for a null bitmap or a source rectangle that does
// not lie within it. hBitmap is left unchanged.
std::int32_t DovikDrawTransparentBitmap(Dc& hdc, std::int32_t x, std::int32_t y, std::int32_t cx, std::int32_t cy,
                                        const QImage& hBitmap, std::int32_t xSrc, std::int32_t ySrc,
                                        std::int32_t cxSrc, std::int32_t cySrc, std::uint32_t crTransparent,
                                        std::int32_t lFlag);

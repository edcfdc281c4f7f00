#pragma once
#include "docmodel/CSize.h"
#include <QImage>
#include <QSize>
#include <cstdint>
#include <functional>

class Dc;

// How a picture's cached bitmap is sized, and the smaller sizes tried when a device will not
// make a bitmap that large.

// The size of the bitmap that holds a pw x ph pixel picture at the proportions of a box of
// lWidth x lHeight that covers sizOut device pixels: the picture's own resolution along the
// side it fills, the other side shortened; then brought down to fit sizOut when the picture
// has more pixels than the output shows, and with a non-zero lLimit the longer side brought
// down to lLimit. False when any size is not positive or the result has no pixels.
bool ScaledBitmapSize(std::int32_t pw, std::int32_t ph, std::int32_t lWidth, std::int32_t lHeight, const QSize& sizOut,
                      std::int32_t lLimit, CSize& siz);

// Tries tryStep with each limit of the size ladder (0 = no limit first, then 2560 down to
// 640), a limit only when the picture is larger than it on some side, and answers the first
// bitmap that is not null; null when every try fails.
QImage WalkSizeLadder(std::int32_t pw, std::int32_t ph, const std::function<QImage(std::int32_t lLimit)>& tryStep);

// The device pixels a box of lWidth x lHeight logical units covers on hdc, unturned; at least
// one each way.
QSize BoxPixels(const Dc& hdc, std::int32_t lWidth, std::int32_t lHeight);

// The device pixels the same box covers when hdc is a view the user zooms and shows its largest
// zoom; an invalid size for any other output.
QSize LargestZoomPixels(const Dc& hdc, std::int32_t lWidth, std::int32_t lHeight);

// The pixels the same box covers at the finest the program routinely draws a label: its label
// images (350 dots per inch) and the editor's view at its largest zoom on an ordinary screen
// (400 % of 96). An opened picture's first decode is made to serve those draws.
QSize FirstDrawPixels(std::int32_t lWidth, std::int32_t lHeight);

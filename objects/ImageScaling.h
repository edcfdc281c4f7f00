#pragma once
#include "docmodel/CSize.h"
#include <QImage>
#include <QSize>
#include <cstdint>
#include <functional>

// How a picture's cached bitmap is sized, and the smaller sizes tried when a device will not
// make a bitmap that large.

// The size of the bitmap that holds a pw x ph pixel picture at the proportions of a box of
// lWidth x lHeight that covers sizOut device pixels: the picture's own resolution along the
// side it fills, the other side shortened; then brought down to fit sizOut when the picture
// has more pixels than the output shows, and with a non-zero lLimit the longer side brought
// down to lLimit, keeping at least a pixel each way. False when any size is not positive or the
// shortened side has no pixels.
bool ScaledBitmapSize(std::int32_t pw, std::int32_t ph, std::int32_t lWidth, std::int32_t lHeight, const QSize& sizOut,
                      std::int32_t lLimit, CSize& siz);

// Tries tryStep with each limit of the size ladder (0 = no limit first, then 2560 down to
// 640), a limit only when the picture is larger than it on some side, and answers the first
// bitmap that is not null; null when every try fails.
QImage WalkSizeLadder(std::int32_t pw, std::int32_t ph, const std::function<QImage(std::int32_t lLimit)>& tryStep);

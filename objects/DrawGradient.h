#pragma once
#include "docmodel/CPoint.h"
#include <cstdint>
#include <span>

class Dc;

// Fills a box with a two-colour gradient in one of ten patterns (0 top to bottom, 1 left to
// right, 2 and 3 diagonal, 4 ellipses to the centre, 5 and 6 to the centre lines, 7 and 8 to
// a diagonal, 9 rectangles to the centre). ptCorners (at least five) are the box turned, in
// logical units: 0 the centre, 1 top-left, 2 bottom-left, 3 bottom-right, 4 top-right.
// Bands may reach beyond the box: the caller clips to its shape. Only the low 24 bits of the
// colours count. A pattern of 10 or more draws nothing. The context's pen and brush are
// left as they were.
void DrawGradient(Dc& hdc, std::span<const CPoint> ptCorners, std::uint8_t byPattern, std::int32_t crColor1,
                  std::int32_t crColor2);

#pragma once
#include <cstdint>

class Dc;

// Draws the dotted focus frame of the rectangle (l, t)-(r, b), in the context's logical
// units, by inverting every other pixel of its border; the right and bottom pixel edges are
// outside it. Drawing the same frame twice gives back the picture exactly as it was, which
// is how a frame that follows the pointer is taken away again. The pen, the brush and the
// clip are left alone. Only a context on a bitmap can invert: others draw nothing.
void DrawFocusRect(Dc& hdc, std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b);

#pragma once

class QPainter;

// Draws the dotted focus frame of the pixel rectangle (l, t)-(r, b), corners in either order,
// by inverting every other pixel of its border; the right and bottom pixel edges are outside
// it. Drawing the same frame twice gives back the picture exactly as it was. The painter's
// own state is left as it was; its transform is not applied.
void DrawFocusRect(QPainter& painter, int l, int t, int r, int b);

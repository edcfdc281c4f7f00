/*
 * Collects the border pixels whose coordinates have an even sum, then inverts them in one XOR draw
 * with white. For (0, 0)-(4, 3) the frame spans x 0 to 3 and y 0 to 2, and five pixels are
 * inverted.
 */
#include "platform/FocusRect.h"
#include <QPainter>
#include <QPolygon>
#include <algorithm>

void DrawFocusRect(QPainter& painter, int l, int t, int r, int b)
{
    const int left = std::min(l, r);
    const int right = std::max(l, r) - 1;
    const int top = std::min(t, b);
    const int bottom = std::max(t, b) - 1;
    if (right < left || bottom < top)
        return;

    // Each border pixel is listed once, so that corners are not inverted twice.
    QPolygon dots;
    auto dot = [&dots](int x, int y) {
        if ((x + y) % 2 == 0)
            dots << QPoint(x, y);
    };
    for (int x = left; x <= right; ++x) {
        dot(x, top);
        if (bottom != top)
            dot(x, bottom);
    }
    // The rows above already hold the corners, so the sides leave out top and bottom.
    for (int y = top + 1; y < bottom; ++y) {
        dot(left, y);
        if (right != left)
            dot(right, y);
    }

    painter.save();
    painter.resetTransform();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.setPen(QPen(Qt::white, 0));
    painter.drawPoints(dots);
    painter.restore();
}

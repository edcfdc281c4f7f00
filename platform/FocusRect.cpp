#include "platform/FocusRect.h"
#include "platform/Dc.h"
#include <QPolygon>
#include <algorithm>

void DrawFocusRect(Dc& hdc, std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b)
{
    if (!hdc.Image())
        return;
    const QPoint p1 = hdc.LPtoDP(l, t);
    const QPoint p2 = hdc.LPtoDP(r, b);
    const int left = std::min(p1.x(), p2.x());
    const int right = std::max(p1.x(), p2.x()) - 1;
    const int top = std::min(p1.y(), p2.y());
    const int bottom = std::max(p1.y(), p2.y()) - 1;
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
    for (int y = top + 1; y < bottom; ++y) {
        dot(left, y);
        if (right != left)
            dot(right, y);
    }

    QPainter& painter = hdc.Painter();
    painter.save();
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.setPen(QPen(Qt::white, 0));
    painter.drawPoints(dots);
    painter.restore();
}

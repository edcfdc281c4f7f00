/*
 * Finds connected dark regions with a flood fill on an explicit stack, so a large area cannot
 * exhaust the call stack. Boxes come in the order in which a scan by rows first meets each area,
 * and a blank page gives none.
 */
#pragma once
#include <QImage>
#include <QPoint>
#include <QRect>
#include <vector>

// The bounding boxes of the dark areas of a page, each found by filling from its first pixel.
inline std::vector<QRect> DarkAreas(const QImage& page)
{
    const QImage img = page.convertToFormat(QImage::Format_Grayscale8);
    const int w = img.width(), h = img.height();
    std::vector<bool> seen(std::size_t(w) * h);
    const auto dark = [&](int x, int y) { return img.constScanLine(y)[x] < 128; };
    std::vector<QRect> areas;
    std::vector<QPoint> stack;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (seen[std::size_t(y) * w + x] || !dark(x, y))
                continue;
            QRect box(x, y, 1, 1);
            stack.push_back({x, y});
            seen[std::size_t(y) * w + x] = true;
            while (!stack.empty()) {
                const QPoint p = stack.back();
                stack.pop_back();
                box |= QRect(p, QSize(1, 1));
                // Only the four direct neighbours join an area, so two that touch at a corner get
                // separate boxes.
                for (const QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                    const QPoint q = p + d;
                    if (q.x() < 0 || q.y() < 0 || q.x() >= w || q.y() >= h || seen[std::size_t(q.y()) * w + q.x()]
                        || !dark(q.x(), q.y()))
                        continue;
                    // Marked when pushed, not when popped, so no pixel is stacked twice.
                    seen[std::size_t(q.y()) * w + q.x()] = true;
                    stack.push_back(q);
                }
            }
            areas.push_back(box);
        }
    return areas;
}

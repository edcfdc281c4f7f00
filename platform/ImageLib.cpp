#include "platform/ImageLib.h"
#include "platform/Arith.h"
#include <cmath>

namespace {

struct Turn {
    double cos;
    double sin;
};

// Quarter turns use exact values, so 90, 180 and 270 degrees move whole pixels without loss.
Turn TurnOf(std::int32_t lAngle)
{
    const std::int32_t a = ((lAngle % 36000) + 36000) % 36000;
    switch (a) {
    case 0: return {1, 0};
    case 9000: return {0, 1};
    case 18000: return {-1, 0};
    case 27000: return {0, -1};
    default: {
        const double radians = a * 3.14159265358979 / 18000;
        return {std::cos(radians), std::sin(radians)};
    }
    }
}

} // namespace

QImage DovikRotateImage(const QImage& hBitmap, std::int32_t lAngle)
{
    if (hBitmap.isNull())
        return {};
    const QImage source = hBitmap.convertToFormat(QImage::Format_RGB32);
    if (source.isNull())
        return {};
    const Turn t = TurnOf(lAngle);
    if (t.cos == 1)
        return source;
    const int w = source.width();
    const int h = source.height();
    const double turnedW = rndD(std::abs(w * t.cos) + std::abs(h * t.sin));
    const double turnedH = rndD(std::abs(w * t.sin) + std::abs(h * t.cos));
    if (turnedW < 1 || turnedH < 1 || turnedW > INT32_MAX || turnedH > INT32_MAX)
        return {};
    QImage turned(static_cast<int>(turnedW), static_cast<int>(turnedH), QImage::Format_RGB32);
    if (turned.isNull())
        return {};

    // Each result pixel takes the source pixel under its centre (nearest neighbour). With y
    // growing downward, a counter-clockwise turn by a takes the source offset (x, y) to
    // (x cos a + y sin a, y cos a - x sin a); the inverse brings a result offset back.
    const QRgb white = qRgb(255, 255, 255);
    for (int row = 0; row < turned.height(); ++row) {
        auto* line = reinterpret_cast<QRgb*>(turned.scanLine(row));
        const double dy = row + 0.5 - turnedH / 2;
        for (int col = 0; col < turned.width(); ++col) {
            const double dx = col + 0.5 - turnedW / 2;
            const double sx = std::floor(dx * t.cos - dy * t.sin + w / 2.0);
            const double sy = std::floor(dx * t.sin + dy * t.cos + h / 2.0);
            line[col] = sx >= 0 && sx < w && sy >= 0 && sy < h
                            ? reinterpret_cast<const QRgb*>(source.constScanLine(static_cast<int>(sy)))[static_cast<int>(sx)]
                            : white;
        }
    }
    return turned;
}

#include "platform/ImageLib.h"
#include "platform/Arith.h"
#include "platform/Bitmap.h"
#include <algorithm>
#include <cmath>
#include <cstdlib>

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
    const QImage source = CheckedBitmap(hBitmap.convertToFormat(QImage::Format_RGB32));
    const Turn t = TurnOf(lAngle);
    if (t.cos == 1)
        return source;
    const int w = source.width();
    const int h = source.height();
    const double turnedW = rndD(std::abs(w * t.cos) + std::abs(h * t.sin));
    const double turnedH = rndD(std::abs(w * t.sin) + std::abs(h * t.cos));
    if (turnedW < 1 || turnedH < 1)
        return {};
    // Sides beyond 64 bits cannot come from the sides of a bitmap; CreateBitmap refuses what
    // the painter cannot draw.
    QImage turned = CreateBitmap(static_cast<std::int64_t>(turnedW), static_cast<std::int64_t>(turnedH));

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

std::int32_t DovikDrawTransparentBitmap(Dc& hdc, std::int32_t x, std::int32_t y, std::int32_t cx, std::int32_t cy,
                                        const QImage& hBitmap, std::int32_t xSrc, std::int32_t ySrc,
                                        std::int32_t cxSrc, std::int32_t cySrc, std::uint32_t crTransparent,
                                        [[maybe_unused]] std::int32_t lFlag)
{
    constexpr std::int32_t kFailed = 1;
    const std::int64_t left = std::min<std::int64_t>(xSrc, std::int64_t(xSrc) + cxSrc);
    const std::int64_t top = std::min<std::int64_t>(ySrc, std::int64_t(ySrc) + cySrc);
    const std::int64_t width = std::abs(std::int64_t(cxSrc));
    const std::int64_t height = std::abs(std::int64_t(cySrc));
    if (hBitmap.isNull() || left < 0 || top < 0 || left + width > hBitmap.width() || top + height > hBitmap.height())
        return kFailed;
    if (width == 0 || height == 0)
        return 0;
    const QRect part{int(left), int(top), int(width), int(height)};

    // The part with the left-out colour made fully transparent; the painter's ordinary
    // blending then leaves the destination alone there and copies every other pixel.
    QImage keyed = hBitmap.copy(part).convertToFormat(QImage::Format_ARGB32);
    if (keyed.isNull())
        return kFailed;
    const QRgb key = Dc::ToRgb(crTransparent) & RGB_MASK;
    for (int row = 0; row < keyed.height(); ++row) {
        auto* line = reinterpret_cast<QRgb*>(keyed.scanLine(row));
        for (int col = 0; col < keyed.width(); ++col)
            line[col] = (line[col] & RGB_MASK) == key ? 0 : line[col] | ~RGB_MASK;
    }
    hdc.StretchBlt(x, y, cx, cy, keyed, cxSrc < 0 ? keyed.width() : 0, cySrc < 0 ? keyed.height() : 0, cxSrc,
                   cySrc);
    return 0;
}

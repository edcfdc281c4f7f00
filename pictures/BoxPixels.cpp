/*
 * Turns box sides in hundredths of a millimetre, 2540 to the inch, into whole pixels through one
 * shared rounding, which drops the sign and keeps each side from 1 to INT32_MAX.
 */
#include "pictures/BoxPixels.h"
#include "platform/Arith.h"
#include "platform/Dc.h"
#include <algorithm>
#include <cmath>

namespace {

// The clamp comes before the cast, which is undefined for a double past int's range.
int PixelsOf(double d) { return static_cast<int>(std::clamp(rndD(std::abs(d)), 1.0, double(INT32_MAX))); }

} // namespace

QSize BoxPixels(const Dc& hdc, std::int32_t lWidth, std::int32_t lHeight)
{
    return QSize(PixelsOf(lWidth * hdc.ScaleX()), PixelsOf(lHeight * hdc.ScaleY()));
}

QSize LargestZoomPixels(const Dc& hdc, std::int32_t lWidth, std::int32_t lHeight)
{
    if (hdc.LargestZoom() <= 0)
        return {};
    return QSize(PixelsOf(lWidth * hdc.LargestZoom() * hdc.LogPixelsX() / 2540.0),
                 PixelsOf(lHeight * hdc.LargestZoom() * hdc.LogPixelsY() / 2540.0));
}

QSize FirstDrawPixels(std::int32_t lWidth, std::int32_t lHeight)
{
    constexpr double kFirstDrawDpi = 400;
    return QSize(PixelsOf(lWidth * kFirstDrawDpi / 2540.0), PixelsOf(lHeight * kFirstDrawDpi / 2540.0));
}

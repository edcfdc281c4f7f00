#include "pictures/PictureLimits.h"
#include "platform/Bitmap.h"
#include <algorithm>
#include <cmath>

// A fuzz build divides what a picture may be and what a decode may do by this, so that the worst
// picture its limits admit takes a fraction of a second under the sanitizers and an input that
// runs long stands out as a finding. Work scales with the pixels everywhere: a decode's grant
// follows the blocks or rows its picture declares, so the smaller cap makes it smaller; its base
// and what its bytes earn are divided here.
#ifndef TOVANE2_PICTURE_LIMITS_DIVISOR
#define TOVANE2_PICTURE_LIMITS_DIVISOR 1
#endif

namespace {

constexpr qint64 kLimitsDivisor = TOVANE2_PICTURE_LIMITS_DIVISOR;
static_assert(kLimitsDivisor >= 1);

constexpr qint64 Divided(qint64 n)
{
    return (n + kLimitsDivisor - 1) / kLimitsDivisor;
}

} // namespace

bool IsPictureSize(qint64 w, qint64 h)
{
    return w >= 1 && h >= 1 && w <= kMaxPictureSide && h <= kMaxPictureSide
           && w * h <= Divided(kMaxPicturePixels);
}

QSize DecodedSize(const QSize& sizPicture, const SizeAsked& sizAsked)
{
    const QSize siz = sizAsked.For(sizPicture);
    const QSize sizWithin = siz.isValid() ? siz.boundedTo(sizPicture).expandedTo(QSize(1, 1)) : sizPicture;
    // A picture may be longer than a bitmap can be: only that side is shortened, since at the
    // picture's proportions a strip of a few rows would be averaged into fewer.
    return sizWithin.boundedTo(QSize(kMaxBitmapSide, kMaxBitmapSide));
}

QSize LargestDecodedSize(const QSize& sizPicture)
{
    return DecodedSize(sizPicture, SizeAsked());
}

QSize CoveringSize(const QSize& sizPicture, const QSize& siz)
{
    const double s = std::min(1.0, std::max(double(siz.width()) / sizPicture.width(),
                                            double(siz.height()) / sizPicture.height()));
    return QSize(std::max(1, int(std::ceil(sizPicture.width() * s))),
                 std::max(1, int(std::ceil(sizPicture.height() * s))));
}

QSize FittingSize(const QSize& sizPicture, const QSize& siz)
{
    const double s = std::min({1.0, double(siz.width()) / sizPicture.width(),
                               double(siz.height()) / sizPicture.height()});
    return QSize(std::max(1, int(std::lround(sizPicture.width() * s))),
                 std::max(1, int(std::lround(sizPicture.height() * s))));
}

DecodeBudget::DecodeBudget(qint64 lBase, qint64 lPerByte)
    : m_lAllowed(Divided(lBase)), m_lPerByte(Divided(lPerByte))
{
}

#include "pictures/PictureLimits.h"
#include <algorithm>
#include <cmath>

bool IsPictureSize(qint64 w, qint64 h)
{
    return w >= 1 && h >= 1 && w <= kMaxPictureSide && h <= kMaxPictureSide && w * h <= kMaxPicturePixels;
}

QSize DecodedSize(const QSize& sizPicture, const SizeAsked& sizAsked)
{
    const QSize siz = sizAsked.For(sizPicture);
    if (!siz.isValid())
        return sizPicture;
    return siz.boundedTo(sizPicture).expandedTo(QSize(1, 1));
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

#include "pictures/PictureLimits.h"
#include <algorithm>

bool IsPictureSize(qint64 w, qint64 h)
{
    return w >= 1 && h >= 1 && w <= kMaxPictureSide && h <= kMaxPictureSide && w * h <= kMaxPicturePixels;
}

QSize DecodedSize(const QSize& sizPicture, const QSize& sizAsked)
{
    if (!sizAsked.isValid())
        return sizPicture;
    return sizAsked.boundedTo(sizPicture).expandedTo(QSize(1, 1));
}

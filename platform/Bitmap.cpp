#include "platform/Bitmap.h"
#include "platform/RuntimeError.h"

bool IsBitmapSize(std::int64_t cx, std::int64_t cy)
{
    return cx >= 1 && cy >= 1 && cx <= kMaxBitmapSide && cy <= kMaxBitmapSide && cx * cy <= kMaxBitmapPixels;
}

QImage CreateBitmap(std::int64_t cx, std::int64_t cy)
{
    if (!IsBitmapSize(cx, cy))
        RaiseError(errOutOfMemory);
    return CheckedBitmap(QImage(static_cast<int>(cx), static_cast<int>(cy), QImage::Format_RGB32));
}

QImage CheckedBitmap(QImage made)
{
    if (made.isNull())
        RaiseError(errOutOfMemory);
    return made;
}

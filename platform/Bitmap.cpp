#include "platform/Bitmap.h"
#include "platform/OwnPages.h"
#include "platform/RuntimeError.h"

namespace {

// A bitmap of this many bytes or more takes pages of its own (platform/OwnPages), which go back to
// the system when it goes. From the heap it would teach glibc's allocator, which serves blocks up
// to the largest it has seen freed from its heap, to keep blocks that large there, where one freed
// below another stays resident: a label's bitmaps and the buffers that come and go beside them
// would be held on after a photograph's decode was freed. Smaller ones stay in the heap, where
// drawing a label again reuses its pages.
constexpr std::int64_t kOwnPagesBytes = 8 << 20;
// The pages' length goes before the pixels, which start on a cache line.
constexpr std::size_t kHeader = 64;

void GiveBack(void* base) { GiveBackOwnPages(base, *static_cast<std::size_t*>(base)); }

QImage OnOwnPages(int cx, int cy)
{
    const std::size_t length = kHeader + std::size_t(cx) * std::size_t(cy) * 4;
    void* base = TakeOwnPages(length);
    if (!base)
        return {};
    *static_cast<std::size_t*>(base) = length;
    QImage image(static_cast<uchar*>(base) + kHeader, cx, cy, qsizetype(cx) * 4, QImage::Format_RGB32, GiveBack, base);
    if (image.isNull())
        GiveBack(base);
    return image;
}

} // namespace

bool IsBitmapSize(std::int64_t cx, std::int64_t cy)
{
    return cx >= 1 && cy >= 1 && cx <= kMaxBitmapSide && cy <= kMaxBitmapSide && cx * cy <= kMaxBitmapPixels;
}

QImage CreateBitmap(std::int64_t cx, std::int64_t cy)
{
    if (!IsBitmapSize(cx, cy))
        RaiseError(errOutOfMemory);
    if (cx * cy * 4 >= kOwnPagesBytes)
        return CheckedBitmap(OnOwnPages(static_cast<int>(cx), static_cast<int>(cy)));
    return CheckedBitmap(QImage(static_cast<int>(cx), static_cast<int>(cy), QImage::Format_RGB32));
}

QImage CheckedBitmap(QImage made)
{
    if (made.isNull())
        RaiseError(errOutOfMemory);
    return made;
}

#include "pictures/Picture.h"
#include "pictures/PictureLimits.h"
#include "pictures/PictureLoader.h"
#include "platform/Arith.h"
#include "platform/Bitmap.h"
#include "platform/RuntimeError.h"
#include <cstdint>
#include <optional>
#include <utility>

namespace {

struct NaturalSize {
    std::int32_t lWidth;
    std::int32_t lHeight;
};

std::optional<NaturalSize> SizeAt(const QSize& sizPixels, double dpiX, double dpiY)
{
    const double width = rndD(sizPixels.width() * 2540.0 / dpiX);
    const double height = rndD(sizPixels.height() * 2540.0 / dpiY);
    if (!(width >= 0 && width <= INT32_MAX && height >= 0 && height <= INT32_MAX))
        return std::nullopt;
    return NaturalSize{static_cast<std::int32_t>(width), static_cast<std::int32_t>(height)};
}

} // namespace

Picture::Picture(QImage hBitmap, std::int32_t lWidth, std::int32_t lHeight)
    : m_hBitmap(std::move(hBitmap)), m_kind(PictureKind::Bmp), m_sizPixels(m_hBitmap.size()), m_lWidth(lWidth),
      m_lHeight(lHeight)
{
}

Picture::Picture(QByteArray bytes, PictureKind kind, QSize sizPixels, std::int32_t lWidth, std::int32_t lHeight,
                 QImage hFirst, const KeyColour& keyFirst)
    : m_bytes(std::move(bytes)), m_kind(kind), m_sizPixels(sizPixels), m_lWidth(lWidth), m_lHeight(lHeight),
      m_hFirst(std::move(hFirst)), m_keyFirst(keyFirst)
{
}

std::shared_ptr<const Picture> Picture::AtResolution(QImage hBitmap, double dpiX, double dpiY)
{
    const auto size = SizeAt(hBitmap.size(), dpiX, dpiY);
    if (!size)
        return nullptr;
    return std::make_shared<const Picture>(std::move(hBitmap), size->lWidth, size->lHeight);
}

std::shared_ptr<const Picture> Picture::AtResolution(QByteArray bytes, PictureKind kind, QSize sizPixels,
                                                     double dpiX, double dpiY, QImage hFirst,
                                                     const KeyColour& keyFirst)
{
    const auto size = SizeAt(sizPixels, dpiX, dpiY);
    if (!size)
        return nullptr;
    return std::make_shared<const Picture>(std::move(bytes), kind, sizPixels, size->lWidth, size->lHeight,
                                           std::move(hFirst), keyFirst);
}

bool Picture::ServesOutput(const QImage& first, const QSize& sizOut) const
{
    // A second average over pixels already averaged widens what each output pixel takes in:
    // little where the first decode is close to the output (the label image's 350 dpi from the
    // first draw's 400) or several times it, but text drawn whole at a printer's 300 dpi would
    // lose strokes that one average from the file keeps: an output between 7/6 and half the
    // decode each way is decoded anew. A JPEG's eighth is what the decoder would make again.
    const auto between = [](int lKept, int lOut) { return 6 * lKept > 7 * lOut && lKept < 2 * lOut; };
    const bool bEighth = m_kind == PictureKind::Jpeg && first.width() <= (m_sizPixels.width() + 7) / 8
                         && first.height() <= (m_sizPixels.height() + 7) / 8;
    return bEighth || !between(first.width(), sizOut.width()) || !between(first.height(), sizOut.height());
}

QImage Picture::Bitmap(const QSize& sizAtLeast, const KeyColour& key) const
{
    return Made(sizAtLeast, key, false);
}

QImage Picture::ZoomBase(const QSize& sizAtLeast, const KeyColour& key) const
{
    return Made(sizAtLeast, key, true);
}

QImage Picture::Made(const QSize& sizAtLeast, const KeyColour& key, bool bZoomBase) const
{
    const QSize sizOut = DecodedSize(m_sizPixels, sizAtLeast);
    if (m_bytes.isEmpty())
        return sizOut == m_sizPixels ? m_hBitmap : CheckedBitmap(Rescaled(m_hBitmap, sizOut, key));
    QImage first;
    {
        const std::lock_guard<std::mutex> lock(m_firstLock);
        std::swap(first, m_hFirst);
    }
    // A decode that averaged the key into other colours, or kept it out where this output shows
    // it, does not serve; all of the picture serves whatever the key, having averaged nothing.
    const bool bKeyServes = key == m_keyFirst || first.size() == m_sizPixels;
    const bool bCovers = !first.isNull() && first.width() >= sizOut.width() && first.height() >= sizOut.height();
    const bool bServes = bCovers && bKeyServes && (bZoomBase || ServesOutput(first, sizOut));
    // A kept decode that does not serve goes before the file is decoded again: a large box's
    // first decode would otherwise be held beside the new one, both tens of megabytes.
    if (!bServes)
        first = QImage();
    // A view's decode is reduced again at every zoom: one kept within 7/6 of it each way serves as
    // it is, where bringing it down first would move its pixels by up to half a pixel before every
    // zoom's reduction moved them again.
    const bool bAsItIs = bServes && bZoomBase && 6 * first.width() <= 7 * sizOut.width()
                         && 6 * first.height() <= 7 * sizOut.height();
    QImage bitmap = bAsItIs   ? first
                    : bServes ? Rescaled(first, sizOut, key)
                              : DecodePicture(m_bytes, m_kind, SizeAsked(sizOut, key)).hBitmap;
    // The bytes decoded when the picture was made, and decode the same way every time: only a
    // lack of memory for this size stops them now.
    if (bitmap.isNull())
        RaiseError(errOutOfMemory);
    return bitmap;
}

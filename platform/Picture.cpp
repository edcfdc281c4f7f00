/*
 * Makes pictures from pixels in memory or from file bytes. Both AtResolution functions get the
 * natural size from one helper and answer null when it does not fit. Which member was filled
 * decides what Bitmap does: with no bytes it returns the held image, otherwise it decodes the
 * bytes anew on each call.
 */
#include "platform/Picture.h"
#include "platform/Arith.h"
#include "platform/PictureLoader.h"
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
    // An inch is 2540 hundredths of a millimetre, so 192 pixels at 96 dpi give 5080.
    const double width = rndD(sizPixels.width() * 2540.0 / dpiX);
    const double height = rndD(sizPixels.height() * 2540.0 / dpiY);
    // Asked as a negated range so that a NaN, which fails every comparison, is refused before the
    // casts.
    if (!(width >= 0 && width <= INT32_MAX && height >= 0 && height <= INT32_MAX))
        return std::nullopt;
    return NaturalSize{static_cast<std::int32_t>(width), static_cast<std::int32_t>(height)};
}

} // namespace

// The size comes from the member because the parameter has been moved from; m_hBitmap must stay
// declared before m_sizPixels.
Picture::Picture(QImage hBitmap, std::int32_t lWidth, std::int32_t lHeight)
    : m_hBitmap(std::move(hBitmap)), m_reader(PictureReader::BmpGifJpeg), m_sizPixels(m_hBitmap.size()),
      m_lWidth(lWidth), m_lHeight(lHeight)
{
}

Picture::Picture(QByteArray bytes, PictureReader reader, QSize sizPixels, std::int32_t lWidth, std::int32_t lHeight)
    : m_bytes(std::move(bytes)), m_reader(reader), m_sizPixels(sizPixels), m_lWidth(lWidth), m_lHeight(lHeight)
{
}

std::shared_ptr<const Picture> Picture::AtResolution(QImage hBitmap, double dpiX, double dpiY)
{
    const auto size = SizeAt(hBitmap.size(), dpiX, dpiY);
    if (!size)
        return nullptr;
    return std::make_shared<const Picture>(std::move(hBitmap), size->lWidth, size->lHeight);
}

std::shared_ptr<const Picture> Picture::AtResolution(QByteArray bytes, PictureReader reader, QSize sizPixels,
                                                     double dpiX, double dpiY)
{
    const auto size = SizeAt(sizPixels, dpiX, dpiY);
    if (!size)
        return nullptr;
    return std::make_shared<const Picture>(std::move(bytes), reader, sizPixels, size->lWidth, size->lHeight);
}

QImage Picture::Bitmap(const QSize& sizAtLeast) const
{
    if (m_bytes.isEmpty())
        return m_hBitmap;
    return DecodePictureBitmap(m_bytes, m_reader, sizAtLeast);
}

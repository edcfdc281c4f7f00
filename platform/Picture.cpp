#include "platform/Picture.h"
#include "platform/Arith.h"
#include <cstdint>
#include <utility>

Picture::Picture(QImage hBitmap, std::int32_t lWidth, std::int32_t lHeight)
    : m_hBitmap(std::move(hBitmap)), m_lWidth(lWidth), m_lHeight(lHeight)
{
}

std::shared_ptr<const Picture> Picture::AtResolution(QImage hBitmap, double dpiX, double dpiY)
{
    const double width = rndD(hBitmap.width() * 2540.0 / dpiX);
    const double height = rndD(hBitmap.height() * 2540.0 / dpiY);
    if (!(width >= 0 && width <= INT32_MAX && height >= 0 && height <= INT32_MAX))
        return nullptr;
    const auto lWidth = static_cast<std::int32_t>(width);
    const auto lHeight = static_cast<std::int32_t>(height);
    return std::make_shared<const Picture>(std::move(hBitmap), lWidth, lHeight);
}

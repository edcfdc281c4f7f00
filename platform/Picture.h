#pragma once
#include <QImage>
#include <cstdint>
#include <memory>

// A decoded picture as the model holds it: its bitmap and its natural size in hundredths of a
// millimetre, the unit of the document. Pictures are shared and never change once made.
class Picture {
public:
    Picture(QImage hBitmap, std::int32_t lWidth, std::int32_t lHeight);

    // The size the bitmap's pixels cover at the given resolution, in dots per inch; no picture
    // when that size does not fit the document's 32-bit lengths.
    static std::shared_ptr<const Picture> AtResolution(QImage hBitmap, double dpiX, double dpiY);

    const QImage& Handle() const { return m_hBitmap; }
    std::int32_t Width() const { return m_lWidth; }
    std::int32_t Height() const { return m_lHeight; }

private:
    QImage m_hBitmap;
    std::int32_t m_lWidth;
    std::int32_t m_lHeight;
};

// No picture is the null pointer.
using PicturePtr = std::shared_ptr<const Picture>;

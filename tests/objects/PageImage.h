#pragma once
#include "platform/Dc.h"
#include <QImage>
#include <cstdint>
#include <memory>

// A white bitmap with a context set up as a label is drawn: hundredths of a millimetre, y
// upward, the document origin on the bitmap's centre, lUnitsPerPixel units to a pixel. Tests
// draw objects into it and sample pixels at document coordinates.
class PageImage {
public:
    PageImage(int cx, int cy, std::int32_t lUnitsPerPixel) : m_image(cx, cy, QImage::Format_RGB32)
    {
        m_image.fill(Qt::white);
        m_dc = std::make_unique<Dc>(m_image);
        m_dc->SetMapMode(MM_ISOTROPIC);
        m_dc->SetWindowExt(cx * lUnitsPerPixel, cy * lUnitsPerPixel);
        m_dc->SetViewportExt(cx, -cy);
        m_dc->SetViewportOrg(cx / 2, cy / 2);
    }

    Dc& dc() { return *m_dc; }
    // The colour value (0x00BBGGRR) of the pixel that shows document point (x, y).
    std::uint32_t At(std::int32_t x, std::int32_t y) const
    {
        const QPoint p = m_dc->LPtoDP(x, y);
        const QRgb c = m_image.pixel(p);
        return std::uint32_t(qRed(c)) | std::uint32_t(qGreen(c)) << 8 | std::uint32_t(qBlue(c)) << 16;
    }
    bool IsWhite(std::int32_t x, std::int32_t y) const { return At(x, y) == 0xFFFFFF; }
    const QImage& image() const { return m_image; }

private:
    QImage m_image;
    std::unique_ptr<Dc> m_dc;
};

#pragma once
#include "docmodel/CPoint.h"
#include "platform/Arith.h"
#include "platform/Dc.h"
#include <QImage>
#include <memory>

// A label cell rendered at 350 dots per inch with a 3 mm margin, mapped as the label image
// maps it: hundredths of a millimetre, y upward, the cell centre on the bitmap's centre.
class LabelImage {
public:
    LabelImage(std::int32_t lCellWidth, std::int32_t lCellHeight)
        : m_image(rnd(350.0 * (lCellWidth + 600) / 2540), rnd(350.0 * (lCellHeight + 600) / 2540), QImage::Format_RGB32)
    {
        m_image.fill(Qt::white);
        m_dc = std::make_unique<Dc>(m_image);
        m_dc->SetMapMode(MM_ISOTROPIC);
        m_dc->SetWindowExt(lCellWidth + 600, lCellHeight + 600);
        m_dc->SetViewportExt(m_image.width(), -m_image.height());
        const QPoint centre = m_dc->DPtoLP(rnd(m_image.width() / 2.0), rnd(m_image.height() / 2.0));
        m_off = CPoint{centre.x(), centre.y()};
    }

    Dc& dc() { return *m_dc; }
    const CPoint& off() const { return m_off; }
    const QImage& image() const { return m_image; }

    // The pixel where a document point lands.
    QPoint Pixel(std::int32_t x, std::int32_t y) const { return m_dc->LPtoDP(x + m_off.X, y + m_off.Y); }
    QRgb At(std::int32_t x, std::int32_t y) const { return m_image.pixel(Pixel(x, y)); }
    QRgb AtPixel(int px, int py) const { return m_image.pixel(px, py); }
    // Whether a pixel within one of (px, py) along the x axis has the colour.
    bool NearX(int px, int py, std::uint32_t crColor) const
    {
        for (int d = -1; d <= 1; ++d)
            if (m_image.pixel(px + d, py) == Dc::ToRgb(crColor))
                return true;
        return false;
    }

private:
    QImage m_image;
    std::unique_ptr<Dc> m_dc;
    CPoint m_off;
};

/*
 * Supplies a rectangle's clip and polygon to the shared shape drawing, both from the same four
 * turned corners.
 */
#include "objects/CPlaxRectObject.h"
#include "platform/Dc.h"
#include <QPoint>

namespace {
std::array<QPoint, 4> Outline(const std::array<CPoint, 6>& p)
{
    return {QPoint(p[1].X, p[1].Y), QPoint(p[2].X, p[2].Y), QPoint(p[3].X, p[3].Y), QPoint(p[4].X, p[4].Y)};
}
} // namespace

std::shared_ptr<CPlaxBoxObject> CPlaxRectObject::NewSameKind() const { return std::make_shared<CPlaxRectObject>(); }

void CPlaxRectObject::ClipToShape(Dc& hdc, const Corners& p) const
{
    // The clip works in device pixels, so each logical corner is converted first; DrawShape passes
    // logical points.
    std::array<QPoint, 4> device = Outline(p);
    for (QPoint& pt : device)
        pt = hdc.LPtoDP(pt);
    hdc.IntersectClipPolygon(device);
}

void CPlaxRectObject::DrawShape(Dc& hdc, const Corners& p) const { hdc.Polygon(Outline(p)); }

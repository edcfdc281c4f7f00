/*
 * Clips to and draws the ellipse spanned by the box corners p[1] and p[3].
 */
#include "objects/CPlaxEllipseObject.h"
#include "platform/Dc.h"

std::shared_ptr<CPlaxBoxObject> CPlaxEllipseObject::NewSameKind() const
{
    return std::make_shared<CPlaxEllipseObject>();
}

void CPlaxEllipseObject::ClipToShape(Dc& hdc, const Corners& p) const
{
    // The clip is set in device pixels, while Ellipse takes the logical points.
    const QPoint d1 = hdc.LPtoDP(p[1].X, p[1].Y);
    const QPoint d3 = hdc.LPtoDP(p[3].X, p[3].Y);
    hdc.IntersectClipEllipse(d1.x(), d1.y(), d3.x(), d3.y());
}

void CPlaxEllipseObject::DrawShape(Dc& hdc, const Corners& p) const { hdc.Ellipse(p[1].X, p[1].Y, p[3].X, p[3].Y); }

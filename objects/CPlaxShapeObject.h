#pragma once
#include "objects/CPlaxBoxObject.h"

// What the rectangle and the ellipse share beyond the box: a black 0.25 mm outline and no
// fill at creation, an angle that is always 0, and their drawing (gradient clipped to the
// shape, then the shape with the outline pen and fill brush). The record is the common part
// alone. A kind supplies its clip and its shape.
class CPlaxShapeObject : public CPlaxBoxObject {
public:
    // These shapes are never turned.
    void SetRotation(std::int32_t) override { m_lRotation = 0; }

protected:
    CPlaxShapeObject();

    // p[0] the centre, p[1..4] the corners top-left, bottom-left, bottom-right, top-right,
    // p[5] the top-left again, all in the context's logical units.
    using Corners = std::array<CPoint, 6>;
    // Narrows the clip to the shape, in device pixels.
    virtual void ClipToShape(Dc& hdc, const Corners& p) const = 0;
    virtual void DrawShape(Dc& hdc, const Corners& p) const = 0;

private:
    void DrawBody(Dc& hdc, const CPoint& off, bool bPrint, std::int32_t lFlags) override;
};

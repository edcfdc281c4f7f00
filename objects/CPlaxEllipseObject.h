#pragma once
#include "objects/CPlaxShapeObject.h"

// The ellipse (or circle) of a label, inscribed in its box; otherwise the rectangle. Its hit
// area is the whole box, so a click in a corner outside the curve still selects it.
class CPlaxEllipseObject : public CPlaxShapeObject {
public:
    std::int32_t ObjectType() const override { return potEllipse; }

private:
    std::shared_ptr<CPlaxBoxObject> NewSameKind() const override;
    void ClipToShape(Dc& hdc, const Corners& p) const override;
    void DrawShape(Dc& hdc, const Corners& p) const override;
};

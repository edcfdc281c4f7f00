#pragma once
#include "objects/CPlaxShapeObject.h"

// The rectangle of a label: an outline in a colour and line style, filled with nothing, one
// colour or a gradient.
class CPlaxRectObject : public CPlaxShapeObject {
public:
    std::int32_t ObjectType() const override { return potRect; }

private:
    std::shared_ptr<CPlaxBoxObject> NewSameKind() const override;
    void ClipToShape(Dc& hdc, const Corners& p) const override;
    void DrawShape(Dc& hdc, const Corners& p) const override;
};

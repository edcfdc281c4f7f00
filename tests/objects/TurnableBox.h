#pragma once
#include "objects/CPlaxBoxObject.h"
#include "platform/Dc.h"
#include <QPoint>

// A box kind that keeps its angle, as text boxes and pictures do, drawing its turned box
// in one colour: the box mechanics on their own.
class TurnableBox : public CPlaxBoxObject {
public:
    TurnableBox() : CPlaxBoxObject(false, false) {}
    std::int32_t ObjectType() const override { return potText; }
    int m_nBodiesDrawn = 0;

private:
    std::shared_ptr<CPlaxBoxObject> NewSameKind() const override { return std::make_shared<TurnableBox>(); }
    void DrawBody(Dc& hdc, const CPoint& off, bool, std::int32_t) override
    {
        const CRect2 box = DrawnBox(off);
        const QPoint pts[] = {{box.Left, box.Top}, {box.Left, box.Bottom}, {box.Right, box.Bottom}, {box.Right, box.Top}};
        hdc.SelectBrush(Brush::Solid(0x00FF00));
        hdc.Polygon(pts);
        ++m_nBodiesDrawn;
    }
};

#include "objects/CPlaxShapeObject.h"
#include "docmodel/ColorValue.h"
#include "objects/DrawGradient.h"
#include "objects/RotationGeometry.h"
#include "platform/Arith.h"
#include "platform/Dc.h"
#include "platform/DcSaver.h"

CPlaxShapeObject::CPlaxShapeObject() : CPlaxBoxObject(true, true)
{
    // Stored without the setters: the pen is made when the shape is first drawn.
    m_crEdgeColor = 0;
    m_lLineType = PS_SOLID;
    m_lLineWidth = 25;
}

void CPlaxShapeObject::DrawBody(Dc& hdc, const CPoint& off, bool, std::int32_t)
{
    const CRect2 box = DrawnBox(off);
    Corners p;
    p[0] = RectCentre(box);
    TurnRectCorners(p, box, m_dCos, m_dSin);
    p[5] = p[1];

    const bool bOutline = GetColorFlags(m_crEdgeColor) != cfNoColor;
    if (bOutline && !m_hEdgePen)
        CreateEdgePen();
    if (GetColorFlags(m_crBackColor) == cfGradient) {
        DcSaver clip(hdc);
        ClipToShape(hdc, p);
        DrawGradient(hdc, p, m_byBackGraPattern, m_crBackGraColor1, m_crBackGraColor2);
    }
    // An outline without a colour is not drawn; a fill flag the shape does not know fills
    // nothing.
    hdc.SelectPen(bOutline && m_hEdgePen ? *m_hEdgePen : Pen(PS_NULL, 0, 0));
    hdc.SelectBrush(m_hBackBrush ? *m_hBackBrush : Brush::Hollow());
    DrawShape(hdc, p);
}

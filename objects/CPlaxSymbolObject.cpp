/*
 * Draws the background box of a symbol, hands over to the derived kind's DrawSymbol, and keeps a
 * copy for undoing a delete. The pen and both brushes are made during drawing when they are
 * missing. A restore needs an earlier ObjBackup.
 */
#include "objects/CPlaxSymbolObject.h"
#include "objects/RotationGeometry.h"
#include "platform/Dc.h"
#include <QPoint>

namespace {
constexpr std::int32_t kNoColor = -1;
}

CPlaxSymbolObject::CPlaxSymbolObject() : CPlaxBoxObject(true, true)
{
    // White under the symbol; the brush is made when it is first needed.
    m_crBackColor = 0xFFFFFF;
    // A brush held from before would still have the former colour.
    m_hBackBrush.reset();
}

void CPlaxSymbolObject::SetForeColor(std::int32_t crColor)
{
    CPlaxBoxObject::SetForeColor(crColor);
    CreateForeBrush();
}

void CPlaxSymbolObject::CreateEdgePen()
{
    // Only a solid outline takes the stored width; the other line types get width 1.
    if (m_crEdgeColor == kNoColor)
        m_hEdgePen = Pen(PS_NULL, 1, 0);
    else
        m_hEdgePen = Pen(m_lLineType, m_lLineType == PS_SOLID ? m_lLineWidth : 1, std::uint32_t(m_crEdgeColor));
}

void CPlaxSymbolObject::CreateBackBrush()
{
    m_hBackBrush = m_crBackColor == kNoColor ? Brush::Hollow() : Brush::Solid(std::uint32_t(m_crBackColor));
}

void CPlaxSymbolObject::CreateForeBrush()
{
    m_hForeBrush = m_crForeColor == kNoColor ? Brush::Hollow() : Brush::Solid(std::uint32_t(m_crForeColor));
}

void CPlaxSymbolObject::DrawBody(Dc& hdc, const CPoint& off, bool bPrint, std::int32_t lFlags)
{
    if (m_crBackColor == kNoColor)
        return;
    const CRect2 box = DrawnBox(off);
    Corners p;
    p[0] = RectCentre(box);
    TurnRectCorners(p, box, m_dCos, m_dSin);
    if (!m_hEdgePen)
        CreateEdgePen();
    if (!m_hBackBrush)
        CreateBackBrush();
    if (!m_hForeBrush)
        CreateForeBrush();
    hdc.SelectPen(*m_hEdgePen);
    hdc.SelectBrush(*m_hBackBrush);
    const QPoint outline[4] = {{p[1].X, p[1].Y}, {p[2].X, p[2].Y}, {p[3].X, p[3].Y}, {p[4].X, p[4].Y}};
    hdc.Polygon(outline);
    DrawSymbol(hdc, box, p, bPrint, lFlags);
}

void CPlaxSymbolObject::ObjBackup()
{
    // The copy comes first, while the content and both visibility flags are still there to be
    // kept.
    m_objBackup = Duplicate();
    ClearContent();
    SetVisible(false);
    SetPrintable(false);
}

void CPlaxSymbolObject::ObjRestore()
{
    // The cast gives null when there is no copy, and the type check keeps one kind's content out
    // of another.
    const auto* backup = dynamic_cast<const CPlaxSymbolObject*>(m_objBackup.get());
    if (!backup || backup->ObjectType() != ObjectType())
        return;
    RestoreContent(*backup);
    SetVisible(backup->Visible());
    SetPrintable(backup->Printable());
}

/*
 * Keeps a text, the module grid generated from it and a square box in step. A new text regenerates
 * the grid and sizes the box from it, while a new width or the end of a drag goes the other way
 * and derives the module size from the box. Drawing paints each dark module as a turned polygon of
 * its own.
 */
#include "objects/CPlax2DCodeObject.h"
#include "docmodel/ByteStream.h"
#include "objects/RotationGeometry.h"
#include "objects/SymbolSizeRules.h"
#include "objects/TwoDCodeLib.h"
#include "platform/AnsiCodePage.h"
#include "platform/Arith.h"
#include "platform/Dc.h"
#include <QPoint>
#include <exception>

namespace {
// Dovik2DCGenerate's level M.
constexpr std::int32_t kLevelM = 1;
} // namespace

CPlax2DCodeObject::CPlax2DCodeObject() { m_crForeColor = 0; }

// Positions are relative to the box's top left corner, with y falling towards the bottom. Slot 0
// of the codes stands for the body, and the 4 returned counts the corners in slots 1 to 4.
int CPlax2DCodeObject::HandleLayout(std::array<CPoint, 9>& centres, std::array<std::int32_t, 9>& codes) const
{
    // Only the corners: the symbol stays square.
    const std::int32_t H = ckNeg(m_lHeight);
    centres[1] = {0, 0};
    centres[2] = {0, H};
    centres[3] = {m_lWidth, H};
    centres[4] = {m_lWidth, 0};
    codes = {phcBody, phcTopLeft, phcBottomLeft, phcBottomRight, phcTopRight};
    return 4;
}

std::shared_ptr<CPlaxBoxObject> CPlax2DCodeObject::NewSameKind() const { return std::make_shared<CPlax2DCodeObject>(); }

void CPlax2DCodeObject::SetWidth(std::int32_t lWidth)
{
    m_lWidth = lWidth;
    FitModuleSize();
    BuildHitRegions();
}

void CPlax2DCodeObject::SetHeight(std::int32_t lHeight)
{
    m_lHeight = lHeight;
    FitModuleSize();
    BuildHitRegions();
}

void CPlax2DCodeObject::SetText(const QString& strText)
{
    m_strText = strText;
    // Generation comes first because it sets the side that the box is computed from: 29 modules of
    // 30 give a box of 870, or 8.7 mm. A text without a symbol keeps the last side, and so the box
    // of that side.
    Generate2DCode();
    m_lWidth = ckMul(m_lSide, m_lModuleSize);
    m_lHeight = m_lWidth;
    // A symbol that grew with its text stays inside the drawing area, as a moved box does.
    KeepBoxInArea();
    BuildHitRegions();
}

void CPlax2DCodeObject::Generate2DCode()
{
    // Cleared before anything can fail, so that each early return leaves no modules of the former
    // text behind.
    m_byModules.clear();
    if (m_strText.isEmpty())
        return;
    std::optional<SymbolBlock> blk;
    try {
        if (const auto lib = g_h2DCodeLib)
            blk = lib->Generate(ToAnsi(m_strText), kLevelM);
    } catch (const std::exception&) {
        // A failing generator leaves the object without a symbol, as a missing one does.
    }
    if (!blk)
        return;
    m_lVersion = blk->lVersion;
    m_lSide = blk->lSide;
    m_byModules = std::move(blk->byModules);
}

void CPlax2DCodeObject::FitModuleSize() { m_lModuleSize = GetNearestMultiple(m_lWidth, m_lSide); }

bool CPlax2DCodeObject::ResizeRect(CPoint P, CRect2& R) const
{
    // A square of whole modules; the grid and the mouse's height play no part.
    const std::int32_t L = m_lLeft, T = m_lTop;
    const std::int32_t Rt = ckAdd(m_lLeft, m_lWidth), B = ckSub(m_lTop, m_lHeight);
    auto side = [this](std::int32_t w) { return ckMul(m_lSide, GetNearestMultiple(w, m_lSide)); };
    // The corner opposite the dragged one stays where it is, and the new side is measured from it
    // to the mouse's x.
    switch (m_lDragType) {
    case phcTopLeft: {
        const std::int32_t a = side(ckSub(Rt, P.X));
        R = CRect2{ckSub(Rt, a), ckAdd(B, a), Rt, B};
        return true;
    }
    case phcBottomLeft: {
        const std::int32_t a = side(ckSub(Rt, P.X));
        R = CRect2{ckSub(Rt, a), T, Rt, ckSub(T, a)};
        return true;
    }
    case phcBottomRight: {
        const std::int32_t a = side(ckSub(P.X, L));
        R = CRect2{L, T, ckAdd(L, a), ckSub(T, a)};
        return true;
    }
    case phcTopRight: {
        const std::int32_t a = side(ckSub(P.X, L));
        R = CRect2{L, ckAdd(B, a), ckAdd(L, a), B};
        return true;
    }
    default:
        return false;
    }
}

void CPlax2DCodeObject::DragEnd(Dc* hdc, std::int32_t X, std::int32_t Y)
{
    CPlaxSymbolObject::DragEnd(hdc, X, Y);
    // Runs after the base class call, so the module size comes from the width the drag ended with.
    m_lModuleSize = GetNearestMultiple(m_lWidth, m_lSide);
    BuildHitRegions();
}

void CPlax2DCodeObject::DrawSymbol(Dc& hdc, const CRect2& box, const Corners& p, bool, std::int32_t)
{
    const std::size_t side = std::size_t(m_lSide);
    // The loop indexes the grid without a check of its own, so the grid must hold exactly side ×
    // side bytes, 841 for a side of 29.
    if (m_byModules.empty() || m_byModules.size() != side * side)
        return;
    hdc.SelectBrush(*m_hForeBrush);
    const std::int32_t ms = m_lModuleSize;
    for (std::int32_t j = 0; j < m_lSide; ++j) {
        const std::int32_t y = ckSub(box.Top, ckMul(j, ms));
        for (std::int32_t i = 0; i < m_lSide; ++i) {
            // Only the lowest bit tells whether a module is dark.
            if ((m_byModules[std::size_t(j) * side + std::size_t(i)] & 1) == 0)
                continue;
            const std::int32_t x = ckAdd(box.Left, ckMul(i, ms));
            CPoint square[4] = {{x, y}, {x, ckSub(y, ms)}, {ckAdd(x, ms), ckSub(y, ms)}, {ckAdd(x, ms), y}};
            QPoint pts[4];
            for (int k = 0; k < 4; ++k) {
                // Neighbouring modules turn the same corner coordinates, so their polygons meet
                // exactly at any angle.
                RotatePoint(square[k], p[0], m_dCos, m_dSin);
                pts[k] = QPoint(square[k].X, square[k].Y);
            }
            hdc.Polygon(pts);
        }
    }
}

// Reads the fields in the order WriteBody writes them. The text is stored without SetText, so the
// box keeps its size and position.
bool CPlax2DCodeObject::ReadBody(const QByteArray& byBuf, std::int32_t& lPos, std::int32_t)
{
    m_lModuleSize = ReadLong(byBuf, lPos);
    m_strText = ReadCountedStr(byBuf, lPos);
    Generate2DCode();
    return true;
}

void CPlax2DCodeObject::WriteBody(QByteArray& byBuf, bool) const
{
    WriteLong(byBuf, m_lModuleSize);
    WriteRawStr(byBuf, m_strText, true);
}

void CPlax2DCodeObject::CopyContentTo(CPlaxBoxObject& copy) const
{
    auto& code = static_cast<CPlax2DCodeObject&>(copy);
    // The module size must be in place before SetText, which multiplies it into the box.
    code.SetModuleSize(m_lModuleSize);
    code.SetText(m_strText);
}

void CPlax2DCodeObject::ClearContent() { SetText(QString()); }

// Brings back the text alone; the box is sized anew with this object's present module size.
void CPlax2DCodeObject::RestoreContent(const CPlaxSymbolObject& backup)
{
    SetText(static_cast<const CPlax2DCodeObject&>(backup).m_strText);
}

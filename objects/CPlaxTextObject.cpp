/*
 * Lays out and draws a label's text, measures its natural size, and reads and writes its part of
 * the record. The font setters all end in SetFont, which rebuilds the turned drawing font and the
 * unturned measuring font together, so both share one face, size and style. DrawBody and CalcSize
 * call ApplyFont before they use the fonts, because drawing the text drops them afterwards.
 */
#include "objects/CPlaxTextObject.h"
#include "docmodel/ByteStream.h"
#include "docmodel/FontTable.h"
#include "docmodel/ProcessState.h"
#include "objects/RotationGeometry.h"
#include "objects/TextLayout.h"
#include "objects/TextLogFont.h"
#include "platform/Arith.h"
#include "platform/Dc.h"
#include "platform/DcFont.h"
#include <QImage>
#include <cstdlib>
#include <utility>

namespace {

constexpr std::uint32_t kNoColor = 0xFFFFFFFFu;

// Characters measured with the font selected into a memory context.
MeasureChar MeasureIn(const Dc& mem)
{
    // The function keeps a reference to mem, so it must not outlive that context.
    return [&mem](const QString& ch) {
        const QSize s = GetTextExtentPoint32(mem, ch);
        return CSize{s.width(), s.height()};
    };
}

} // namespace

CPlaxTextObject::CPlaxTextObject() : CPlaxBoxObject(false, false), m_strFontName(kDefaultFontName)
{
    m_crForeColor = 0;
    m_bInInit = false;
    ApplyFont();
}

std::shared_ptr<CPlaxBoxObject> CPlaxTextObject::NewSameKind() const { return std::make_shared<CPlaxTextObject>(); }

void CPlaxTextObject::SetRotation(std::int32_t lRotation)
{
    // The angle has to be stored first, because ApplyFont builds the drawing font from
    // m_lRotation.
    CPlaxBoxObject::SetRotation(lRotation);
    ApplyFont();
}

void CPlaxTextObject::SetVertical(bool bVertical)
{
    // The new direction is passed while m_bVertical still holds the old one; SetFont compares the
    // two to decide whether the box must turn.
    SetFont(m_strFontName, bVertical, m_lFontSize, m_bBold, m_bItalic, m_bUnderline, m_lRotation);
}

void CPlaxTextObject::SetFontName(const QString& strFontName)
{
    m_strFontName = strFontName;
    ApplyFont();
}

void CPlaxTextObject::SetFontSize(std::int32_t lFontSize)
{
    m_lFontSize = lFontSize;
    ApplyFont();
}

void CPlaxTextObject::SetBold(bool bBold)
{
    m_bBold = bBold;
    ApplyFont();
}

void CPlaxTextObject::SetItalic(bool bItalic)
{
    m_bItalic = bItalic;
    ApplyFont();
}

void CPlaxTextObject::SetUnderline(bool bUnderline)
{
    m_bUnderline = bUnderline;
    ApplyFont();
}

void CPlaxTextObject::DeleteFonts()
{
    m_hFont.reset();
    m_hMeasureFont.reset();
}

void CPlaxTextObject::ApplyFont()
{
    // Passing the current direction back means SetFont sees no change, so the box never turns
    // here.
    SetFont(m_strFontName, m_bVertical, m_lFontSize, m_bBold, m_bItalic, m_bUnderline, m_lRotation);
}

void CPlaxTextObject::SetFont(const QString& strFontName, bool bVertical, std::int32_t lSize, bool bBold,
                              bool bItalic, bool bUnderline, std::int32_t lRotation)
{
    DeleteFonts();
    m_strFontName = strFontName;
    m_lFontSize = lSize;
    m_bBold = bBold;
    m_bItalic = bItalic;
    m_bUnderline = bUnderline;
    m_lRotation = lRotation;
    if (bVertical != m_bVertical && !m_bInInit)
        TurnBoxQuarter();
    m_bVertical = bVertical;

    LOGFONTA lf = MakeTextLogFont(strFontName, bVertical, lSize, bBold, bItalic, bUnderline, lRotation);
    m_hFont = Font(lf);
    // Only the turn is removed; the same height and face make the measured extents fit the drawn
    // characters.
    lf.lfEscapement = 0;
    lf.lfOrientation = 0;
    m_hMeasureFont = Font(lf);
    m_lFontHeight = lf.lfHeight;
}

void CPlaxTextObject::TurnBoxQuarter()
{
    // A quarter turn about the centre: the text changes direction, the box keeps its place.
    const std::int32_t cx = rnd(m_lWidth / 2.0 + m_lLeft);
    const std::int32_t cy = rnd(m_lTop - m_lHeight / 2.0);
    // The halves are crossed because the old height becomes the new width. A 400 x 200 box at Left
    // 100, Top 500 has its centre at (300, 400) and becomes 200 x 400 at Left 200, Top 600. The
    // swap must follow, since both lines need the old sizes.
    m_lLeft = rnd(cx - m_lHeight / 2.0);
    m_lTop = rnd(m_lWidth / 2.0 + cy);
    std::swap(m_lWidth, m_lHeight);
    std::int32_t l = m_lLeft, t = m_lTop, r = ckAdd(m_lLeft, m_lWidth), b = ckSub(m_lTop, m_lHeight);
    KeepRotatedRectInArea(l, t, r, b, m_lRotation);
    // Only the corner is taken back, so fitting the box into the area cannot change its size.
    m_lLeft = l;
    m_lTop = t;
    BuildHitRegions();
}

// The height is negative, so its magnitude is the pitch: -282 gives 282. Widening to 64 bits first
// keeps the absolute value of the smallest 32-bit number representable.
std::int32_t CPlaxTextObject::LinePitch() const { return ckNarrow(std::llabs(std::int64_t(m_lFontHeight))); }

void CPlaxTextObject::DrawBody(Dc& hdc, const CPoint& off, bool bPrint, std::int32_t lFlags)
{
    const CRect2 box = DrawnBox(off);
    std::array<CPoint, 5> corners;
    corners[0] = RectCentre(box);
    TurnRectCorners(corners, box, m_dCos, m_dSin);
    // Polyline does not close a figure by itself, so the first corner is repeated at the end.
    const QPoint outline[5] = {{corners[1].X, corners[1].Y}, {corners[2].X, corners[2].Y},
                               {corners[3].X, corners[3].Y}, {corners[4].X, corners[4].Y},
                               {corners[1].X, corners[1].Y}};

    if (std::uint32_t(m_crForeColor) != kNoColor) {
        ApplyFont();
        const std::uint32_t crFormer = hdc.SetTextColor(std::uint32_t(m_crForeColor) & 0xFFFFFFu);
        DrawTextChars(hdc, CPoint{box.Left, box.Top});
        hdc.SetTextColor(crFormer);
        DeleteFonts();
    }

    if (bPrint)
        return;
    // A box being dragged gets the dotted frame even when its resize box is on; each of the two
    // frames has its own flag to suppress it.
    if (!m_bShowResizeBox || m_bDragging) {
        if ((lFlags & pdfNoTextFrame) == 0) {
            hdc.SelectPen(g_hDotPen);
            hdc.Polyline(outline);
        }
    } else if ((lFlags & pdfNoHandles) == 0) {
        hdc.SelectPen(g_hSelPen);
        hdc.Polyline(outline);
    }
}

void CPlaxTextObject::DrawTextChars(Dc& hdc, const CPoint& ptOrigin)
{
    // Nothing is drawn into this pixel; it only backs the context that measures the characters.
    QImage measureBitmap(1, 1, QImage::Format_RGB32);
    Dc mem(measureBitmap);
    mem.SelectFont(*m_hMeasureFont);
    const Font former = hdc.SelectFont(*m_hFont);
    // Positions count from the box's top-left corner with Y growing upwards, so a 400 x 200 box
    // turns about (200, -100).
    const CPoint centre{rnd(m_lWidth / 2.0), rnd(-(m_lHeight / 2.0))};
    const auto place = [&](const CPoint& pt, const QString& ch) {
        CPoint p = pt;
        // The font turns the glyph itself, but the point where it is placed has to be turned
        // separately.
        RotateCPoint(p, centre, m_dCos, m_dSin);
        TextOut(hdc, ckAdd(ptOrigin.X, p.X), ckAdd(ptOrigin.Y, p.Y), ch);
    };
    LayOutText(m_strText, m_bVertical, m_lWidth, m_lHeight, LinePitch(), MeasureIn(mem), place);
    hdc.SelectFont(former);
}

CSize CPlaxTextObject::CalcSize(const Dc& hdc)
{
    QImage measureBitmap(1, 1, QImage::Format_RGB32);
    Dc mem(measureBitmap, hdc.LogPixelsX(), hdc.LogPixelsY());
    ApplyFont();
    mem.SelectFont(*m_hMeasureFont);
    return MeasureText(m_strText, m_bVertical, LinePitch(), MeasureIn(mem));
}

void CPlaxTextObject::CopyContentTo(CPlaxBoxObject& copy) const
{
    auto& text = static_cast<CPlaxTextObject&>(copy);
    // A new object starts horizontal, so without this SetVertical would turn the copy's box for a
    // vertical text.
    text.SetInInit(true);
    text.SetText(m_strText);
    text.SetVertical(m_bVertical);
    text.SetFontName(m_strFontName);
    text.SetFontSize(m_lFontSize);
    text.SetBold(m_bBold);
    text.SetItalic(m_bItalic);
    text.SetUnderline(m_bUnderline);
    text.SetInInit(false);
}

void CPlaxTextObject::WriteBody(QByteArray& byBuf, bool) const
{
    // ReadBody takes the fields back in this order, so the two must change together.
    WriteRawStr(byBuf, m_strText, true);
    WriteBool(byBuf, m_bVertical);
    WriteRawStr(byBuf, m_strFontName, true);
    WriteInt(byBuf, m_lFontSize);
    WriteBool(byBuf, m_bBold);
    WriteBool(byBuf, m_bItalic);
    WriteBool(byBuf, m_bUnderline);
}

bool CPlaxTextObject::ReadBody(const QByteArray& byBuf, std::int32_t& lPos, std::int32_t)
{
    BuildHitRegions();
    // A text count of 0 or less stands for no text.
    std::int32_t lAfterCount = lPos;
    // The count is tried on a copy of the position, because ReadCountedStr must find lPos still in
    // front of it. Without text, lPos only moves past the count.
    if (ReadLong(byBuf, lAfterCount) > 0)
        m_strText = ReadCountedStr(byBuf, lPos);
    else
        lPos = lAfterCount;
    // Stored without the setters: the record's box is already turned the right way.
    m_bVertical = ReadBool(byBuf, lPos);
    m_strFontName = ReadCountedStr(byBuf, lPos);
    m_lFontSize = ReadInt(byBuf, lPos);
    m_bBold = ReadBool(byBuf, lPos);
    m_bItalic = ReadBool(byBuf, lPos);
    m_bUnderline = ReadBool(byBuf, lPos);
    ApplyFont();
    return true;
}

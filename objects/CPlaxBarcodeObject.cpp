/*
 * Draws a 13-digit JAN code whose geometry scales with one percentage, the bar width. The size
 * setters, file reading and the end of a resizing drag change the scale or the height settings,
 * then call UpdExtent, which derives the box from them, drops the cached digits and rebuilds the
 * hit regions. Drawing lays down a picture of the digits and then paints the bars over it as
 * turned polygons. That picture is composed upright in memory, turned as a whole, and kept between
 * repaints for the screen only.
 */
#include "objects/CPlaxBarcodeObject.h"
#include "docmodel/ByteStream.h"
#include "objects/DigitPictures.h"
#include "objects/JanPattern.h"
#include "objects/RotationGeometry.h"
#include "objects/SymbolSizeRules.h"
#include "platform/Arith.h"
#include "platform/Bitmap.h"
#include "platform/Dc.h"
#include "platform/DcSaver.h"
#include "platform/ImageLib.h"
#include "platform/RuntimeError.h"
#include <QPoint>
#include <algorithm>
#include <cmath>

namespace {

// At scale 100, in hundredths of a millimetre.
constexpr std::int32_t kModule = 33;
constexpr std::int32_t kBoxWidth = 3960;      // 120 modules
constexpr std::int32_t kStandardHeight = 2657;
// The standard height less the character bars: 2657 - 2286.
constexpr std::int32_t kDigitZone = 371;      // below the character bars
// Guard bars reach 165, or 5 modules, further down than the character bars.
constexpr std::int32_t kGuardBarLen = 2451;
constexpr std::int32_t kCharBarLen = 2286;
// A digit glyph: its size and how far its top lies above the bottom of the box.
constexpr std::int32_t kGlyphWidth = 198;
constexpr std::int32_t kGlyphHeight = 275;
// With a glyph height of 275 this leaves 33, one module, free below the digits.
constexpr std::int32_t kGlyphTop = 308;
// The standard height at scale 120: no drag makes a barcode taller.
constexpr std::int32_t kMaxDragHeight = 3188;

constexpr int kCodeLength = 13;

// v × s / 100 with the product in 32 bits, rounded.
std::int32_t Scaled(std::int32_t v, std::int32_t s) { return rnd(ckMul(v, s) / 100.0); }

std::int32_t Clamp(std::int32_t h, std::int32_t lMin, std::int32_t lMax)
{
    if (h < lMin)
        return lMin;
    return h > lMax ? lMax : h;
}

} // namespace

CPlaxBarcodeObject::CPlaxBarcodeObject() = default;

std::shared_ptr<CPlaxBoxObject> CPlaxBarcodeObject::NewSameKind() const
{
    return std::make_shared<CPlaxBarcodeObject>();
}

void CPlaxBarcodeObject::SetHeight(std::int32_t lHeight)
{
    m_lHeight = lHeight;
    // UpdExtent has the last word on the height, which it derives from the scale or from the free
    // height.
    UpdExtent();
    BuildHitRegions();
}

void CPlaxBarcodeObject::SetRotation(std::int32_t lRotation)
{
    CPlaxSymbolObject::SetRotation(lRotation);
    // The cached digits are already turned, so a new angle makes them stale.
    ResetDigitsBitmap();
}

void CPlaxBarcodeObject::SetJANCode(const QString& strJANCode)
{
    // An empty code becomes 13 null characters, which draw no symbol and are saved as a blank
    // field.
    m_strJANCode = strJANCode.isEmpty() ? QString(kCodeLength, QChar(0)) : strJANCode;
    ResetDigitsBitmap();
}

void CPlaxBarcodeObject::SetBarWidth(std::int32_t lBarWidth)
{
    m_lBarWidth = lBarWidth;
    UpdExtent();
}

void CPlaxBarcodeObject::SetFreeHeightFlg(bool bFreeHeightFlg)
{
    m_bFreeHeightFlg = bFreeHeightFlg;
    if (!bFreeHeightFlg)
        m_lHeight = Scaled(kStandardHeight, m_lBarWidth);
    UpdExtent();
}

void CPlaxBarcodeObject::SetFreeHeight(std::int32_t lFreeHeight)
{
    m_lFreeHeight = lFreeHeight;
    UpdExtent();
}

std::int16_t CPlaxBarcodeObject::CalcCheckDigit(const QString& strJANCode) { return JanCheckDigit(strJANCode); }

// The width comes first because both minimum heights depend on it. At scale 80 it is 3960 × 80 /
// 100 = 3168, and the standard height is 2125.6, rounded to 2126.
void CPlaxBarcodeObject::UpdExtent()
{
    m_lWidth = Scaled(kBoxWidth, m_lBarWidth);
    // The raised value is stored, even while free height is off, so going back to a smaller scale
    // does not bring the lower one back.
    m_lFreeHeight = std::max(m_lFreeHeight, GetMinBarHeight(m_lWidth));
    // The free height covers the bars without the digit zone: at scale 100, a free height of 2300
    // makes a box of 2671, unless the minimum is greater.
    if (m_bFreeHeightFlg)
        m_lHeight = std::max(rnd(ckMul(m_lBarWidth, kDigitZone) / 100.0 + m_lFreeHeight), GetMinBarcodeHeight(m_lWidth));
    else
        m_lHeight = Scaled(kStandardHeight, m_lBarWidth);
    ResetDigitsBitmap();
    // The box may be moved here, so the hit regions are built after it.
    KeepBoxInArea();
    BuildHitRegions();
}

// Computes the rectangle for the mouse position without changing the object; DragEnd later turns
// the final size into scale and free height. The edge or corner opposite the dragged one stays
// fixed.
bool CPlaxBarcodeObject::ResizeRect(CPoint P, CRect2& R) const
{
    const bool bCorner = m_lDragType == phcTopLeft || m_lDragType == phcBottomLeft ||
                         m_lDragType == phcBottomRight || m_lDragType == phcTopRight;
    // Only the height snaps to the grid: the width jumps between the scales anyway.
    if (bCorner || m_lDragType == phcTop || m_lDragType == phcBottom) {
        CSize S;
        GetSnapOffset(S, P, m_lGridSize);
        P.Y = ckAdd(P.Y, S.CY);
    }
    const std::int32_t L = m_lLeft, T = m_lTop;
    const std::int32_t Rt = ckAdd(m_lLeft, m_lWidth), B = ckSub(m_lTop, m_lHeight);
    // Goes from width to scale and back, so the box takes only widths that some scale yields.
    auto scaleWidth = [](std::int32_t w) { return Scaled(kBoxWidth, GetBarScale(w)); };
    // A corner drag can change the scale, so its least height follows the new width; an edge drag
    // keeps the scale and uses the present one.
    auto cornerHeight = [](std::int32_t h, std::int32_t W) {
        return Clamp(h, GetMinBarcodeHeight(W), kMaxDragHeight);
    };
    auto edgeHeight = [this](std::int32_t h) {
        return Clamp(h, GetMinBarcodeHeightByScale(m_lBarWidth), kMaxDragHeight);
    };
    switch (m_lDragType) {
    case phcRight:
    case phcLeft: {
        const std::int32_t W = scaleWidth(m_lDragType == phcRight ? ckSub(P.X, L) : ckSub(Rt, P.X));
        // In free height the side handles keep the height unless the new width demands more;
        // otherwise the height follows the scale.
        const std::int32_t h = m_bFreeHeightFlg ? std::max(m_lHeight, GetMinBarcodeHeight(W))
                                                : ScaleToBarcodeHeight(GetBarScale(W));
        R = m_lDragType == phcRight ? CRect2{L, T, ckAdd(L, W), ckSub(T, h)} : CRect2{ckSub(Rt, W), T, Rt, ckSub(T, h)};
        return true;
    }
    case phcTop:
        R = CRect2{L, ckAdd(B, edgeHeight(ckSub(P.Y, B))), Rt, B};
        return true;
    case phcBottom:
        R = CRect2{L, T, Rt, ckSub(T, edgeHeight(ckSub(T, P.Y)))};
        return true;
    case phcTopLeft: {
        const std::int32_t W = scaleWidth(ckSub(Rt, P.X));
        R = CRect2{ckSub(Rt, W), ckAdd(B, cornerHeight(ckSub(P.Y, B), W)), Rt, B};
        return true;
    }
    case phcBottomLeft: {
        const std::int32_t W = scaleWidth(ckSub(Rt, P.X));
        R = CRect2{ckSub(Rt, W), T, Rt, ckSub(T, cornerHeight(ckSub(T, P.Y), W))};
        return true;
    }
    case phcBottomRight: {
        const std::int32_t W = scaleWidth(ckSub(P.X, L));
        R = CRect2{L, T, ckAdd(L, W), ckSub(T, cornerHeight(ckSub(T, P.Y), W))};
        return true;
    }
    case phcTopRight: {
        const std::int32_t W = scaleWidth(ckSub(P.X, L));
        R = CRect2{L, ckAdd(B, cornerHeight(ckSub(P.Y, B), W)), ckAdd(L, W), B};
        return true;
    }
    default:
        return false;
    }
}

void CPlaxBarcodeObject::DragEnd(Dc* hdc, std::int32_t X, std::int32_t Y)
{
    CPlaxSymbolObject::DragEnd(hdc, X, Y);
    const std::int32_t s = GetBarScale(m_lWidth);
    switch (m_lDragType) {
    case phcTopLeft:
    case phcBottomLeft:
    case phcBottomRight:
    case phcTopRight:
    case phcTop:
    case phcBottom:
        // Dragging the height always ends in free height, even at the standard height.
        m_bFreeHeightFlg = true;
        // Undoes the sum in UpdExtent: a height of 3000 at scale 100 gives a free height of 2629,
        // and UpdExtent adds the 371 back.
        m_lFreeHeight = std::max(rnd(m_lHeight - s / 100.0 * kDigitZone), GetMinBarHeight(m_lWidth));
        // A drag of the top or bottom edge leaves the width alone, so the stored scale stands.
        if (m_lDragType != phcTop && m_lDragType != phcBottom)
            m_lBarWidth = s;
        UpdExtent();
        break;
    // A side drag sets only the scale and leaves the choice between free and standard height as it
    // was.
    case phcLeft:
    case phcRight:
        m_lBarWidth = s;
        UpdExtent();
        break;
    default:
        break;
    }
}

void CPlaxBarcodeObject::DrawSymbol(Dc& hdc, const CRect2& box, const Corners& p, bool bPrint, std::int32_t lFlags)
{
    // A code that is not 13 digits has no symbol: the background alone shows.
    const std::optional<JanSymbol> symbol = JanSymbolPattern(m_strJANCode);
    if (!symbol)
        return;
    // The clip keeps digits and bars in the box and ends with them: the handles drawn next
    // stand half outside it.
    DcSaver saver(hdc);
    // The turned corners are taken to device coordinates, which the clip polygon is given in.
    QPoint device[4];
    for (int i = 1; i <= 4; ++i)
        device[i - 1] = hdc.LPtoDP(p[i].X, p[i].Y);
    hdc.IntersectClipPolygon(device);

    // The screen keeps its digits between repaints; the printer and the label image make
    // their own at their resolution and leave the screen's alone.
    QImage made;
    const QImage* digits = &made;
    // The flag is tested before bPrint, so it fixes the resolution at 350 even when printing. In
    // MakeRotatedDigits 0 stands for the device's own resolution.
    if (lFlags & pdfDigitsFor350Dpi)
        made = MakeRotatedDigits(hdc, 350);
    else if (bPrint)
        made = MakeRotatedDigits(hdc, 0);
    else {
        // The canvas goes on showing a barcode too large for its digits' bitmap, without them,
        // rather than stop painting.
        if (m_hDigitsBmp.isNull())
            m_hDigitsBmp = DigitsForScreen(hdc);
        digits = &m_hDigitsBmp;
    }
    if (!digits->isNull()) {
        // The turned picture fills the upright rectangle around the turned box, so its target is
        // the extremes of the four corners.
        std::int32_t bl = p[1].X, br = p[1].X, bt = p[1].Y, bb = p[1].Y;
        for (int i = 2; i <= 4; ++i) {
            bl = std::min(bl, p[i].X);
            br = std::max(br, p[i].X);
            bt = std::max(bt, p[i].Y);
            bb = std::min(bb, p[i].Y);
        }
        // The height passed is negative, as y grows upwards and the picture's first row belongs at
        // the top.
        hdc.StretchBlt(bl, bt, ckSub(br, bl), ckSub(bb, bt), *digits, 0, 0, digits->width(), digits->height());
    }

    // The bars must follow the digits, whose picture covers the whole box with the background
    // colour and would hide them.
    hdc.SelectBrush(*m_hForeBrush);
    // Moves the lower ends of the bars to suit a free height. At scale 100 and height 3000 it is
    // 2657 - 3000 = -343, so each bar ends 343 lower; the digits keep their distance from the
    // bottom.
    const std::int32_t J = m_bFreeHeightFlg ? rnd(ckMul(m_lBarWidth, kStandardHeight) / 100.0 - m_lHeight) : 0;
    const CPoint origin{box.Left, box.Top};
    std::int32_t pos = kJanQuietZone;
    for (const JanSegment& segment : *symbol)
        DrawBars(hdc, origin, segment.strPattern, pos, segment.bGuard ? kGuardBarLen : kCharBarLen, J);
}

// Joins each run of '1' modules into one polygon and advances pos past the pattern, so the next
// segment goes on where this one ended. Pattern "1101" from position 11 gives a bar over modules
// 11 and 12, another over module 14, and leaves pos at 15.
void CPlaxBarcodeObject::DrawBars(Dc& hdc, const CPoint& origin, std::string_view pattern, std::int32_t& pos,
                                  std::int32_t barLen, std::int32_t adj) const
{
    const std::int32_t s = m_lBarWidth;
    const CPoint c{rnd(m_lWidth / 2.0 + origin.X), rnd(origin.Y - m_lHeight / 2.0)};
    // Each edge is rounded from the origin rather than by adding rounded module widths, which
    // would drift: at scale 80 a module is 26.4 wide, so module 10 starts at 264 and not at 260.
    auto moduleX = [&](std::int32_t m) { return rnd(ckMul(ckMul(m, kModule), s) / 100.0 + origin.X); };
    // Bars start one module below the top of the box. At scale 100 a guard bar runs from 33 to
    // 2484 below the top, before adj.
    const std::int32_t y0 = rnd(origin.Y - ckMul(s, kModule) / 100.0);
    const std::int32_t y1 = rnd(origin.Y - ckMul(ckAdd(barLen, kModule), s) / 100.0 + adj);
    std::int32_t x0 = 0, x1 = 0;
    auto drawBar = [&] {
        CPoint corners[4] = {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
        QPoint pts[4];
        for (int i = 0; i < 4; ++i) {
            RotatePoint(corners[i], c, m_dCos, m_dSin);
            pts[i] = QPoint(corners[i].X, corners[i].Y);
        }
        hdc.Polygon(pts);
    };
    char prev = 0;
    for (const char module : pattern) {
        if (module == '1') {
            if (prev != '1')
                x0 = moduleX(pos);
            x1 = moduleX(ckAdd(pos, 1));
        } else if (prev == '1') {
            drawBar();
        }
        prev = module;
        pos = ckAdd(pos, 1);
    }
    // A run that reaches the end of the pattern has no '0' after it to close it.
    if (prev == '1')
        drawBar();
}

QImage CPlaxBarcodeObject::MakeDigitsBitmap(const Dc& hdc, std::int32_t dpi) const
{
    // Also guards the glyph lookup below, where each character less '0' serves as an index.
    if (!IsJanCode(m_strJANCode))
        return QImage();
    const std::int32_t dpiX = dpi != 0 ? dpi : hdc.LogPixelsX();
    const std::int32_t dpiY = dpi != 0 ? dpi : hdc.LogPixelsY();
    // A width of 3960 at 350 dots per inch is 545.7 pixels, which becomes a bitmap 546 wide.
    const double pw = double(m_lWidth) * dpiX / 2540.0;
    const double ph = double(m_lHeight) * dpiY / 2540.0;
    // A chosen resolution takes every partly covered pixel; the device's own rounds.
    const double cx = dpi != 0 ? std::ceil(pw) : rndD(pw);
    const double cy = dpi != 0 ? std::ceil(ph) : rndD(ph);
    // A box that comes to less than one pixel gets no picture, which callers treat as nothing to
    // draw.
    if (cx < 1 || cy < 1)
        return QImage();
    QImage bitmap = CreateBitmap(static_cast<std::int64_t>(cx), static_cast<std::int64_t>(cy));
    bitmap.fill(Dc::ToRgb(m_hBackBrush ? m_hBackBrush->Color() : 0xFFFFFFu));
    {
        // The enclosing block ends this drawing context before the bitmap is returned.
        Dc mem(bitmap, dpiX, dpiY);
        // The glyphs are several times larger than the digits shown: averaged, their strokes
        // stay whole at any size instead of breaking up.
        mem.SetStretchBltMode(HALFTONE);
        // Both modes let the glyphs be placed in hundredths of a millimetre with y upwards. A
        // chosen resolution fits the box to the bitmap; otherwise the context's resolution sets
        // the scale.
        if (dpi != 0) {
            mem.SetMapMode(MM_ISOTROPIC);
            mem.SetWindowExt(m_lWidth, m_lHeight);
            mem.SetViewportExt(bitmap.width(), -bitmap.height());
        } else {
            mem.SetMapMode(MM_HIMETRIC);
        }
        const std::int32_t s = m_lBarWidth;
        const std::int32_t gw = Scaled(kGlyphWidth, s);
        const std::int32_t gh = Scaled(kGlyphHeight, s);
        // Measured from the top of the box as zero: at scale 100 and standard height it is 308 -
        // 2657 = -2349.
        const std::int32_t gy = rnd(ckMul(s, kGlyphTop) / 100.0 - m_lHeight);
        for (int k = 0; k < 13; ++k) {
            // Digits whose glyphs were never loaded are left out; the background stays.
            const PicturePtr& glyph = g_DigitPictures[m_strJANCode.at(k).unicode() - '0'];
            if (!glyph)
                continue;
            const QImage g = glyph->Bitmap();
            mem.StretchBlt(Scaled(ckMul(kJanDigitCol[k], kModule), s), gy, gw, -gh, g, 0, 0, g.width(), g.height());
        }
    }
    return bitmap;
}

QImage CPlaxBarcodeObject::MakeRotatedDigits(const Dc& hdc, std::int32_t dpi) const
{
    const QImage b = MakeDigitsBitmap(hdc, dpi);
    return b.isNull() ? b : DovikRotateImage(b, m_lRotation);
}

// Turns a lack of memory into a null picture and lets other errors through. As DrawSymbol finds
// the cache still null, it tries again at the next repaint.
QImage CPlaxBarcodeObject::DigitsForScreen(const Dc& hdc) const
{
    try {
        return MakeRotatedDigits(hdc, 0);
    } catch (const RuntimeError& e) {
        if (e.Number() != errOutOfMemory)
            throw;
        return QImage();
    }
}

bool CPlaxBarcodeObject::ReadBody(const QByteArray& byBuf, std::int32_t& lPos, std::int32_t)
{
    BuildHitRegions();
    // The members are set directly rather than through the setters, so UpdExtent runs on the
    // complete set of values instead of on a half-read one.
    m_strJANCode = ReadStr(byBuf, lPos, kCodeLength);
    m_bAutoCalc = ReadByte(byBuf, lPos) == 1;
    m_lBarWidth = ReadByte(byBuf, lPos);
    const std::int32_t v = ReadInt(byBuf, lPos);
    m_bFreeHeightFlg = v != 0;
    // A stored 0 means standard height; 2300 then stands ready as the free height, subject to the
    // minimum in UpdExtent.
    m_lFreeHeight = v != 0 ? v : 2300;
    UpdExtent();
    return true;
}

void CPlaxBarcodeObject::WriteBody(QByteArray& byBuf, bool) const
{
    // The field is 13 bytes whatever the code holds; only a code of 13 digits is kept.
    if (IsJanCode(m_strJANCode))
        byBuf.append(m_strJANCode.toLatin1());
    else
        byBuf.append(QByteArray(kCodeLength, '\0'));
    WriteByte(byBuf, m_bAutoCalc ? 1 : 0);
    // The scale has one byte in the file, so it must lie within 0 to 255 to be read back
    // unchanged.
    WriteByte(byBuf, m_lBarWidth & 0xFF);
    // The flag has no field of its own. With standard height a 0 is written in its place, so the
    // free height itself is not saved.
    WriteInt(byBuf, m_bFreeHeightFlg ? (m_lFreeHeight & 0xFFFF) : 0);
}

void CPlaxBarcodeObject::CopyContentTo(CPlaxBoxObject& copy) const
{
    auto& barcode = static_cast<CPlaxBarcodeObject&>(copy);
    barcode.SetJANCode(m_strJANCode);
    barcode.SetAutoCalc(m_bAutoCalc);
    // The scale goes before the free height, since SetFreeHeight raises its value to the minimum
    // for the width in force, and a wider scale left in the copy could lift it.
    barcode.SetBarWidth(m_lBarWidth);
    barcode.SetFreeHeight(m_lFreeHeight);
    barcode.SetFreeHeightFlg(m_bFreeHeightFlg);
}

void CPlaxBarcodeObject::ClearContent() { SetJANCode(QString()); }

// Restores the code and its automatic check digit setting; scale, height and box stay as they are
// now.
void CPlaxBarcodeObject::RestoreContent(const CPlaxSymbolObject& backup)
{
    const auto& barcode = static_cast<const CPlaxBarcodeObject&>(backup);
    SetJANCode(barcode.m_strJANCode);
    SetAutoCalc(barcode.m_bAutoCalc);
}

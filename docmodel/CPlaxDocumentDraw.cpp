#include "docmodel/CPlaxDocument.h"
#include "docmodel/CPlaxLayer.h"
#include "docmodel/ProcessState.h"
#include "pictures/BoxPixels.h"
#include "platform/Arith.h"
#include "platform/Bitmap.h"
#include "platform/Dc.h"
#include "platform/DcSaver.h"
#include <QImage>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace {

constexpr std::uint32_t kGridColor = 0x966432; // RGB(50, 100, 150)
constexpr std::int32_t kDrawOrder[] = {3, 2, 1, 0};

bool FitsLong(double v)
{
    return v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max();
}

// One axis of the grid: the lines from one step before lLow to one step after lHigh.
struct GridAxis {
    std::int64_t lFirst;
    std::int64_t lLast;

    GridAxis(std::int32_t lLow, std::int32_t lHigh, std::int64_t G) : lFirst(G * (lLow / G - 1)), lLast(G * (lHigh / G + 1)) {}

    // Leaves out the lines outside lVisLow to lVisHigh, which land off the device.
    GridAxis Within(std::int64_t lVisLow, std::int64_t lVisHigh, std::int64_t G) const
    {
        GridAxis a = *this;
        if (lVisLow > a.lFirst)
            a.lFirst += (lVisLow - a.lFirst + G - 1) / G * G;
        if (lVisHigh < a.lLast)
            a.lLast -= (a.lLast - lVisHigh + G - 1) / G * G;
        return a;
    }
};

std::int32_t ClampLong(std::int64_t v)
{
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

} // namespace

void CPlaxDocument::Draw(Dc& hdc, const CSize& sizWnd, const CRect2& rcDrawRgn, std::int32_t lFlags) const
{
    const CPoint ptOffset{ckNeg(rcDrawRgn.Left), ckNeg(rcDrawRgn.Top)};
    if (lFlags & pdfDirect) {
        const QPoint siz = hdc.DPtoLP(sizWnd.CX, sizWnd.CY);
        // The label image and the library hand over bitmaps whose pixels are whatever their
        // memory held (a large one may be an earlier label's), and nothing else makes them
        // white: this fill must come before anything is drawn, and it alone paints the margin
        // around the cell that no object reaches.
        hdc.FillRect(0, 0, siz.x(), siz.y(), Brush::Solid(0xFFFFFF));
        DrawContent(hdc, ptOffset, CSize{siz.x(), siz.y()}, false, false, &rcDrawRgn, lFlags);
        return;
    }
    if (sizWnd.CX <= 0 || sizWnd.CY <= 0)
        return;
    // The buffer is kept between paints of the same size: making and freeing a window-sized
    // bitmap for every paint costs more than drawing a few hundred objects.
    if (m_backBuffer.width() != sizWnd.CX || m_backBuffer.height() != sizWnd.CY)
        m_backBuffer = CreateBitmap(sizWnd.CX, sizWnd.CY);
    {
        Dc mem(m_backBuffer, hdc.LogPixelsX(), hdc.LogPixelsY());
        mem.SetMapMode(hdc.MapMode());
        mem.SetWindowExt(hdc.WindowExt().width(), hdc.WindowExt().height());
        mem.SetViewportExt(hdc.ViewportExt().width(), hdc.ViewportExt().height());
        mem.SetLargestZoom(hdc.LargestZoom());
        const QPoint siz = mem.DPtoLP(sizWnd.CX, sizWnd.CY);
        mem.FillRect(0, 0, siz.x(), siz.y(), Brush::Solid(0xFFFFFF));
        DrawContent(mem, ptOffset, CSize{siz.x(), siz.y()}, false, false, &rcDrawRgn, lFlags);
    }
    // Both contexts share the mapping, so the buffer's pixels go one to one onto the
    // window's, from the device point of its logical origin.
    hdc.Painter().drawImage(hdc.LPtoDP(0, 0), m_backBuffer);
}

void CPlaxDocument::DrawContent(Dc& hdc, const CPoint& ptOffset, const CSize& sizWnd, bool bPrinter, bool bDebug,
                                const CRect2* rcDrawRgn, std::int32_t lFlags) const
{
    const bool bScreenParts = !bPrinter || bDebug;
    // A cell too large for the coordinates (only a damaged file holds one) has no outline or
    // pictures to show; the objects still draw.
    std::optional<CRect2> rcCell;
    const double dLeft = rndD(ptOffset.X - m_sheet.lCellWidth / 2.0);
    const double dTop = rndD(ptOffset.Y + m_sheet.lCellHeight / 2.0);
    if (FitsLong(dLeft) && FitsLong(dTop) && FitsLong(dLeft + m_sheet.lCellWidth) &&
        FitsLong(dTop - m_sheet.lCellHeight))
        rcCell = CRect2{static_cast<std::int32_t>(dLeft), static_cast<std::int32_t>(dTop),
                        static_cast<std::int32_t>(dLeft + m_sheet.lCellWidth),
                        static_cast<std::int32_t>(dTop - m_sheet.lCellHeight)};
    const bool bSheetMarks = bScreenParts && (lFlags & pdfNoSheetMarks) == 0 && rcCell;

    if (bSheetMarks) {
        DrawSheetBackground(hdc, *rcCell);
        DrawCellShapePicture(hdc, *rcCell);
    }
    if (rcDrawRgn && (lFlags & pdfNoGrid) == 0 && m_bShowGrid && bScreenParts)
        DrawGrid(hdc, ptOffset, *rcDrawRgn);
    for (const std::int32_t i : kDrawOrder)
        if (m_layers[i])
            m_layers[i]->DrawObjects(hdc, ptOffset, sizWnd, bPrinter, bDebug, lFlags);
    if (bSheetMarks)
        DrawCellOutline(hdc, *rcCell);
}

void CPlaxDocument::DrawSheetBackground(Dc& hdc, const CRect2& rcCell) const
{
    const QImage image =
        m_hSheetBackBmps.For(m_sheet.picSheetBack, BoxPixels(hdc, m_sheet.lCellWidth, m_sheet.lCellHeight),
                             LargestZoomPixels(hdc, m_sheet.lCellWidth, m_sheet.lCellHeight));
    if (image.isNull())
        return;
    hdc.StretchBlt(rcCell.Left, rcCell.Top, m_sheet.lCellWidth, -m_sheet.lCellHeight, image, 0, 0, image.width(),
                   image.height());
}

void CPlaxDocument::DrawCellShapePicture(Dc& hdc, const CRect2& rcCell) const
{
    if (m_sheet.lCellShape != 3 || !m_sheet.picCellShape)
        return;
    // At the picture's own physical size, centred on the cell. The whole bitmap is stretched
    // over that size, so a picture stored at a resolution other than the screen's shows
    // whole instead of cut to the part the screen's resolution would cover.
    const Picture& pic = *m_sheet.picCellShape;
    const double dX = rcCell.Left - rndD((double(pic.Width()) - m_sheet.lCellWidth) / 2);
    const double dY = rndD((double(pic.Height()) - m_sheet.lCellHeight) / 2) + rcCell.Top;
    if (!FitsLong(dX) || !FitsLong(dY) || !FitsLong(dX + pic.Width()) || !FitsLong(dY - pic.Height()))
        return;
    const QImage image = m_hCellShapeBmps.For(m_sheet.picCellShape, BoxPixels(hdc, pic.Width(), pic.Height()),
                                              LargestZoomPixels(hdc, pic.Width(), pic.Height()));
    if (image.isNull())
        return;
    hdc.StretchBlt(static_cast<std::int32_t>(dX), static_cast<std::int32_t>(dY), pic.Width(), -pic.Height(), image, 0,
                   0, image.width(), image.height());
}

void CPlaxDocument::DrawGrid(Dc& hdc, const CPoint& ptOffset, const CRect2& rcDrawRgn) const
{
    // A step of 0 or less has no lines, and lines closer than a device pixel would only fill
    // the view (at a fine enough step taking the paint forever): neither is drawn.
    if (m_lGridSize <= 0 || m_lGridSize * std::fabs(hdc.ScaleX()) < 1 || m_lGridSize * std::fabs(hdc.ScaleY()) < 1)
        return;
    const std::int64_t G = m_lGridSize;
    const GridAxis xAll(rcDrawRgn.Left, rcDrawRgn.Right, G);
    const GridAxis yAll(rcDrawRgn.Bottom, rcDrawRgn.Top, G);
    const QPoint d0 = hdc.DPtoLP(0, 0);
    const QPoint d1 = hdc.DPtoLP(hdc.Device().width(), hdc.Device().height());
    const GridAxis xs = xAll.Within(std::int64_t{std::min(d0.x(), d1.x())} - ptOffset.X - G,
                                    std::int64_t{std::max(d0.x(), d1.x())} - ptOffset.X + G, G);
    const GridAxis ys = yAll.Within(std::int64_t{std::min(d0.y(), d1.y())} - ptOffset.Y - G,
                                    std::int64_t{std::max(d0.y(), d1.y())} - ptOffset.Y + G, G);
    const Pen solid{PS_SOLID, 0, kGridColor};
    const Pen dotted{PS_DOT, 0, kGridColor};
    DcSaver saver(hdc);
    const auto line = [&](std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2, bool bCentre) {
        hdc.SelectPen(bCentre ? solid : dotted);
        const QPoint pts[] = {QPoint(ClampLong(x1 + ptOffset.X), ClampLong(y1 + ptOffset.Y)),
                              QPoint(ClampLong(x2 + ptOffset.X), ClampLong(y2 + ptOffset.Y))};
        hdc.Polyline(pts);
    };
    for (std::int64_t x = xs.lFirst; x <= xs.lLast; x += G)
        line(x, yAll.lFirst, x, yAll.lLast, x == 0);
    for (std::int64_t y = ys.lFirst; y <= ys.lLast; y += G)
        line(xAll.lFirst, y, xAll.lLast, y, y == 0);
}

void CPlaxDocument::DrawCellOutline(Dc& hdc, const CRect2& rcCell) const
{
    DcSaver saver(hdc);
    hdc.SelectBrush(g_hNullBrush);
    switch (m_sheet.lCellShape) {
    case 0:
        hdc.Rectangle(rcCell.Left, rcCell.Top, rcCell.Right, rcCell.Bottom);
        break;
    case 1: {
        const std::int32_t lCorner = std::holds_alternative<std::int32_t>(m_sheet.vCellShape)
                                         ? std::get<std::int32_t>(m_sheet.vCellShape)
                                         : 0;
        hdc.RoundRect(rcCell.Left, rcCell.Top, rcCell.Right, rcCell.Bottom, lCorner, lCorner);
        break;
    }
    case 2:
        hdc.Ellipse(rcCell.Left, rcCell.Top, rcCell.Right, rcCell.Bottom);
        break;
    default:
        break;
    }
}

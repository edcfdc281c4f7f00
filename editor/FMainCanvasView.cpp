/*
 * Decides which part of the document the canvas shows, at what scale, and paints it. Document
 * units are hundredths of a millimetre with y upward, and m_rcPaper is the visible rectangle in
 * them. With auto-zoom on, the mapping is fitted to the document's bounds; otherwise m_dZoom fixes
 * the scale and the scroll bars move m_rcPaper. wndDrawBack_Resize lays out bars and canvas, then
 * wndDraw_Resize derives mapping, rectangle and bar values, sometimes resizing the canvas and
 * leaving the rest to the next pass. Painting and the pixel conversions depend on that mapping and
 * rectangle agreeing.
 */
#include "docmodel/CPlaxDocument.h"
#include "docmodel/ProcessState.h"
#include "editor/CanvasWidget.h"
#include "editor/FMain.h"
#include "editor/HandlerGuard.h"
#include "objects/Bounds.h"
#include "platform/Arith.h"
#include "platform/Dc.h"
#include "platform/DcSaver.h"
#include <QAction>
#include <QImage>
#include <QScrollBar>
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <optional>

namespace {

// The scrollable area is the square of ±50000 units around the cell centre; one scroll unit
// is 10 units.
constexpr std::int32_t kScrollArea = 100000;
constexpr std::int32_t kScrollHalf = 50000;
// A bar value v stands for the left edge 10 * v - 50000 or the top edge 50000 - 10 * v, so 5000
// puts that edge at 0.
constexpr std::int32_t kScrollUnit = 10;
// A selection handle is 7 pixels square whatever the zoom.
constexpr std::int32_t kHandlePixels = 7;

// The auto-zoom window extent on one axis: the larger half-extent of the bounds, doubled, with
// a tenth of it as margin on each side, and never more than the scroll area.
std::int32_t FitExtent(std::int32_t lLow, std::int32_t lHigh)
{
    // Bounds from -2000 to 3000 give 2 * 3000 * 1.1 = 6600, since the view is centred on 0 and
    // must reach the farther side. Doubles keep the negation and doubling from overflowing.
    const double dHalf = std::max(std::abs(double(lLow)), std::abs(double(lHigh)));
    return rnd(std::min(double(kScrollArea), 1.1 * (2 * dHalf)));
}

// The canvas mapping: window extents ex x ey onto sw x sh pixels, document y upward, both
// origins at 0. Extents or a size without area leave the mapping as it was (false).
bool SetIsotropic(Dc& dc, std::int32_t ex, std::int32_t ey, std::int32_t sw, std::int32_t sh)
{
    if (ex <= 0 || ey <= 0 || sw <= 0 || sh <= 0)
        return false;
    // As in GDI, the window extent goes before the viewport extent, which is then shrunk on one
    // axis to keep units square: 6600 x 3300 units on 660 x 660 pixels use 660 x 330 of them. The
    // negative height turns y upward.
    dc.SetMapMode(MM_ISOTROPIC);
    dc.SetWindowExt(ex, ey);
    dc.SetViewportExt(sw, -sh);
    dc.SetWindowOrg(0, 0);
    dc.SetViewportOrg(0, 0);
    return true;
}

// Sets one scroll bar from the view's extent on its axis and the wanted value, without
// letting Qt's own range checks run the change handler half-way; the handler runs once
// afterwards when the value has changed.
void SetScrollBar(QScrollBar& bar, std::int32_t lViewExtent, std::int32_t lValue, const std::function<void()>& onChange)
{
    const int oldValue = bar.value();
    // A view 20000 units wide gives a range of 0 to 8000, a single step of 20 (a hundredth of the
    // view) and a page of 500 (a quarter). A view larger than the area gets the range 0 to 0.
    const int lMax = std::max(0, rnd((kScrollArea - double(lViewExtent)) / kScrollUnit));
    {
        const QSignalBlocker blocker(&bar);
        bar.setRange(0, lMax);
        bar.setSingleStep(lViewExtent < 1000 ? 1 : rnd(lViewExtent / 1000.0));
        bar.setPageStep(lViewExtent < 40 ? 1 : rnd(lViewExtent / 40.0));
        bar.setValue(std::clamp(lValue, 0, lMax));
    }
    if (bar.value() != oldValue)
        onChange();
}

} // namespace

void FMain::ConnectCanvasView()
{
    connect(IDM_EDIT_ZOOMIN, &QAction::triggered, this, [this] { RunGuarded([this] { IDM_EDIT_ZOOMIN_Click(); }); });
    connect(IDM_EDIT_ZOOMOUT, &QAction::triggered, this, [this] { RunGuarded([this] { IDM_EDIT_ZOOMOUT_Click(); }); });
    connect(IDM_EDIT_AUTOZOOM, &QAction::triggered, this, [this] { RunGuarded([this] { IDM_EDIT_AUTOZOOM_Click(); }); });
    // valueChanged also fires when code sets the bar, which ScrollSelectionIntoView relies on to
    // move the view.
    connect(scrDrawH, &QScrollBar::valueChanged, this, [this] { RunGuarded([this] { scrDrawH_Change(); }); });
    connect(scrDrawV, &QScrollBar::valueChanged, this, [this] { RunGuarded([this] { scrDrawV_Change(); }); });
}

// Stores the fitted extents in m_sizWindowExt and returns the pixels on each axis that would lie
// beyond the scroll area. A zero result does not prove a fit: it also comes back without a
// document or when the extents have no area.
CSize FMain::CalcFitExtent()
{
    if (!m_doc)
        return CSize{};
    const std::int32_t sw = wndDraw->width();
    const std::int32_t sh = wndDraw->height();
    CRect2 rcMBR;
    m_doc->GetMBR(rcMBR);
    m_sizWindowExt = CSize{FitExtent(rcMBR.Left, rcMBR.Right), FitExtent(rcMBR.Bottom, rcMBR.Top)};
    // The mapping is tried on a throwaway image so that the canvas keeps its own.
    QImage probe(1, 1, QImage::Format_RGB32);
    Dc dc(probe);
    if (!SetIsotropic(dc, m_sizWindowExt.CX, m_sizWindowExt.CY, sw, sh))
        return CSize{};
    const QPoint pt = dc.LPtoDP(kScrollArea, -kScrollArea);
    return CSize{pt.x() < sw ? sw - pt.x() : 0, pt.y() < sh ? sh - pt.y() : 0};
}

void FMain::wndDraw_Resize()
{
    Dc& dc = wndDraw->DC();
    if (!m_doc) {
        dc.SetMapMode(MM_TEXT);
        g_HandleSize = kHandlePixels;
        m_lUnitsPerPixel = 1;
        return;
    }
    const std::int32_t sw = wndDraw->width();
    const std::int32_t sh = wndDraw->height();

    if (m_bAutoZoom) {
        const CSize slack = CalcFitExtent();
        if (slack.CX > 0 || slack.CY > 0) {
            // If the whole area covers 600 x 600 pixels of an 800 x 600 canvas, the slack is 200 x
            // 0 and the canvas becomes 600 x 600, centred. The resize brings this method in again,
            // now without slack.
            const std::int32_t w = sw - slack.CX;
            const std::int32_t h = sh - slack.CY;
            wndDraw->setGeometry(rnd((wndDrawBack->width() - w) / 2.0), rnd((wndDrawBack->height() - h) / 2.0), w, h);
            return;
        }
        // An empty document has no bounds to fit: the former mapping stays.
        if (!SetIsotropic(dc, m_sizWindowExt.CX, m_sizWindowExt.CY, sw, sh))
            return;
        // Puts document 0,0 in the middle of the canvas: 660 x 330 pixels at 10 units each give
        // Left -3300, Top 1650, Right 3300 and Bottom -1650.
        const QPoint c = dc.DPtoLP(rnd(sw / 2.0), rnd(sh / 2.0));
        m_rcPaper.Left = -c.x();
        m_rcPaper.Top = -c.y();
        m_lUnitsPerPixel = std::abs(dc.DPtoLP(1, 1).x());
        const QPoint p = dc.DPtoLP(sw, sh);
        m_rcPaper.Right = ckAdd(m_rcPaper.Left, p.x());
        m_rcPaper.Bottom = ckAdd(m_rcPaper.Top, p.y());
        // 2540 units make an inch, so a zoom of 1 is real size at the device's logical resolution;
        // 660 pixels for 6600 units at 96 dpi is about 2.65.
        m_dZoom = (double(sw) * 2540) / (double(p.x()) * dc.LogPixelsX());
        g_HandleSize = dc.DPtoLP(kHandlePixels, 0).x();
        if (m_objSelected && m_objSelected->Visible())
            m_objSelected->SetShowResizeBox(true);
        return;
    }

    // No magnification has been chosen yet: the document is about to be fitted.
    if (m_dZoom <= 0)
        return;
    // The centre of the old view is taken before m_rcPaper is rewritten, so a change of zoom or
    // size keeps the same spot in the middle.
    const std::int32_t ox = rnd((double(m_rcPaper.Right) + m_rcPaper.Left) / 2);
    const std::int32_t oy = rnd((double(m_rcPaper.Top) + m_rcPaper.Bottom) / 2);
    const std::int32_t cx = rnd(wndDrawBack->width() - scrDrawV->width());
    const std::int32_t cy = rnd(wndDrawBack->height() - scrDrawH->height());
    // 960 pixels at 96 dpi and zoom 2 show 960 * 2540 / 192 = 12700 units.
    const std::int32_t ex = rnd(cx * 2540.0 / (dc.LogPixelsX() * m_dZoom));
    const std::int32_t ey = rnd(cy * 2540.0 / (dc.LogPixelsY() * m_dZoom));
    // A container too small to show anything keeps the former mapping.
    if (!SetIsotropic(dc, ex, ey, cx, cy))
        return;
    const QPoint pt = dc.LPtoDP(kScrollArea, -kScrollArea);
    // At a small zoom the scroll area can be narrower than the container, and the canvas shrinks
    // to it. The size is derived from the container, not the canvas, so the pass after setGeometry
    // finds it matching and goes on.
    const std::int32_t w = std::min(pt.x(), cx);
    const std::int32_t h = std::min(pt.y(), cy);
    if (wndDraw->width() != w || wndDraw->height() != h) {
        wndDraw->setGeometry(rnd((cx - w) / 2.0), rnd((cy - h) / 2.0), w, h);
        return;
    }

    g_HandleSize = dc.DPtoLP(kHandlePixels, 0).x();
    if (m_objSelected && m_objSelected->Visible())
        m_objSelected->SetShowResizeBox(true);
    m_sizWindowExt = CSize{ex, ey};
    m_lUnitsPerPixel = std::abs(dc.DPtoLP(1, 1).x());

    // The negated height makes extent.y positive. With a centre x of 1000 and 12700 units across,
    // Left is -5350 and Right 7350.
    const QPoint extent = dc.DPtoLP(wndDraw->width(), -wndDraw->height());
    m_rcPaper.Left = rnd(-extent.x() / 2.0 + ox);
    m_rcPaper.Top = rnd(extent.y() / 2.0 + oy);
    m_rcPaper.Right = ckAdd(m_rcPaper.Left, extent.x());
    m_rcPaper.Bottom = ckSub(m_rcPaper.Top, extent.y());
    wndDraw->update();

    // The bars follow the finished rectangle: Left -5350 becomes 4465. A value that had to be
    // clamped moves m_rcPaper through the handler, unless m_bResizing holds it off.
    SetScrollBar(*scrDrawH, m_rcPaper.Width(), rnd((double(m_rcPaper.Left) + kScrollHalf) / kScrollUnit),
                 [this] { scrDrawH_Change(); });
    SetScrollBar(*scrDrawV, m_rcPaper.Height(), rnd((kScrollHalf - double(m_rcPaper.Top)) / kScrollUnit),
                 [this] { scrDrawV_Change(); });
    UpdateControls();
}

void FMain::wndDrawBack_Resize()
{
    const std::int32_t W = wndDrawBack->width();
    const std::int32_t H = wndDrawBack->height();
    QRect rcCanvas(0, 0, W, H);
    if (!m_doc || m_bAutoZoom) {
        scrDrawH->hide();
        scrDrawV->hide();
    } else {
        const int vw = scrDrawV->width();
        const int hh = scrDrawH->height();
        scrDrawV->setGeometry(W - vw, 0, vw, std::max(0, H - hh));
        scrDrawH->setGeometry(0, H - hh, std::max(0, W - vw), hh);
        scrDrawV->show();
        scrDrawH->show();
        rcCanvas = QRect(0, 0, std::max(0, scrDrawV->x()), std::max(0, scrDrawH->y()));
    }
    // Compared before the geometry is set, because Qt sends no resize event for an unchanged size;
    // a new zoom in the same container would otherwise never be mapped.
    const bool bSameSize = wndDraw->size() == rcCanvas.size();
    wndDraw->setGeometry(rcCanvas);
    if (bSameSize)
        wndDraw_Resize();
}

void FMain::scrDrawH_Change()
{
    if (m_bAutoZoom || m_bResizing)
        return;
    // Moves by the difference from the current left edge, so the rectangle keeps its width: 4465
    // leads back to Left -5350.
    m_rcPaper.Offset(ckSub(ckMul(kScrollUnit, scrDrawH->value()) - kScrollHalf, m_rcPaper.Left), 0);
    wndDraw->update();
}

void FMain::scrDrawV_Change()
{
    if (m_bAutoZoom || m_bResizing)
        return;
    m_rcPaper.Offset(0, ckSub(kScrollHalf - ckMul(kScrollUnit, scrDrawV->value()), m_rcPaper.Top));
    wndDraw->update();
}

void FMain::wndDraw_Paint()
{
    wndDraw->Clear();
    if (!m_doc || m_bLoading)
        return;
    Dc& dc = wndDraw->DC();
    dc.SetLargestZoom(m_dZoomTable.back());
    m_doc->Draw(dc, CSize{wndDraw->width(), wndDraw->height()}, m_rcPaper, 0);
    // Until the pointer has moved after the anchoring click there is no outline to draw.
    if (m_lMouseMode != mmSizing || !m_bAddOutlined)
        return;

    // Works out to minus Left and minus Top: the canvas mapping has its origin in the upper left
    // corner, so document points are shifted by the view's corner before drawing.
    const CPoint offset{rnd(m_rcPaper.Width() / 2.0 - m_rcPaper.HCenter()),
                        rnd(-m_rcPaper.Height() / 2.0 - m_rcPaper.VCenter())};
    auto at = [this, &offset](size_t i) {
        return i < m_ptAdd.size() ? QPoint(m_ptAdd[i].X + offset.X, m_ptAdd[i].Y + offset.Y) : QPoint();
    };
    const DcSaver saver(dc);
    dc.SelectPen(g_hSelPen);
    dc.SelectBrush(g_hNullBrush);
    // Which entries of m_ptAdd count depends on the kind of object: 0 and 1 are the ends of a
    // line, 2 to 5 the corners of a box in drawing order, 2 and 3 the bounding corners of an
    // ellipse.
    switch (m_lAddType) {
    case typTextH:
    case typTextV:
    case typRect: {
        const std::array<QPoint, 5> outline{at(2), at(3), at(4), at(5), at(2)};
        dc.Polyline(outline);
        break;
    }
    case typLine: {
        const std::array<QPoint, 2> segment{at(0), at(1)};
        dc.Polyline(segment);
        break;
    }
    case typEllipse:
        dc.Ellipse(at(2).x(), at(2).y(), at(3).x(), at(3).y());
        break;
    default:
        break;
    }
}

void FMain::SetZoom(double d)
{
    m_bAutoZoom = false;
    m_dZoom = d;
    // Keeps the scroll handlers from replacing the newly centred rectangle with one rounded to the
    // bars' 10-unit steps.
    m_bResizing = true;
    scrDrawH->show();
    scrDrawV->show();
    wndDrawBack_Resize();
    m_bResizing = false;
}

// Takes the first larger step, so m_dZoomTable must be in ascending order. From auto-zoom an equal
// step counts too, as it still switches to a fixed zoom. Beyond the last step nothing changes.
void FMain::IDM_EDIT_ZOOMIN_Click()
{
    for (const double t : m_dZoomTable) {
        if (m_bAutoZoom ? m_dZoom <= t : m_dZoom < t) {
            SetZoom(t);
            return;
        }
    }
}

void FMain::IDM_EDIT_ZOOMOUT_Click()
{
    for (auto it = m_dZoomTable.rbegin(); it != m_dZoomTable.rend(); ++it) {
        if (m_bAutoZoom ? m_dZoom >= *it : m_dZoom > *it) {
            SetZoom(*it);
            return;
        }
    }
}

void FMain::IDM_EDIT_AUTOZOOM_Click()
{
    m_bAutoZoom = true;
    // No object is needed: with auto-zoom on, the call just lays the canvas out again, which hides
    // the bars and refits.
    ScrollSelectionIntoView(nullptr);
    UpdateControls();
}

// Scrolls just when the object's centre is on or outside an edge of the view, and then only far
// enough to bring the nearer edge of its bounds in. With a view 12700 wide, bounds ending at 9000
// give 4630, so the view runs from -3700 to 9000.
void FMain::ScrollSelectionIntoView(const std::shared_ptr<CPlaxObject>& obj)
{
    if (m_bAutoZoom) {
        wndDrawBack_Resize();
        return;
    }
    if (!obj)
        return;
    const std::int32_t cx = rnd(obj->Width() / 2.0 + obj->Left());
    const std::int32_t cy = rnd(obj->Top() - obj->Height() / 2.0);
    CRect2 b;
    GetObjBounds(b, *obj);
    // A copy, since setting the horizontal bar shifts m_rcPaper before the vertical tests are
    // made.
    const CRect2 v = m_rcPaper;

    std::optional<std::int32_t> lH;
    if (cx <= v.Left)
        lH = rnd((double(b.Left) + kScrollHalf) / kScrollUnit);
    else if (cx >= v.Right)
        lH = rnd((double(b.Right) - v.Width() + kScrollHalf) / kScrollUnit);
    if (lH) {
        // An object wider than the view on both sides stays where it is.
        if (ckAdd(obj->Left(), obj->Width()) > v.Right && obj->Left() < v.Left)
            return;
        scrDrawH->setValue(std::clamp(*lH, scrDrawH->minimum(), scrDrawH->maximum()));
    }

    std::optional<std::int32_t> lV;
    if (cy >= v.Top)
        lV = rnd((kScrollHalf - double(b.Top)) / kScrollUnit);
    else if (cy <= v.Bottom)
        lV = rnd((kScrollHalf - double(b.Bottom) - v.Height()) / kScrollUnit);
    if (lV) {
        if (ckSub(obj->Top(), obj->Height()) < v.Bottom && obj->Top() > v.Top)
            return;
        scrDrawV->setValue(std::clamp(*lV, scrDrawV->minimum(), scrDrawV->maximum()));
    }
}

// With 10 units to the pixel and a view corner at -3300, 1650, pixel 33, 15 is 330, -150 from the
// corner and so document point -2970, 1500. DocToPixel undoes this, up to rounding.
CPoint FMain::PixelToDoc(double X, double Y) const
{
    const QPoint pt = wndDraw->DC().DPtoLP(rnd(X), rnd(Y));
    return CPoint{ckAdd(pt.x(), m_rcPaper.Left), ckAdd(pt.y(), m_rcPaper.Top)};
}

QPoint FMain::DocToPixel(const CPoint& pt) const
{
    return wndDraw->DC().LPtoDP(ckSub(pt.X, m_rcPaper.Left), ckSub(pt.Y, m_rcPaper.Top));
}

#include "platform/Dc.h"
#include "platform/Arith.h"
#include "platform/Bitmap.h"
#include <QGuiApplication>
#include <QImage>
#include <QPainterPath>
#include <QPolygon>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Headless platforms report whatever their plugin assumes; the program then behaves as on
// an ordinary 96-dpi screen.
std::int32_t ScreenDpi(bool bX)
{
    const auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app)
        return 96;
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
        return 96;
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return 96;
    const double dpi = bX ? screen->logicalDotsPerInchX() : screen->logicalDotsPerInchY();
    return dpi > 0 ? rnd(dpi) : 96;
}

// Dash patterns in pixels, as a one-pixel patterned pen draws them on a printer or screen.
QList<qreal> DashPattern(std::int32_t lStyle)
{
    switch (lStyle) {
    case PS_DASH:
        return {18, 6};
    case PS_DOT:
        return {3, 3};
    case PS_DASHDOT:
        return {9, 6, 3, 6};
    case PS_DASHDOTDOT:
        return {9, 3, 3, 3, 3, 3};
    default:
        return {};
    }
}

} // namespace

Dc::Dc(QImage& image) : Dc(image, ScreenDpiX(), ScreenDpiY()) {}

Dc::Dc(QPaintDevice& device, std::int32_t lDpiX, std::int32_t lDpiY)
    : m_device(device), m_painter(&device), m_lDpiX(lDpiX > 0 ? lDpiX : 96), m_lDpiY(lDpiY > 0 ? lDpiY : 96)
{
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    m_painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    ApplyPen();
    ApplyBrush();
}

Dc::~Dc() = default;

std::int32_t Dc::ScreenDpiX() { return ScreenDpi(true); }
std::int32_t Dc::ScreenDpiY() { return ScreenDpi(false); }

QRgb Dc::ToRgb(std::uint32_t crColor)
{
    return qRgb(int(crColor & 0xFF), int((crColor >> 8) & 0xFF), int((crColor >> 16) & 0xFF));
}

QImage* Dc::Image() const
{
    return m_device.devType() == QInternal::Image ? static_cast<QImage*>(&m_device) : nullptr;
}

void Dc::SetMapMode(std::int32_t lMode)
{
    m_lMapMode = (lMode == MM_HIMETRIC || lMode == MM_ISOTROPIC) ? lMode : MM_TEXT;
    m_sizWindowExt = QSize(1, 1);
    m_sizViewportExt = QSize(1, 1);
}

bool Dc::SetWindowExt(std::int32_t cx, std::int32_t cy)
{
    if (cx == 0 || cy == 0)
        return false;
    m_sizWindowExt = QSize(cx, cy);
    return true;
}

bool Dc::SetViewportExt(std::int32_t cx, std::int32_t cy)
{
    if (cx == 0 || cy == 0)
        return false;
    m_sizViewportExt = QSize(cx, cy);
    return true;
}

double Dc::IsotropicScale(std::int32_t lViewportExt, std::int32_t lWindowExt) const
{
    // One scale for both axes, the smaller of the two, so the picture is never distorted;
    // each axis keeps its own direction.
    const double s = std::min(std::fabs(double(m_sizViewportExt.width()) / m_sizWindowExt.width()),
                              std::fabs(double(m_sizViewportExt.height()) / m_sizWindowExt.height()));
    return (lViewportExt < 0) != (lWindowExt < 0) ? -s : s;
}

double Dc::ScaleX() const
{
    switch (m_lMapMode) {
    case MM_HIMETRIC:
        return m_lDpiX / 2540.0;
    case MM_ISOTROPIC:
        return IsotropicScale(m_sizViewportExt.width(), m_sizWindowExt.width());
    default:
        return 1.0;
    }
}

double Dc::ScaleY() const
{
    switch (m_lMapMode) {
    case MM_HIMETRIC:
        return -m_lDpiY / 2540.0;
    case MM_ISOTROPIC:
        return IsotropicScale(m_sizViewportExt.height(), m_sizWindowExt.height());
    default:
        return 1.0;
    }
}

QPoint Dc::LPtoDP(QPoint pt) const
{
    const double dx = (double(pt.x()) - m_ptWindowOrg.x()) * ScaleX() + m_ptViewportOrg.x();
    const double dy = (double(pt.y()) - m_ptWindowOrg.y()) * ScaleY() + m_ptViewportOrg.y();
    return QPoint(rnd(dx), rnd(dy));
}

QPoint Dc::DPtoLP(QPoint pt) const
{
    const double lx = (double(pt.x()) - m_ptViewportOrg.x()) / ScaleX() + m_ptWindowOrg.x();
    const double ly = (double(pt.y()) - m_ptViewportOrg.y()) / ScaleY() + m_ptWindowOrg.y();
    return QPoint(rnd(lx), rnd(ly));
}

Pen Dc::SelectPen(const Pen& pen)
{
    const Pen former = m_pen;
    m_pen = pen;
    ApplyPen();
    return former;
}

Brush Dc::SelectBrush(const Brush& brush)
{
    const Brush former = m_brush;
    m_brush = brush;
    ApplyBrush();
    return former;
}

void Dc::ApplyPen()
{
    if (m_pen.IsNull()) {
        m_painter.setPen(Qt::NoPen);
        return;
    }
    const QColor color = QColor::fromRgb(ToRgb(m_pen.Color()));
    if (m_pen.Style() != PS_SOLID) {
        QPen qpen(color, 0);
        qpen.setDashPattern(DashPattern(m_pen.Style()));
        m_painter.setPen(qpen);
        return;
    }
    // The width follows the x scale of the mapping; a width that maps below one pixel, and
    // width 0, draw one pixel.
    const double w = m_pen.Width() * std::fabs(ScaleX());
    const int pixels = w < 1.5 ? 0 : rnd(w);
    m_painter.setPen(QPen(color, pixels, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

void Dc::ApplyBrush()
{
    if (m_brush.IsHollow())
        m_painter.setBrush(Qt::NoBrush);
    else
        m_painter.setBrush(QColor::fromRgb(ToRgb(m_brush.Color())));
}

QRect Dc::DeviceRect(std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b) const
{
    const QPoint p1 = LPtoDP(l, t);
    const QPoint p2 = LPtoDP(r, b);
    return QRect(QPoint(std::min(p1.x(), p2.x()), std::min(p1.y(), p2.y())),
                 QSize(std::abs(p2.x() - p1.x()), std::abs(p2.y() - p1.y())));
}

QPolygon Dc::ToDevice(std::span<const QPoint> pts) const
{
    QPolygon device;
    device.reserve(qsizetype(pts.size()));
    for (const QPoint& pt : pts)
        device.append(LPtoDP(pt));
    return device;
}

void Dc::Polygon(std::span<const QPoint> pts)
{
    const QPolygon device = ToDevice(pts);
    // The pen width depends on the mapping, which may have changed since it was selected.
    ApplyPen();
    m_painter.drawPolygon(device, Qt::OddEvenFill);
}

void Dc::Polyline(std::span<const QPoint> pts)
{
    const QPolygon device = ToDevice(pts);
    ApplyPen();
    m_painter.drawPolyline(device);
}

void Dc::Rectangle(std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b)
{
    const QPoint pts[] = {{l, t}, {l, b}, {r, b}, {r, t}};
    Polygon(pts);
}

void Dc::RoundRect(std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b, std::int32_t cx, std::int32_t cy)
{
    const QRect rc = DeviceRect(l, t, r, b);
    ApplyPen();
    m_painter.drawRoundedRect(QRectF(rc), std::fabs(cx * ScaleX()) / 2, std::fabs(cy * ScaleY()) / 2,
                              Qt::AbsoluteSize);
}

namespace {

// Whether every pixel of the device, with a pixel to spare, lies inside the ellipse
// inscribed in rc: then the ellipse's fill is all of it that can show.
bool EllipseCoversDevice(const QRect& rc, const QPaintDevice& device)
{
    if (rc.width() <= device.width() || rc.height() <= device.height())
        return false;
    const double a = rc.width() / 2.0, b = rc.height() / 2.0;
    const double cx = rc.x() + a, cy = rc.y() + b;
    for (const double x : {-1.0, device.width() + 1.0})
        for (const double y : {-1.0, device.height() + 1.0}) {
            const double u = (x - cx) / a, v = (y - cy) / b;
            if (u * u + v * v >= 1.0)
                return false;
        }
    return true;
}

} // namespace

void Dc::Ellipse(std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b)
{
    const QRect rc = DeviceRect(l, t, r, b);
    // The painter's time grows with the length of the outline, so an ellipse many times
    // larger than the device (a damaged record's, or a gradient band of one) could take
    // seconds; when it covers the device its outline is off the device and only the fill
    // shows.
    if (EllipseCoversDevice(rc, m_device)) {
        m_painter.fillRect(QRect(0, 0, m_device.width(), m_device.height()), m_painter.brush());
        return;
    }
    ApplyPen();
    m_painter.drawEllipse(QRectF(rc));
}

void Dc::FillRect(std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b, const Brush& brush)
{
    if (brush.IsHollow())
        return;
    m_painter.fillRect(DeviceRect(l, t, r, b), QColor::fromRgb(ToRgb(brush.Color())));
}

void Dc::IntersectClipPath(const QPainterPath& devicePath)
{
    m_painter.setClipPath(devicePath, m_painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
}

void Dc::IntersectClipPolygon(std::span<const QPoint> devicePts)
{
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    path.addPolygon(QPolygonF(QPolygon(QList<QPoint>(devicePts.begin(), devicePts.end()))));
    path.closeSubpath();
    IntersectClipPath(path);
}

void Dc::IntersectClipEllipse(std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b)
{
    QPainterPath path;
    path.addEllipse(QRectF(QRect(QPoint(std::min(l, r), std::min(t, b)),
                                 QSize(std::abs(r - l), std::abs(b - t)))));
    IntersectClipPath(path);
}

bool Dc::HasClip() const { return m_painter.hasClipping(); }

Dc::ClipState Dc::SaveClip() const
{
    ClipState state;
    state.bClipped = m_painter.hasClipping();
    if (state.bClipped)
        state.path = std::make_shared<QPainterPath>(m_painter.clipPath());
    return state;
}

void Dc::RestoreClip(const ClipState& state)
{
    if (state.bClipped)
        m_painter.setClipPath(*state.path, Qt::ReplaceClip);
    else
        m_painter.setClipping(false);
}

void Dc::StretchBlt(std::int32_t x, std::int32_t y, std::int32_t cx, std::int32_t cy, const QImage& src,
                    std::int32_t xSrc, std::int32_t ySrc, std::int32_t cxSrc, std::int32_t cySrc)
{
    const QPoint p1 = LPtoDP(x, y);
    const QPoint p2 = LPtoDP(ckAdd(x, cx), ckAdd(y, cy));
    const std::int32_t dw = ckSub(p2.x(), p1.x());
    const std::int32_t dh = ckSub(p2.y(), p1.y());
    if (dw == 0 || dh == 0 || cxSrc == 0 || cySrc == 0 || src.isNull())
        return;
    const QRect srcRect(QPoint(std::min(xSrc, xSrc + cxSrc), std::min(ySrc, ySrc + cySrc)),
                        QSize(std::abs(cxSrc), std::abs(cySrc)));
    // The whole bitmap is shared, not copied: a picture's may take hundreds of megabytes.
    QImage part = srcRect == src.rect() ? src : CheckedBitmap(src.copy(srcRect));
    const bool bMirrorX = (dw < 0) != (cxSrc < 0);
    const bool bMirrorY = (dh < 0) != (cySrc < 0);
    if (bMirrorX || bMirrorY)
        part = CheckedBitmap(part.mirrored(bMirrorX, bMirrorY));
    // Only a shrink on both axes is done here: its result is never larger than the source.
    if (m_lStretchMode == HALFTONE && std::abs(dw) <= part.width() && std::abs(dh) <= part.height() &&
        (std::abs(dw) < part.width() || std::abs(dh) < part.height()))
        // Qt's smooth shrink averages the block of source pixels behind each pixel kept;
        // it works on the colours, not on a one-bit picture's indices.
        part = CheckedBitmap(CheckedBitmap(part.convertToFormat(QImage::Format_RGB32))
                                 .scaled(std::abs(dw), std::abs(dh), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    const QRectF target(QPointF(std::min(p1.x(), p2.x()), std::min(p1.y(), p2.y())),
                        QSizeF(std::abs(dw), std::abs(dh)));
    m_painter.drawImage(target, part, QRectF(part.rect()));
}

void Dc::StretchBlt(std::int32_t x, std::int32_t y, std::int32_t cx, std::int32_t cy, const Dc& src,
                    std::int32_t xSrc, std::int32_t ySrc, std::int32_t cxSrc, std::int32_t cySrc)
{
    const QImage* image = src.Image();
    if (!image)
        return;
    const QPoint s1 = src.LPtoDP(xSrc, ySrc);
    const QPoint s2 = src.LPtoDP(ckAdd(xSrc, cxSrc), ckAdd(ySrc, cySrc));
    StretchBlt(x, y, cx, cy, *image, s1.x(), s1.y(), ckSub(s2.x(), s1.x()), ckSub(s2.y(), s1.y()));
}

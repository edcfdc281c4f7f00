#pragma once
#include "platform/Brush.h"
#include "platform/Font.h"
#include "platform/Pen.h"
#include <QPainter>
#include <QPoint>
#include <QSize>
#include <cstdint>
#include <memory>
#include <span>

class QImage;
class QPaintDevice;
class QPainterPath;

// How a shrinking StretchBlt treats the rows and columns it eliminates.
enum DcStretchMode : std::int32_t {
    COLORONCOLOR = 3, // dropped: each pixel kept is one pixel of the source
    HALFTONE = 4,     // averaged: each pixel kept is the mean of the source pixels it stands for
};

// How logical units become device pixels.
enum DcMapMode : std::int32_t {
    MM_TEXT = 1,      // one unit is one pixel, y downward
    MM_HIMETRIC = 3,  // one unit is a hundredth of a millimetre at the device's resolution, y upward
    MM_ISOTROPIC = 7, // window extent onto viewport extent, one scale on both axes
};

// A device context: what the drawing code draws through, whatever the target (a bitmap, the
// printer, the canvas's buffer). Coordinates given to it are logical; it maps them to device
// pixels itself, rounding each point to the nearest pixel (halves to even) before drawing,
// so shapes that share an edge in logical units share it in pixels and meet without seams.
// Antialiasing is off for the same reason.
//
// A fresh context has the text mapping, a black one-pixel solid pen, a white solid brush,
// the default font, black text, no clip and the stretch mode COLORONCOLOR. The pen, the brush
// and the clip are restored by DcSaver.
class Dc {
public:
    // A memory context on a bitmap; it reports the screen's resolution, as memory contexts do.
    explicit Dc(QImage& image);
    // A context on any paint device (a printer, a bitmap at a chosen resolution).
    Dc(QPaintDevice& device, std::int32_t lDpiX, std::int32_t lDpiY);
    ~Dc();
    Dc(const Dc&) = delete;
    Dc& operator=(const Dc&) = delete;

    // The screen's resolution in dots per inch; 96 when there is no real screen.
    static std::int32_t ScreenDpiX();
    static std::int32_t ScreenDpiY();
    // A colour value's low 24 bits (0x00BBGGRR) as an opaque Qt colour.
    static QRgb ToRgb(std::uint32_t crColor);

    std::int32_t LogPixelsX() const { return m_lDpiX; }
    std::int32_t LogPixelsY() const { return m_lDpiY; }
    QPaintDevice& Device() const { return m_device; }
    // The bitmap under a memory context; nullptr for other devices.
    QImage* Image() const;
    // Drawing that this class does not offer (text) goes straight to the painter, whose
    // transform is the identity: it takes device pixels.
    QPainter& Painter() { return m_painter; }

    // Mapping. Changing the mode resets both extents to (1, 1). Extents with a zero
    // component are refused (false) and leave the mapping as it was.
    void SetMapMode(std::int32_t lMode);
    std::int32_t MapMode() const { return m_lMapMode; }
    void SetWindowOrg(std::int32_t x, std::int32_t y) { m_ptWindowOrg = QPoint(x, y); }
    void SetViewportOrg(std::int32_t x, std::int32_t y) { m_ptViewportOrg = QPoint(x, y); }
    bool SetWindowExt(std::int32_t cx, std::int32_t cy);
    bool SetViewportExt(std::int32_t cx, std::int32_t cy);
    QPoint WindowOrg() const { return m_ptWindowOrg; }
    QPoint ViewportOrg() const { return m_ptViewportOrg; }
    QSize WindowExt() const { return m_sizWindowExt; }
    QSize ViewportExt() const { return m_sizViewportExt; }
    // For a view the user zooms, the largest magnification it shows (1 shows a length at its
    // size at the context's resolution); 0, the default, for an output drawn at one size. What
    // draws a picture into such a view may decode it once for every zoom.
    void SetLargestZoom(double dZoom) { m_dLargestZoom = dZoom; }
    double LargestZoom() const { return m_dLargestZoom; }

    // Device pixels per logical unit, with sign (negative on y when y grows upward).
    double ScaleX() const;
    double ScaleY() const;
    // Conversions rounded to the nearest integer, halves to even; a result beyond 32 bits
    // raises the overflow error.
    QPoint LPtoDP(QPoint pt) const;
    QPoint DPtoLP(QPoint pt) const;
    QPoint LPtoDP(std::int32_t x, std::int32_t y) const { return LPtoDP(QPoint(x, y)); }
    QPoint DPtoLP(std::int32_t x, std::int32_t y) const { return DPtoLP(QPoint(x, y)); }

    // Selecting returns the former pen or brush, so a caller can select it back.
    Pen SelectPen(const Pen& pen);
    Brush SelectBrush(const Brush& brush);
    const Pen& CurrentPen() const { return m_pen; }
    const Brush& CurrentBrush() const { return m_brush; }

    // Text state for TextOut and GetTextExtentPoint32 (DcFont.h). Selecting returns the former
    // font, setting the colour (0x00BBGGRR) the former colour. Text never has a background.
    Font SelectFont(const Font& font)
    {
        Font former = m_font;
        m_font = font;
        return former;
    }
    const Font& CurrentFont() const { return m_font; }
    std::uint32_t SetTextColor(std::uint32_t crColor)
    {
        const std::uint32_t former = m_crTextColor;
        m_crTextColor = crColor & 0xFFFFFFu;
        return former;
    }
    std::uint32_t TextColor() const { return m_crTextColor; }

    // Shapes in logical units, outlined with the pen and filled with the brush.
    void Polygon(std::span<const QPoint> pts);   // alternate (even-odd) fill
    void Polyline(std::span<const QPoint> pts);  // pen only
    void Rectangle(std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b);
    // cx, cy: width and height of the ellipse that rounds each corner, logical units.
    void RoundRect(std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b, std::int32_t cx, std::int32_t cy);
    void Ellipse(std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b);
    // Fills with the given brush, without outline and without selecting it.
    void FillRect(std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b, const Brush& brush);

    // Clipping in device pixels. Each call narrows the clip in force (it never widens what a
    // caller allowed); DcSaver puts the former clip back.
    void IntersectClipPolygon(std::span<const QPoint> devicePts);
    void IntersectClipEllipse(std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b);
    bool HasClip() const;

    // Returns the former mode.
    std::int32_t SetStretchBltMode(std::int32_t lMode)
    {
        const std::int32_t former = m_lStretchMode;
        m_lStretchMode = lMode;
        return former;
    }

    // Copies a part of a bitmap onto a logical rectangle, stretching it nearest-neighbour; a
    // shrink on both axes drops or averages what it eliminates as the stretch mode says.
    // Extents of opposite sign on the two sides mirror the picture. The
    // source rectangle is in the bitmap's pixels.
    void StretchBlt(std::int32_t x, std::int32_t y, std::int32_t cx, std::int32_t cy,
                    const QImage& src, std::int32_t xSrc, std::int32_t ySrc, std::int32_t cxSrc, std::int32_t cySrc);
    // The same from another memory context, the source rectangle in its logical units.
    void StretchBlt(std::int32_t x, std::int32_t y, std::int32_t cx, std::int32_t cy,
                    const Dc& src, std::int32_t xSrc, std::int32_t ySrc, std::int32_t cxSrc, std::int32_t cySrc);

private:
    friend class DcSaver;

    struct ClipState {
        bool bClipped = false;
        std::shared_ptr<QPainterPath> path;
    };
    ClipState SaveClip() const;
    void RestoreClip(const ClipState& state);
    void IntersectClipPath(const QPainterPath& devicePath);

    double IsotropicScale(std::int32_t lViewportExt, std::int32_t lWindowExt) const;
    void ApplyPen();
    void ApplyBrush();
    QPolygon ToDevice(std::span<const QPoint> pts) const;
    QRect DeviceRect(std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b) const;

    QPaintDevice& m_device;
    QPainter m_painter;
    std::int32_t m_lDpiX;
    std::int32_t m_lDpiY;
    std::int32_t m_lMapMode = MM_TEXT;
    QPoint m_ptWindowOrg;
    QPoint m_ptViewportOrg;
    QSize m_sizWindowExt{1, 1};
    QSize m_sizViewportExt{1, 1};
    Pen m_pen;
    Brush m_brush;
    Font m_font;
    std::uint32_t m_crTextColor = 0;
    std::int32_t m_lStretchMode = COLORONCOLOR;
    double m_dLargestZoom = 0;
};

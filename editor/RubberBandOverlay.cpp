/*
 * Keeps the band's two corners and draws the dotted frame from them when the overlay is painted.
 * Showing or hiding a band hands the canvas the region to show again. A filter on the canvas's
 * events keeps the overlay at its size.
 */
#include "editor/RubberBandOverlay.h"
#include "editor/CanvasWidget.h"
#include "platform/FocusRect.h"
#include <QEvent>
#include <QPainter>
#include <algorithm>

RubberBandOverlay::RubberBandOverlay(CanvasWidget* canvas) : QWidget(canvas), m_canvas(canvas)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(canvas->rect());
    canvas->installEventFilter(this);
    show();
}

void RubberBandOverlay::ShowBand(const QPoint& pt1, const QPoint& pt2)
{
    QRegion region = Covered(pt1, pt2);
    // The old frame's pixels belong to the region too, or they would stay behind as the band
    // moves.
    if (m_band)
        region += Covered(m_band->first, m_band->second);
    m_band = std::make_pair(pt1, pt2);
    m_canvas->ShowAgain(region);
}

void RubberBandOverlay::HideBand()
{
    if (!m_band)
        return;
    // The region is worked out from the corners, so they are cleared only afterwards.
    m_canvas->ShowAgain(Covered(m_band->first, m_band->second));
    m_band.reset();
}

QRegion RubberBandOverlay::Covered(const QPoint& pt1, const QPoint& pt2)
{
    // The frame's right and bottom pixel edges are outside it.
    const QRect frame(QPoint(std::min(pt1.x(), pt2.x()), std::min(pt1.y(), pt2.y())),
                      QPoint(std::max(pt1.x(), pt2.x()) - 1, std::max(pt1.y(), pt2.y()) - 1));
    // Corners (2, 3) and (12, 8) give a frame of 10 x 5 pixels; taking out the inner 8 x 3 leaves
    // a ring of 26.
    return QRegion(frame).subtracted(QRegion(frame.adjusted(1, 1, -1, -1)));
}

void RubberBandOverlay::paintEvent(QPaintEvent*)
{
    if (!m_band)
        return;
    QPainter painter(this);
    DrawFocusRect(painter, m_band->first.x(), m_band->first.y(), m_band->second.x(), m_band->second.y());
}

bool RubberBandOverlay::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

#include "editor/RubberBandOverlay.h"
#include "platform/FocusRect.h"
#include <QEvent>
#include <QPainter>

RubberBandOverlay::RubberBandOverlay(QWidget* canvas) : QWidget(canvas)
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
    if (m_band)
        update(Covered(m_band->first, m_band->second));
    m_band = std::make_pair(pt1, pt2);
    update(Covered(pt1, pt2));
}

void RubberBandOverlay::HideBand()
{
    if (!m_band)
        return;
    update(Covered(m_band->first, m_band->second));
    m_band.reset();
}

QRect RubberBandOverlay::Covered(const QPoint& pt1, const QPoint& pt2)
{
    return QRect(pt1, pt2).normalized();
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

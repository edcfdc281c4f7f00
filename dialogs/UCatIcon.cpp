/*
 * Adapts the base item to a taller, wrapping caption and turns double-clicks and pointer moves
 * into signals.
 */
#include "dialogs/UCatIcon.h"
#include "dialogs/MouseCodes.h"
#include "platform/Arith.h"
#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>

// The base constructor has already set the font, so measuring two sample lines here gives a
// default height of two caption lines in that font.
UCatIcon::UCatIcon(QWidget* parent)
    : UIcon(parent),
      m_lLabelHeight(QFontMetrics(font()).boundingRect(QRect(), 0, QStringLiteral("①\n②")).height())
{
    // Without tracking, Qt reports moves only while a button is held; the labels need it too,
    // since they cover part of the tile.
    setMouseTracking(true);
    lblCaption->setWordWrap(true);
    lblCaption->setMouseTracking(true);
    imgIcon->setMouseTracking(true);
    lblCaption->resize(lblCaption->width(), m_lLabelHeight);
}

void UCatIcon::SetLabelHeight(std::int32_t lHeight)
{
    m_lLabelHeight = std::max(lHeight, 0);
    lblCaption->resize(lblCaption->width(), m_lLabelHeight);
    ResizeLayout();
}

void UCatIcon::RecalcLayout()
{
    const int w = width();
    const int labelWidth = w >= 8 ? w - 8 : 0;
    // A tile 64 pixels wide gets a caption 56 wide at x = 4; below 8 pixels the width becomes 0
    // instead of negative.
    lblCaption->setGeometry(w >= 8 ? 4 : 0, height() - m_lLabelHeight - 2, labelWidth, m_lLabelHeight);
    const QPixmap pic = imgIcon->pixmap();
    const QSize siz = pic.isNull() ? QSize(0, 0) : pic.size();
    imgIcon->move(rnd((w - siz.width()) / 2.0), rnd((height() - m_lLabelHeight - siz.height()) / 2.0));
}

void UCatIcon::DoubleClicked()
{
    emit DblClick();
}

void UCatIcon::mouseMoveEvent(QMouseEvent* event)
{
    if (!IsOverIcon(event->position().toPoint()))
        emit MouseMove(MouseButtonCode(*event), MouseShiftCode(*event), event->position().x(), event->position().y());
}

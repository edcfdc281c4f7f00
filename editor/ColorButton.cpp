/*
 * Paints a push button in layers: the style's bevel, a flat fill in the palette's button colour,
 * then the focus frame. The button's label is not drawn.
 */
#include "editor/ColorButton.h"
#include <QStyleOptionButton>
#include <QStylePainter>

void ColorButton::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // The frame stays the style's, so the button still looks pressed, disabled or focused.
    painter.drawControl(QStyle::CE_PushButtonBevel, option);
    painter.fillRect(style()->subElementRect(QStyle::SE_PushButtonContents, &option, this),
                     palette().color(QPalette::Button));
    // Drawn after the fill, which would otherwise paint over it.
    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = style()->subElementRect(QStyle::SE_PushButtonFocusRect, &option, this);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

/*
 * Recolours a widget by changing one role in a copy of its palette and setting it back, which
 * leaves the other roles alone.
 */
#include "dialogs/WidgetColor.h"
#include "platform/SysColor.h"
#include <QPalette>
#include <QWidget>

void SetWidgetBackColor(QWidget& widget, std::uint32_t lColor)
{
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, WindowColor(lColor));
    widget.setPalette(palette);
    // Without this a plain child widget would not paint its Window colour.
    widget.setAutoFillBackground(true);
}

void SetWidgetForeColor(QWidget& widget, std::uint32_t lColor)
{
    QPalette palette = widget.palette();
    palette.setColor(QPalette::WindowText, WindowColor(lColor));
    widget.setPalette(palette);
}

#include "platform/SysColor.h"
#include <QGuiApplication>
#include <QPalette>

QColor WindowColor(std::uint32_t lColor)
{
    if (!(lColor & 0x80000000u))
        return QColor(int(lColor & 0xFF), int((lColor >> 8) & 0xFF), int((lColor >> 16) & 0xFF));
    const QPalette palette = QGuiApplication::palette();
    switch (lColor & 0xFF) {
    case vbWindowBackground & 0xFF: return palette.color(QPalette::Base);
    case vbWindowText & 0xFF: return palette.color(QPalette::Text);
    case vbApplicationWorkspace & 0xFF: return palette.color(QPalette::Dark);
    case vbHighlight & 0xFF: return palette.color(QPalette::Highlight);
    case vbHighlightText & 0xFF: return palette.color(QPalette::HighlightedText);
    case vbButtonText & 0xFF: return palette.color(QPalette::ButtonText);
    case vbButtonFace & 0xFF:
    default: return palette.color(QPalette::Button);
    }
}

#pragma once
#include <cstdint>

class QWidget;

// Window colours (SysColor.h) put on a widget: the background it fills itself with, and the
// colour its text is written in.
void SetWidgetBackColor(QWidget& widget, std::uint32_t lColor);
void SetWidgetForeColor(QWidget& widget, std::uint32_t lColor);

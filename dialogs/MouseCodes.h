#pragma once
#include <QMouseEvent>

// A mouse event's buttons and modifier keys as the controls report them: buttons 1 left,
// 2 right, 4 middle; keys 1 Shift, 2 Ctrl, 4 Alt.
int MouseButtonCode(const QMouseEvent& event);
int MouseShiftCode(const QMouseEvent& event);

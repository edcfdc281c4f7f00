/*
 * Folds a Qt mouse event's state into bit sums, so left and right held together give 1 + 2 = 3.
 */
#include "dialogs/MouseCodes.h"

int MouseButtonCode(const QMouseEvent& event)
{
    // On a release, buttons() no longer holds the released button, so button() adds it.
    const Qt::MouseButtons buttons = event.buttons() | event.button();
    return (buttons & Qt::LeftButton ? 1 : 0) | (buttons & Qt::RightButton ? 2 : 0) |
           (buttons & Qt::MiddleButton ? 4 : 0);
}

int MouseShiftCode(const QMouseEvent& event)
{
    const Qt::KeyboardModifiers keys = event.modifiers();
    return (keys & Qt::ShiftModifier ? 1 : 0) | (keys & Qt::ControlModifier ? 2 : 0) |
           (keys & Qt::AltModifier ? 4 : 0);
}

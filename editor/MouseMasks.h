#pragma once
#include <Qt>
#include <cstdint>

// Button and modifier masks as the window's mouse and key handlers take them: 1 left, 2 right,
// 4 middle; 1 Shift, 2 Ctrl, 4 Alt.
inline std::int32_t ButtonMask(Qt::MouseButtons buttons)
{
    return (buttons & Qt::LeftButton ? 1 : 0) | (buttons & Qt::RightButton ? 2 : 0) | (buttons & Qt::MiddleButton ? 4 : 0);
}

inline std::int32_t ShiftMask(Qt::KeyboardModifiers modifiers)
{
    return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0)
           | (modifiers & Qt::AltModifier ? 4 : 0);
}

#pragma once
#include <Qt>
#include <functional>

// Which modifier keys are held down at this moment. The program asks the window system;
// tests put a source of their own in its place.
Qt::KeyboardModifiers CurrentKeyModifiers();
// Replaces the source; an empty function gives back the window system's.
void SetKeyModifierSource(std::function<Qt::KeyboardModifiers()> source);

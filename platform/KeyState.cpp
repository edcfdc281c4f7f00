/*
 * Calls the installed source for the modifier keys, or asks Qt's window-system query when the
 * stored function is empty.
 */
#include "platform/KeyState.h"
#include <QGuiApplication>

namespace {
std::function<Qt::KeyboardModifiers()>& Source()
{
    static std::function<Qt::KeyboardModifiers()> source;
    return source;
}
}

Qt::KeyboardModifiers CurrentKeyModifiers()
{
    if (Source())
        return Source()();
    return QGuiApplication::queryKeyboardModifiers();
}

void SetKeyModifierSource(std::function<Qt::KeyboardModifiers()> source)
{
    Source() = std::move(source);
}

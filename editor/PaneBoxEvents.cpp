/*
 * Filters the events of the watched boxes and passes them to the handlers registered for each box.
 * A handler can use up a key by setting its code to 0, which stops the event before the box sees
 * it. Handlers run through RunGuarded, except KeyUp, which is called directly.
 */
#include "editor/PaneBoxEvents.h"
#include "editor/EditControl.h"
#include "editor/HandlerGuard.h"
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QWidget>

namespace {

bool IsEditMenuKey(const QKeyEvent& event)
{
    static const QKeyCombination keys[] = {
        Qt::CTRL | Qt::Key_Z, Qt::CTRL | Qt::Key_X, Qt::CTRL | Qt::Key_C, Qt::CTRL | Qt::Key_V,
        QKeyCombination(Qt::Key_Delete),
    };
    // The modifiers must match exactly, so Ctrl+Shift+Z is not taken for Ctrl+Z.
    const QKeyCombination pressed = event.keyCombination();
    for (const QKeyCombination key : keys)
        if (pressed == key)
            return true;
    return false;
}

// Opening a context menu or switching windows therefore does not commit a box.
bool IsPaneFocusChange(const QFocusEvent& event)
{
    return event.reason() != Qt::ActiveWindowFocusReason && event.reason() != Qt::PopupFocusReason;
}

} // namespace

void PaneBoxEvents::Watch(QWidget* box, Handlers handlers)
{
    // Watching a box again replaces its handlers.
    m_boxes[box] = std::move(handlers);
    box->installEventFilter(this);
}

bool PaneBoxEvents::eventFilter(QObject* watched, QEvent* event)
{
    const auto found = m_boxes.find(watched);
    if (found == m_boxes.end())
        return false;
    const Handlers& on = found->second;
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        if (IsEditMenuKey(static_cast<QKeyEvent&>(*event))) {
            // An accepted override would send the key to the box as ordinary typing. Ignoring it
            // and stopping it here leaves it to the menu's shortcut.
            event->ignore();
            return true;
        }
        return false;
    case QEvent::FocusIn:
        if (on.GotFocus && IsPaneFocusChange(static_cast<QFocusEvent&>(*event)))
            RunGuarded(on.GotFocus);
        return false;
    case QEvent::FocusOut:
        if (on.LostFocus && IsPaneFocusChange(static_cast<QFocusEvent&>(*event)))
            RunGuarded(on.LostFocus);
        return false;
    case QEvent::KeyPress: {
        auto& key = static_cast<QKeyEvent&>(*event);
        if (on.KeyDown) {
            std::int32_t KeyCode = key.key();
            RunGuarded([&] { on.KeyDown(KeyCode); });
            // A key used up here does not reach KeyPress either.
            if (KeyCode == 0)
                return true;
        }
        // Arrow and function keys carry no text and skip this step.
        if (on.KeyPress && key.text().size() == 1) {
            std::int32_t KeyAscii = key.text().at(0).unicode();
            RunGuarded([&] { on.KeyPress(KeyAscii); });
            if (KeyAscii == 0)
                return true;
        }
        return false;
    }
    case QEvent::KeyRelease:
        if (on.KeyUp)
            on.KeyUp();
        return false;
    case QEvent::InputMethod: {
        // Text composed with an input method arrives without key presses; the box's length
        // limit applies to it all the same.
        auto& input = static_cast<QInputMethodEvent&>(*event);
        const QString strFitting = EditControl(static_cast<QWidget*>(watched)).Fitting(input.commitString());
        // The event is rewritten just when text was cut off, with its replacement range kept; the
        // box then inserts what fits.
        if (strFitting.size() < input.commitString().size())
            input.setCommitString(strFitting, input.replacementStart(), input.replacementLength());
        return false;
    }
    default:
        return false;
    }
}

#pragma once
#include <QObject>
#include <cstdint>
#include <functional>
#include <map>

class QWidget;

// Hands the focus and key events of the pane boxes to the window's handlers. The Edit menu's
// shortcuts are left to the menu, so that Ctrl+Z, Ctrl+X, Ctrl+C, Ctrl+V and Del run the
// window's Edit commands (which keep the undo record) rather than the box's own; while a
// command is disabled its key reaches the box as usual.
//
// Text composed with an input method is cut to the room the box's length limit leaves.
//
// Focus that goes to or comes from another window or a pop-up is no focus change of the pane:
// it does not reach the handlers.
class PaneBoxEvents : public QObject {
public:
    struct Handlers {
        std::function<void()> GotFocus;
        std::function<void()> LostFocus;
        // Qt's key code; set to 0 when the handler used the key, which then goes no further.
        std::function<void(std::int32_t& KeyCode)> KeyDown;
        // The character typed; set to 0 to discard it.
        std::function<void(std::int32_t& KeyAscii)> KeyPress;
        std::function<void()> KeyUp;
    };

    using QObject::QObject;
    void Watch(QWidget* box, Handlers handlers);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::map<QObject*, Handlers> m_boxes;
};

#include "dialogs/NoInputMethod.h"
#include <QEvent>
#include <QInputMethodQueryEvent>
#include <QWidget>

namespace {

// A line edit answers the input method's question itself, whatever its WA_InputMethodEnabled,
// so the answer is corrected after the box has given it.
class NoInputMethodFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::InputMethodQuery)
            return false;
        auto* query = static_cast<QInputMethodQueryEvent*>(event);
        watched->event(query);
        if (query->queries() & Qt::ImEnabled)
            query->setValue(Qt::ImEnabled, false);
        return true;
    }
};

} // namespace

void DisableInputMethod(QWidget& box)
{
    box.setAttribute(Qt::WA_InputMethodEnabled, false);
    box.installEventFilter(new NoInputMethodFilter(&box));
}

#pragma once
#include <QApplication>
#include <QInputMethodQueryEvent>
#include <QWidget>

// Whether an input method would compose text into the box: the question the platform's input
// method asks the focus widget.
inline bool AcceptsInputMethod(QWidget* box)
{
    QInputMethodQueryEvent query(Qt::ImEnabled);
    QApplication::sendEvent(box, &query);
    return query.value(Qt::ImEnabled).toBool();
}

#pragma once
#include <QLabel>
#include <QPlainTextEdit>
#include <QString>
#include <QStringList>
#include <QWidget>

// Puts a control on a pane at its place (pixels from the pane's top-left corner).
template <class Control>
Control* PanePlace(Control* control, QWidget* pane, int x, int y, int w, int h = 22)
{
    control->setParent(pane);
    control->setGeometry(x, y, w, h);
    return control;
}

// A multi-line text box of a pane. Tab and Shift+Tab move to the next and the previous
// control, as in every other control of the pane: a TAB typed into the text would not show,
// and a TAB that comes with pasted text is kept.
inline QPlainTextEdit* PaneTextBox(QWidget* pane, int x, int y, int w, int h)
{
    auto* box = PanePlace(new QPlainTextEdit, pane, x, y, w, h);
    box->setTabChangesFocus(true);
    return box;
}

// A caption beside or above a pane's control.
inline QLabel* PaneCaption(QWidget* pane, const QString& strText, int x, int y, int w)
{
    return PanePlace(new QLabel(strText), pane, x, y, w);
}

// The angles a pane's rotation list offers, from 180 down to -180 degrees.
inline QStringList PaneRotationAngles()
{
    return {QStringLiteral("180"), QStringLiteral("135"), QStringLiteral("90"),  QStringLiteral("45"),  QStringLiteral("0"),
            QStringLiteral("-45"), QStringLiteral("-90"), QStringLiteral("-135"), QStringLiteral("-180")};
}

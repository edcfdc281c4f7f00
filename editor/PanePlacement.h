#pragma once
#include <QLabel>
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

/*
 * Keeps a running vertical position that each added control moves down, so the order of the Add
 * calls is the order of the rows.
 */
#pragma once
#include <QLabel>
#include <QString>
#include <QWidget>

// Places a pane's controls one row under the other, each with its caption to the left.
class PaneRows {
public:
    PaneRows(QWidget* pane, int top) : m_pane(pane), m_y(top) {}

    template <class Control>
    Control* Add(const QString& strCaption, Control* control, int height = 24)
    {
        control->setParent(m_pane);
        // Without a caption the control still starts at x = 88, in line with the other rows.
        if (!strCaption.isEmpty()) {
            auto* label = new QLabel(strCaption, m_pane);
            label->setGeometry(kMargin, m_y, kCaptionWidth, 24);
        }
        control->setGeometry(kMargin + kCaptionWidth, m_y, kControlWidth, height);
        // A row of height 24 placed at 8 puts the next one at 8 + 24 + 6 = 38.
        m_y += height + kSpacing;
        return control;
    }

    int Bottom() const { return m_y; }

private:
    static constexpr int kMargin = 8;
    static constexpr int kCaptionWidth = 80;
    static constexpr int kControlWidth = 170;
    static constexpr int kSpacing = 6;

    QWidget* m_pane;
    int m_y;
};

/*
 * Steps the number in a text box that belongs to someone else. Both arrows lead to Step, which
 * takes the box's text as the starting point, so typed input counts without being reported here.
 * m_lValue holds the last value written and is the fallback.
 */
#include "dialogs/UpDown.h"
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

UpDown::UpDown(QLineEdit* buddy, int lMin, int lMax, int lValue, QWidget* parent)
    : QWidget(parent)
    , m_buddy(buddy)
    , m_up(new QToolButton(this))
    , m_down(new QToolButton(this))
    , m_lMin(lMin)
    , m_lMax(lMax)
    , m_lValue(std::clamp(lValue, lMin, lMax))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (auto* button : {m_up, m_down}) {
        button->setAutoRepeat(true);
        // Clicking an arrow leaves the keyboard focus where it was.
        button->setFocusPolicy(Qt::NoFocus);
        button->setFixedWidth(17);
        button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
        layout->addWidget(button);
    }
    m_up->setArrowType(Qt::UpArrow);
    m_down->setArrowType(Qt::DownArrow);
    connect(m_up, &QToolButton::clicked, this, &UpDown::StepUp);
    connect(m_down, &QToolButton::clicked, this, &UpDown::StepDown);
}

void UpDown::StepUp()
{
    Step(1);
}

void UpDown::StepDown()
{
    Step(-1);
}

// A box that holds no number in the range steps from the value last written.
void UpDown::Step(int lDelta)
{
    bool ok = false;
    const int lTyped = m_buddy->text().trimmed().toInt(&ok);
    // With a range of 1 to 10, "25" counts as 10, so a step down writes 9. Empty text, or a number
    // too large for an int, fails to convert and uses m_lValue.
    const int lFrom = ok ? std::clamp(lTyped, m_lMin, m_lMax) : m_lValue;
    m_lValue = std::clamp(lFrom + lDelta, m_lMin, m_lMax);
    m_buddy->setText(QString::number(m_lValue));
    if (m_change)
        m_change();
}

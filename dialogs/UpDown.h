#pragma once
#include <QWidget>
#include <functional>

class QLineEdit;
class QToolButton;

// The up-down arrows beside a number box: each click reads the number in the box, steps it
// within the range and writes it back, as the arrows of a spin box would, while the box stays
// an ordinary text box that its dialog filters and checks itself.
class UpDown : public QWidget {
public:
    UpDown(QLineEdit* buddy, int lMin, int lMax, int lValue, QWidget* parent = nullptr);

    int Value() const { return m_lValue; }
    void StepUp();
    void StepDown();

    QToolButton* UpButton() const { return m_up; }
    QToolButton* DownButton() const { return m_down; }

    // Called after each step, once the box holds the new value.
    void SetChangeHandler(std::function<void()> handler) { m_change = std::move(handler); }

private:
    void Step(int lDelta);

    QLineEdit* m_buddy;
    QToolButton* m_up;
    QToolButton* m_down;
    int m_lMin;
    int m_lMax;
    int m_lValue;
    std::function<void()> m_change;
};

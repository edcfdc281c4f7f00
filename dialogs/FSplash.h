#pragma once
#include <QWidget>
#include <functional>

class QTimer;

// The start-up picture: shown while the main window is being made, gone after a second and
// a half or at a click or key press, whichever comes first. It deletes itself when it closes.
class FSplash : public QWidget {
public:
    // Shows the splash without waiting for it, has it painted, then runs loadMainForm (which
    // makes the main window without showing it) and returns.
    static void Disp(const std::function<void()>& loadMainForm);

    FSplash();

    QTimer* tmAutoClose;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

#pragma once
#include <QImage>
#include <QRegion>
#include <QWidget>
#include <cstdint>
#include <memory>

class Dc;
class FMain;

// The canvas wndDraw. It draws into a bitmap of its own size through one device context that
// keeps the mapping the window sets on it until the next resize, and shows that bitmap; its
// paint, resize, mouse, key and focus events go to the window's wndDraw_ handlers.
class CanvasWidget : public QWidget {
public:
    CanvasWidget(FMain& owner, QWidget* parent);
    ~CanvasWidget() override;

    Dc& DC() const { return *m_dc; }
    // Clears the bitmap to the canvas's background.
    void Clear();
    // The window is going: from now on no event reaches its handlers.
    void Detach() { m_owner = nullptr; }
    // Shows the pixels of region again from the bitmap as it stands, without the window
    // drawing the document anew: for what is laid over the canvas, such as the rubber band.
    void ShowAgain(const QRegion& region);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    using MouseHandler = void (FMain::*)(std::int32_t Button, std::int32_t Shift, double X, double Y);
    void MakeBuffer();
    // Button is the button that changed for a press or release, the buttons held for a move.
    void ForwardMouse(MouseHandler handler, Qt::MouseButtons buttons, QMouseEvent* event);
    // Runs the window's handler, guarded, while the canvas has a window.
    template <class Handler>
    void Forward(Handler&& handler);

    FMain* m_owner;
    QImage m_buffer;
    std::unique_ptr<Dc> m_dc;
    // Pixels asked for by ShowAgain since the last paint.
    QRegion m_rgnAsIs;
};

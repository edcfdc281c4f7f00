/*
 * Shows an off-screen bitmap and hands the widget's events to the owning window through Forward,
 * which drops them once Detach has cleared m_owner. A paint first lets the window draw into the
 * bitmap, unless ShowAgain's pixels account for the whole request, then copies the bitmap to the
 * screen. A resize replaces bitmap and device context before the window hears of it.
 */
#include "editor/CanvasWidget.h"
#include "editor/FMain.h"
#include "editor/HandlerGuard.h"
#include "editor/MouseMasks.h"
#include "platform/Dc.h"
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

CanvasWidget::CanvasWidget(FMain& owner, QWidget* parent) : QWidget(parent), m_owner(&owner)
{
    setObjectName(QStringLiteral("wndDraw"));
    setFocusPolicy(Qt::StrongFocus);
    // Moves with no button held count too: they size the outline of an object being placed
    // and choose the pointer for what lies under it.
    setMouseTracking(true);
    // The bitmap has the widget's size and covers it, so Qt need not erase the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    MakeBuffer();
}

CanvasWidget::~CanvasWidget() = default;

void CanvasWidget::MakeBuffer()
{
    // The old device context draws into m_buffer, so it is let go before that image is replaced.
    m_dc.reset();
    // A QImage with a zero side is null and cannot be painted on; a 0 x 300 canvas gets a 1 x 300
    // bitmap.
    m_buffer = QImage(std::max(1, width()), std::max(1, height()), QImage::Format_RGB32);
    m_dc = std::make_unique<Dc>(m_buffer);
    Clear();
}

void CanvasWidget::Clear()
{
    m_dc->Painter().fillRect(m_buffer.rect(), Qt::white);
}

template <class Handler>
void CanvasWidget::Forward(Handler&& handler)
{
    if (m_owner)
        RunGuarded([&] { handler(*m_owner); });
}

void CanvasWidget::ShowAgain(const QRegion& region)
{
    m_rgnAsIs += region;
    update(region);
}

void CanvasWidget::paintEvent(QPaintEvent* event)
{
    // A repaint the window asked for covers the whole canvas, so one that ShowAgain's pixels
    // hold is not the window's.
    if (!event->region().subtracted(m_rgnAsIs).isEmpty())
        Forward([](FMain& w) { w.wndDraw_Paint(); });
    // A region left over would make a later request by the window look like ShowAgain's and skip
    // its drawing.
    m_rgnAsIs = QRegion();
    QPainter painter(this);
    painter.drawImage(0, 0, m_buffer);
}

void CanvasWidget::resizeEvent(QResizeEvent*)
{
    MakeBuffer();
    Forward([](FMain& w) { w.wndDraw_Resize(); });
}

void CanvasWidget::ForwardMouse(MouseHandler handler, Qt::MouseButtons buttons, QMouseEvent* event)
{
    Forward([handler, buttons, event](FMain& w) {
        (w.*handler)(ButtonMask(buttons), ShiftMask(event->modifiers()), event->position().x(), event->position().y());
    });
}

void CanvasWidget::mousePressEvent(QMouseEvent* event)
{
    ForwardMouse(&FMain::wndDraw_MouseDown, event->button(), event);
}

void CanvasWidget::mouseMoveEvent(QMouseEvent* event)
{
    ForwardMouse(&FMain::wndDraw_MouseMove, event->buttons(), event);
}

void CanvasWidget::mouseReleaseEvent(QMouseEvent* event)
{
    // On release buttons() no longer holds the button let go, so button() is passed.
    ForwardMouse(&FMain::wndDraw_MouseUp, event->button(), event);
}

void CanvasWidget::keyPressEvent(QKeyEvent* event)
{
    Forward([event](FMain& w) {
        std::int32_t KeyCode = event->key();
        w.wndDraw_KeyDown(KeyCode, ShiftMask(event->modifiers()));
    });
}

void CanvasWidget::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    Forward([](FMain& w) { w.wndDraw_GotFocus(); });
}

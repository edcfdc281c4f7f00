#include "dialogs/FSplash.h"
#include "dialogs/UiFont.h"
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>
#include <QTimer>

namespace {

constexpr int kWidth = 400;
constexpr int kHeight = 240;

} // namespace

void FSplash::Disp(const std::function<void()>& loadMainForm)
{
    auto* splash = new FSplash;
    splash->show();
    // Painted now, before the slow part of start-up keeps the program from painting.
    QCoreApplication::processEvents();
    loadMainForm();
}

// The timer runs from here, but ticks only when the program next processes events, so the
// picture stays at least until the main window has been made.
FSplash::FSplash()
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint)
    , tmAutoClose(new QTimer(this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(kWidth, kHeight);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    move(screen.left() + (screen.width() - kWidth) / 2, screen.top() + (screen.height() - kHeight) / 2);
    tmAutoClose->setTimerType(Qt::PreciseTimer);
    tmAutoClose->setInterval(1500);
    tmAutoClose->setSingleShot(true);
    connect(tmAutoClose, &QTimer::timeout, this, &QWidget::close);
    tmAutoClose->start();
}

void FSplash::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QLinearGradient sky(0, 0, 0, kHeight);
    sky.setColorAt(0, QColor(255, 246, 214));
    sky.setColorAt(1, QColor(255, 204, 102));
    painter.fillRect(rect(), sky);
    painter.setPen(QColor(96, 64, 0));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    QFont title = UiFont();
    title.setPointSize(36);
    title.setBold(true);
    painter.setFont(title);
    painter.drawText(QRect(0, 40, kWidth, 100), Qt::AlignCenter, QStringLiteral("ペルカ２"));
    QFont version = UiFont();
    version.setPointSize(12);
    painter.setFont(version);
    painter.drawText(QRect(0, 140, kWidth, 40), Qt::AlignCenter, QStringLiteral("Ver.%1.%2").arg(TOVANE2_VERSION_MAJOR).arg(TOVANE2_VERSION_MINOR));
}

void FSplash::mousePressEvent(QMouseEvent*)
{
    close();
}

void FSplash::keyPressEvent(QKeyEvent*)
{
    close();
}

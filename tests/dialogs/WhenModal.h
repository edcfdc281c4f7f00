#pragma once
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <gtest/gtest.h>

// Queues act for the modal window of class T that the code under test is about to show. A
// modal window of another class is closed, so a wrong expectation fails instead of hanging.
template <class T>
void WhenModal(std::function<void(T&)> act)
{
    QTimer::singleShot(0, [act] {
        QWidget* shown = QApplication::activeModalWidget();
        auto* dlg = dynamic_cast<T*>(shown);
        if (!dlg) {
            ADD_FAILURE() << "the expected modal window is not shown";
            if (shown)
                shown->close();
            return;
        }
        act(*dlg);
    });
}

// Acts on the modal window of class T once it shows, for a window that follows another one
// whose own act is still running.
template <class T>
void WhenModalFollows(std::function<void(T&)> act)
{
    auto* poll = new QTimer;
    auto tries = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, [poll, tries, act] {
        if (auto* dlg = dynamic_cast<T*>(QApplication::activeModalWidget())) {
            poll->deleteLater();
            poll->stop();
            act(*dlg);
        } else if (++*tries > 500) {
            poll->deleteLater();
            poll->stop();
            ADD_FAILURE() << "the expected modal window is not shown";
            if (QWidget* shown = QApplication::activeModalWidget())
                shown->close();
        }
    });
    poll->start(10);
}

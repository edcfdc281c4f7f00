#pragma once
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>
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

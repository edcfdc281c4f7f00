#pragma once
#include "editor/HandlerGuard.h"
#include <QWidget>
#include <functional>
#include <utility>

// A plain container that tells its owner when its size changes, so the owner lays out the
// children itself.
class ResizeWidget : public QWidget {
public:
    ResizeWidget(std::function<void()> onResize, QWidget* parent) : QWidget(parent), m_onResize(std::move(onResize)) {}

protected:
    void resizeEvent(QResizeEvent*) override
    {
        if (m_onResize)
            RunGuarded(m_onResize);
    }

private:
    std::function<void()> m_onResize;
};

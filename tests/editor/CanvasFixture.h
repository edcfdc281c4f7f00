#pragma once
#include "EditorFixture.h"
#include "docmodel/CPlaxObjectCollection.h"
#include "docmodel/ProcessState.h"
#include "objects/LabelSample.h"
#include "objects/CPlaxEllipseObject.h"
#include "objects/CPlaxLineObject.h"
#include "objects/CPlaxRectObject.h"
#include "objects/CPlaxTextObject.h"
#include "platform/Dc.h"
#include "platform/KeyState.h"
#include <QComboBox>
#include <QLabel>
#include <QPoint>
#include <QTest>
#include <QToolBar>

// A window with a document attached and a canvas that shows ten document units a pixel, the
// label's centre in the canvas's middle, y upward; objects are added to the attached document
// and driven through the canvas's handlers, pixel positions worked out from document points.
class CanvasFixture : public EditorFixture {
protected:
    static constexpr std::int32_t kUnitsPerPixel = 10;

    void SetUp() override
    {
        EditorFixture::SetUp();
        Attach(MakeDocument());
        SetView();
    }

    void TearDown() override
    {
        SetKeyModifierSource({});
        if (QWidget::mouseGrabber())
            QWidget::mouseGrabber()->releaseMouse();
        EditorFixture::TearDown();
    }

    void SetView()
    {
        const int w = window->wndDraw->width();
        const int h = window->wndDraw->height();
        Dc& dc = window->wndDraw->DC();
        dc.SetMapMode(MM_ISOTROPIC);
        dc.SetWindowOrg(0, 0);
        dc.SetViewportOrg(0, 0);
        dc.SetWindowExt(w * kUnitsPerPixel, h * kUnitsPerPixel);
        dc.SetViewportExt(w, -h);
        window->m_rcPaper = CRect2{-w / 2 * kUnitsPerPixel, h / 2 * kUnitsPerPixel, (w - w / 2) * kUnitsPerPixel,
                                   -(h - h / 2) * kUnitsPerPixel};
        window->m_lUnitsPerPixel = kUnitsPerPixel;
        window->m_bAutoZoom = false;
        window->m_dZoom = 2540.0 / (Dc::ScreenDpiX() * kUnitsPerPixel);
        g_HandleSize = 7 * kUnitsPerPixel;
    }

    QPoint Px(std::int32_t x, std::int32_t y) const { return window->DocToPixel(CPoint{x, y}); }

    void Press(const QPoint& px, std::int32_t Button = 1) { window->wndDraw_MouseDown(Button, 0, px.x(), px.y()); }
    void Move(const QPoint& px, std::int32_t Shift = 0) { window->wndDraw_MouseMove(1, Shift, px.x(), px.y()); }
    void Release(const QPoint& px) { window->wndDraw_MouseUp(1, 0, px.x(), px.y()); }
    // A press, the moves and a release.
    void Drag(const QPoint& from, const QPoint& to)
    {
        Press(from);
        Move(QPoint((from.x() + to.x()) / 2, (from.y() + to.y()) / 2));
        Move(to);
        Release(to);
    }
    // A pointer move with no button held, sent the way the window system delivers it.
    void Hover(const QPoint& px) { QTest::mouseMove(window->wndDraw, px); }
    // A click on a canvas pixel, or on the toolbar button whose Key is strKey.
    void Click(const QPoint& px) { QTest::mouseClick(window->wndDraw, Qt::LeftButton, {}, px); }
    static void Click(QToolBar* bar, const QString& strKey)
    {
        QTest::mouseClick(bar->widgetForAction(bar->findChild<QAction*>(strKey)), Qt::LeftButton);
    }
    void Key(int key, std::int32_t Shift = 0)
    {
        std::int32_t KeyCode = key;
        window->wndDraw_KeyDown(KeyCode, Shift);
    }

    // The Shift key as IsShiftDown sees it.
    static void HoldShift(bool bDown)
    {
        SetKeyModifierSource([bDown] { return bDown ? Qt::ShiftModifier : Qt::NoModifier; });
    }

    template <class T>
    std::shared_ptr<T> Add(std::int32_t l, std::int32_t t, std::int32_t w, std::int32_t h)
    {
        auto obj = label_sample::Placed(std::make_shared<T>(), l, t, w, h);
        EXPECT_TRUE(window->m_doc->AddObject(obj));
        return obj;
    }

    std::shared_ptr<CPlaxLineObject> AddLine(const CPoint& a, const CPoint& b)
    {
        auto line = std::make_shared<CPlaxLineObject>();
        line->SetVisible(true);
        line->SetPoints({a, b});
        EXPECT_TRUE(window->m_doc->AddObject(line));
        return line;
    }

    // Selects obj with its handles shown, as a click on it leaves it.
    void Select(const std::shared_ptr<CPlaxObject>& obj)
    {
        window->ActivateObject(obj);
        obj->SetShowResizeBox(true);
    }

    bool Selected(const std::shared_ptr<CPlaxObject>& obj) const
    {
        return IsSameObj(window->m_objSelected.get(), obj.get());
    }

    CPlaxObjectCollection* Multi() const
    {
        return dynamic_cast<CPlaxObjectCollection*>(window->m_objSelected.get());
    }

    // A list box that offers no typing shows only texts it holds.
    static void EnsureItem(QComboBox* combo, const QString& strText)
    {
        if (!combo->isEditable() && combo->findText(strText) < 0)
            combo->addItem(strText);
    }

    QString Status() const { return window->wndStatusPanel1->text(); }
};

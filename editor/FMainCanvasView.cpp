#include "docmodel/CPlaxDocument.h"
#include "docmodel/ProcessState.h"
#include "editor/CanvasWidget.h"
#include "editor/FMain.h"
#include "platform/Dc.h"
#include <QAction>
#include <QScrollBar>

void FMain::ConnectCanvasView()
{
    connect(IDM_EDIT_ZOOMIN, &QAction::triggered, this, [this] { IDM_EDIT_ZOOMIN_Click(); });
    connect(IDM_EDIT_ZOOMOUT, &QAction::triggered, this, [this] { IDM_EDIT_ZOOMOUT_Click(); });
    connect(IDM_EDIT_AUTOZOOM, &QAction::triggered, this, [this] { IDM_EDIT_AUTOZOOM_Click(); });
    connect(scrDrawH, &QScrollBar::valueChanged, this, [this] { scrDrawH_Change(); });
    connect(scrDrawV, &QScrollBar::valueChanged, this, [this] { scrDrawV_Change(); });
}

void FMain::wndDraw_Resize()
{
    Dc& dc = wndDraw->DC();
    dc.SetMapMode(MM_TEXT);
    g_HandleSize = 7;
    m_lUnitsPerPixel = 1;
}

void FMain::wndDrawBack_Resize()
{
    scrDrawH->hide();
    scrDrawV->hide();
    const QSize size = wndDrawBack->size();
    if (wndDraw->geometry() == QRect(QPoint(0, 0), size))
        wndDraw_Resize();
    else
        wndDraw->setGeometry(0, 0, size.width(), size.height());
}

void FMain::wndDraw_Paint()
{
    wndDraw->Clear();
    if (!m_doc || m_bLoading)
        return;
    m_doc->Draw(wndDraw->DC(), CSize{wndDraw->width(), wndDraw->height()}, m_rcPaper, 0);
}

CSize FMain::CalcFitExtent()
{
    return CSize{};
}

void FMain::scrDrawH_Change() {}

void FMain::scrDrawV_Change() {}

void FMain::SetZoom(double d)
{
    m_bAutoZoom = false;
    m_dZoom = d;
}

void FMain::ScrollSelectionIntoView(const std::shared_ptr<CPlaxObject>&) {}

void FMain::IDM_EDIT_ZOOMIN_Click() {}

void FMain::IDM_EDIT_ZOOMOUT_Click() {}

void FMain::IDM_EDIT_AUTOZOOM_Click()
{
    m_bAutoZoom = true;
    ScrollSelectionIntoView(nullptr);
    UpdateControls();
}

CPoint FMain::PixelToDoc(double X, double Y) const
{
    const QPoint pt = wndDraw->DC().DPtoLP(QPoint(int(X), int(Y)));
    return CPoint{pt.x() + m_rcPaper.Left, pt.y() + m_rcPaper.Top};
}

QPoint FMain::DocToPixel(const CPoint& pt) const
{
    return wndDraw->DC().LPtoDP(QPoint(pt.X - m_rcPaper.Left, pt.Y - m_rcPaper.Top));
}

#include "editor/CanvasWidget.h"
#include "editor/FMain.h"

void FMain::ConnectSelection() {}

void FMain::ClearSelection(bool bRefresh)
{
    m_objSelected.reset();
    if (bRefresh)
        wndDraw->update();
}

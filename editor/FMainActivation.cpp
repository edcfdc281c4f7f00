#include "docmodel/CPlaxObject.h"
#include "editor/CanvasWidget.h"
#include "editor/FMain.h"

void FMain::ConnectActivation() {}

void FMain::m_doc_ObjActivate(const std::shared_ptr<CPlaxObject>& obj, bool)
{
    m_objSelected = obj;
    wndDraw->update();
}

/*
 * Runs the four commands that change the selected object's place in the stack. Each click handler
 * passes MoveInStack an undo code and the document call to make; MoveInStack then records,
 * refreshes and redraws if the object really moved.
 */
#include "docmodel/CPlaxDocument.h"
#include "editor/CanvasWidget.h"
#include "editor/FMain.h"
#include "editor/HandlerGuard.h"
#include <QAction>

void FMain::ConnectZOrder()
{
    connect(RM_TopMost, &QAction::triggered, this, [this] { RunGuarded([this] { RM_TopMost_Click(); }); });
    connect(RM_Bottom, &QAction::triggered, this, [this] { RunGuarded([this] { RM_Bottom_Click(); }); });
    connect(RM_Front, &QAction::triggered, this, [this] { RunGuarded([this] { RM_Front_Click(); }); });
    connect(RM_Back, &QAction::triggered, this, [this] { RunGuarded([this] { RM_Back_Click(); }); });
}

void FMain::RM_TopMost_Click()
{
    MoveInStack(uotBringToTop, [](CPlaxDocument& doc, const CPlaxObject* obj) { return doc.BringToTop(obj); });
}

void FMain::RM_Bottom_Click()
{
    MoveInStack(uotBringToBottom, [](CPlaxDocument& doc, const CPlaxObject* obj) { return doc.BringToBottom(obj); });
}

void FMain::RM_Front_Click()
{
    // One place at a time, unlike the commands that go to the top or bottom.
    MoveInStack(uotBringFront, [](CPlaxDocument& doc, const CPlaxObject* obj) { return doc.BringFront(obj, 1, false); });
}

void FMain::RM_Back_Click()
{
    MoveInStack(uotBringBack, [](CPlaxDocument& doc, const CPlaxObject* obj) { return doc.BringBack(obj, 1, false); });
}

// move is a plain function pointer, so the lambdas passed in cannot capture anything and get the
// document and object as arguments.
void FMain::MoveInStack(std::int32_t uot, std::int32_t (*move)(CPlaxDocument&, const CPlaxObject*))
{
    if (!HasDocument() || m_lMouseMode == mmPressed || !m_objSelected)
        return;
    const std::int32_t n = move(*m_doc, m_objSelected.get());
    // A move by 0 places leaves the undo record and the changed flag alone.
    if (n == 0)
        return;
    // The number of places moved lets Undo take the object back by as many.
    m_undoInfo.SetUndoOp(uot, m_objSelected, n);
    RefreshImageList();
    SetDirty(true, false);
    wndDraw->update();
}

/*
 * Holds the steps shared by symbol panes: storing a rotation chosen from a list, refusing a bad
 * entry and sending the focus back to its box, and hiding a symbol instead of deleting it.
 */
#include "docmodel/CPlaxObject.h"
#include "docmodel/ShowMsg.h"
#include "editor/CanvasWidget.h"
#include "editor/FMain.h"
#include "platform/MessageBox.h"
#include <QComboBox>
#include <cmath>

void FMain::ChooseListRotation(QComboBox* list, std::int32_t lTab)
{
    const QString s = list->currentText().trimmed();
    if (s.isEmpty())
        return;
    bool bNumber = false;
    // Fractions are cut towards zero before the range test, so "-180.9" becomes -180 and is stored
    // as -18000, in hundredths of a degree.
    const double d = std::trunc(s.toDouble(&bNumber));
    if (bNumber && d >= -180 && d <= 180) {
        const std::int32_t lRotation = std::int32_t(d) * 100;
        if (lRotation == m_objSelected->Rotation())
            return;
        if (!m_bUpdatingPane)
            m_undoInfo.SetUndoOp(uotRotation, m_objSelected);
        m_objSelected->SetRotation(lRotation);
        SetDirty(true, false);
        wndDraw->update();
        return;
    }
    RefuseRotation(list, lTab);
}

void FMain::RefuseRotation(QWidget* box, std::int32_t lTab)
{
    ShowMsg(QStringLiteral("回転角度は-180～180の整数で指定してください。"), MB_ICONEXCLAMATION);
    m_bUpdatingPane = true;
    // The tab comes first, since a box on a hidden tab cannot take the focus.
    SelectLayerTab(lTab);
    m_bValidateFailed = true;
    box->setFocus(Qt::OtherFocusReason);
    m_bUpdatingPane = false;
}

void FMain::HideSymbol(std::int32_t uot, const std::function<void()>& empty)
{
    m_undoInfo.SetUndoOp(uot, m_objSelected);
    m_bUpdatingPane = true;
    // Runs with the flag raised, so that clearing the boxes counts as part of the undo record made
    // above.
    empty();
    m_objSelected->SetVisible(false);
    m_objSelected->SetPrintable(false);
    m_bUpdatingPane = false;
    SetDirty(true, false);
    UpdateControls();
    ScrollSelectionIntoView(nullptr);
    wndDraw->update();
}

void FMain::RefuseSymbolEntry(const QString& strMsg, std::int32_t lStyle, QWidget* box)
{
    ShowMsg(strMsg, lStyle);
    m_bValidateFailed = true;
    box->setFocus(Qt::OtherFocusReason);
}

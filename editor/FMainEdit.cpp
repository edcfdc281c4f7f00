/*
 * Carries out Copy, Cut, Delete, Paste and the change of paper. The first four look at the focused
 * control and act either on the text in it, through EditControl, or on the selected object,
 * through the document. Undo information is recorded before the text or object changes, since
 * afterwards the old state could no longer be read. After work in a box, UpdateControls and then
 * UpdateEditCommands refresh the commands, in that order, so that the state fitting the box is the
 * one that remains.
 */
#include "platform/CPrintInfo.h"
#include "dialogs/FNew.h"
#include "docmodel/ClipRecord.h"
#include "docmodel/CPlaxDocument.h"
#include "docmodel/CPlaxObjectCollection.h"
#include "docmodel/MMain.h"
#include "docmodel/ShowMsg.h"
#include "editor/CanvasWidget.h"
#include "editor/EditControl.h"
#include "editor/FMain.h"
#include "editor/HandlerGuard.h"
#include "objects/CPlaxImageObject.h"
#include "platform/MessageBox.h"
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>

namespace {

// What an Edit command acts on, decided anew each time from the control that has the focus.
enum class EditTarget { Selection, TextBox, Combo };

EditTarget TargetOf(const FMain& w, const QWidget* control)
{
    // Only the controls listed here are edited as text. The canvas, and any control missing from
    // both lists, falls through to Selection, so a new text box has to be added here or Delete
    // would remove the selected object instead.
    for (const QWidget* box : std::initializer_list<const QWidget*>{w.txtTXInput, w.txtBCMaker, w.txtBCGoods,
                                                                    w.txtBCCheck, w.txtBCHeight, w.txtQRInput})
        if (control == box)
            return EditTarget::TextBox;
    for (const QWidget* combo : std::initializer_list<const QWidget*>{w.cbxTXFontSize, w.cbxTXRot, w.cbxIMRot})
        if (control == combo)
            return EditTarget::Combo;
    return EditTarget::Selection;
}

void PasteObject(FMain& w)
{
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    // The format name is tested before it is used, and a clipboard without an object record ends
    // the command without a message.
    if (g_ClipFormat.isEmpty() || !mime || !mime->hasFormat(g_ClipFormat))
        return;
    const auto obj = ObjectFromClipRecord(mime->data(g_ClipFormat));
    // A record that yields no object is dropped before the document or the undo record is touched.
    if (!obj)
        return;
    try {
        // Placement comes before the undo record is set, so a refused object leaves the previous
        // undo step in place.
        PlacePastedObject(*obj, w.m_rcPaper, &w.wndDraw->DC());
    } catch (const std::exception&) {
        // Bounds that no move can bring back within reach: the record is refused.
        return;
    }
    w.m_undoInfo.SetUndoOp(uotAdd, obj);
    if (!w.m_doc->AddObject(obj))
        return;
    // Images are also listed by name in the image pane, so a pasted one needs its own entry, tied
    // to its object id.
    if (auto* image = dynamic_cast<CPlaxImageObject*>(obj.get()))
        w.AddImageListItem(image->ImgName(), image->ObjectId());
    w.m_doc->PlaxSelectObject(obj, false);
    w.SetDirty(true, false);
}

void DeleteMultiSelection(FMain& w, CPlaxObjectCollection& sel)
{
    bool bImage = false;
    bool bBarcode = false;
    bool b2DCode = false;
    // The kinds are gathered in full before anything is deleted; the later steps rely on these
    // three flags and no longer read sel.
    for (std::int32_t i = 0; i < sel.Count(); ++i) {
        const std::int32_t lType = sel.GetPlaxObject(i)->ObjectType();
        bImage = bImage || lType == potImage;
        bBarcode = bBarcode || lType == potBarcode;
        b2DCode = b2DCode || lType == pot2DCode;
    }
    // The undo record has to take the selection while m_objSelected still refers to it, before the
    // deletion and ClearSelection.
    w.m_undoInfo.SetUndoOp(uotDelete, w.m_objSelected);
    w.m_doc->PlaxDeleteObject(w.m_objSelected);
    w.ClearSelection(false);
    if (bImage)
        w.RefreshImageList();
    // The barcode and the QR code stay in the document, emptied: so do their boxes.
    const bool bUpdating = w.m_bUpdatingPane;
    // Marks the clearing of the boxes as done by the program. The earlier value is put back
    // afterwards instead of false, so that an update already under way stays marked.
    w.m_bUpdatingPane = true;
    if (b2DCode)
        w.txtQRInput->clear();
    if (bBarcode)
        for (QLineEdit* box : {w.txtBCMaker, w.txtBCGoods, w.txtBCCheck})
            box->clear();
    w.m_bUpdatingPane = bUpdating;
    w.SetDirty(true, false);
    w.UpdateControls();
    w.wndDraw->update();
}

void DeleteSelection(FMain& w)
{
    if (!w.m_objSelected)
        return;
    // A single object goes through the delete handler of its own pane, so the menu command and the
    // pane's button do the same work. The three shape types share one handler.
    switch (w.m_objSelected->ObjectType()) {
    case potText: w.cmdTXDel_Click(); break;
    case potLine:
    case potRect:
    case potEllipse: w.cmdSHDel_Click(); break;
    case potImage: w.cmdIMDel_Click(); break;
    case potBarcode: w.cmdBCDel_Click(); break;
    case pot2DCode: w.cmdQRDel_Click(); break;
    // The cast is unchecked and relies on potCollection being reported by CPlaxObjectCollection
    // objects alone.
    case potCollection: DeleteMultiSelection(w, static_cast<CPlaxObjectCollection&>(*w.m_objSelected)); break;
    default: break;
    }
}

// Before the box's text is cut into or pasted over: the undo record takes its whole text, and
// the object the box shows, which an earlier typing in another object's box may not have named.
void RecordBoxText(FMain& w, QWidget* box)
{
    const QString strText = EditControl(box).Text();
    w.m_strFocusText = strText;
    const std::int32_t uot = w.PaneBoxTextOp(box);
    // A box without an undo type of its own gets no record; only m_strFocusText is brought up to
    // date.
    if (!uot)
        return;
    // The object id is set along with the text, so that undo can tell whose text it restores; 0
    // stands for no selected object.
    w.m_undoInfo.SetTextUndoObjId(w.m_objSelected ? w.m_objSelected->ObjectId() : 0, uot);
    w.m_undoInfo.SetTextUndoOp(uot, strText);
}

} // namespace

void FMain::IDM_EDIT_COPY_Click()
{
    QWidget* control = ActiveControl();
    if (TargetOf(*this, control) != EditTarget::Selection) {
        EditControl(control).Copy();
        UpdateControls();
    } else if (m_objSelected) {
        QByteArray byRecord;
        // A multi-selection writes no record: it is never put on the clipboard.
        if (m_objSelected->WriteToByteStream(byRecord, false) && !byRecord.isEmpty() && !g_ClipFormat.isEmpty()) {
            auto* mime = new QMimeData;
            mime->setData(g_ClipFormat, byRecord);
            // The clipboard takes ownership of the QMimeData, so it is not deleted here.
            QGuiApplication::clipboard()->setMimeData(mime);
        }
        UpdateControls();
    }
    // Has an effect only when a text field or combo box has the focus; for the canvas,
    // UpdateControls has already settled the commands.
    UpdateEditCommands();
}

void FMain::IDM_EDIT_CUT_Click()
{
    // Copying has to come first, as the deletion removes what it reads. Both calls find their
    // target from the focus independently.
    IDM_EDIT_COPY_Click();
    IDM_EDIT_DEL_Click();
}

void FMain::IDM_EDIT_DEL_Click()
{
    QWidget* control = ActiveControl();
    switch (TargetOf(*this, control)) {
    case EditTarget::TextBox:
        // Must precede Delete(): the record holds the whole text as it was before the change.
        RecordBoxText(*this, control);
        EditControl(control).Delete();
        UpdateControls();
        UpdateEditCommands();
        break;
    case EditTarget::Combo:
        // Unlike a text box, a combo box gets no undo record here.
        EditControl(control).Delete();
        UpdateControls();
        UpdateEditCommands();
        break;
    case EditTarget::Selection:
        DeleteSelection(*this);
        break;
    }
}

void FMain::IDM_EDIT_PASTE_Click()
{
    QWidget* control = ActiveControl();
    switch (TargetOf(*this, control)) {
    case EditTarget::Combo:
        EditControl(control).Paste();
        UpdateControls();
        UpdateEditCommands();
        break;
    case EditTarget::TextBox:
        RecordBoxText(*this, control);
        EditControl(control).Paste();
        UpdateControls();
        UpdateEditCommands();
        // Pasting into a text box marks the document changed here, whereas an object paste does so
        // in PasteObject, once the object has been added.
        SetDirty(true, false);
        break;
    case EditTarget::Selection:
        // PasteObject uses the document without testing it, so this check has to stay in front.
        if (HasDocument())
            PasteObject(*this);
        break;
    }
}

void FMain::IDM_EDIT_CHGPAPER_Click()
{
    if (!HasDocument())
        return;
    // The selection is dropped before the question is asked, so it stays dropped even when the
    // user declines.
    ClearSelection(true);
    if (ShowMsg(QStringLiteral("用紙を変更しますか？"), MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
        return;
    QString strPath;
    if (FNew::Disp(strPath, false) != scFromTemplate)
        return;
    if (!m_doc->ChangeTemplate(strPath)) {
        ShowMsg(m_doc->ErrMsg(), MB_ICONHAND);
        return;
    }
    setWindowTitle(QString::fromUtf8(kCaption) + QStringLiteral("- ") + m_doc->GetDispFilename());
    lblPaperName->setText(m_doc->PaperName());
    // The print settings hold their own paper size and must follow the new sheet.
    PrintInfo().SetPaperSize(m_doc->PaperWidth(), m_doc->PaperHeight());
    // Marked changed before the canvas is fitted anew: a label the canvas cannot fit (objects at
    // the edge of the coordinates) must not leave the new sheet unsaved without a question.
    SetDirty(true, false);
    // Empties the undo record, so Undo cannot reach back past the change of paper.
    m_undoInfo.SetUndoOp(uotNone, nullptr);
    IDM_EDIT_AUTOZOOM_Click();
    ClearSelection(true);
}

void FMain::ConnectEdit()
{
    connect(IDM_EDIT_CUT, &QAction::triggered, this, [this] { RunGuarded([&] { IDM_EDIT_CUT_Click(); }); });
    connect(IDM_EDIT_COPY, &QAction::triggered, this, [this] { RunGuarded([&] { IDM_EDIT_COPY_Click(); }); });
    connect(IDM_EDIT_PASTE, &QAction::triggered, this, [this] { RunGuarded([&] { IDM_EDIT_PASTE_Click(); }); });
    connect(IDM_EDIT_DEL, &QAction::triggered, this, [this] { RunGuarded([&] { IDM_EDIT_DEL_Click(); }); });
    connect(IDM_EDIT_CHGPAPER, &QAction::triggered, this, [this] { RunGuarded([&] { IDM_EDIT_CHGPAPER_Click(); }); });
}

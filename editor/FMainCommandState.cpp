/*
 * Works out which menu items, toolbar buttons and pane controls can be used, from the document,
 * the mouse mode, the selected object, the focused control and the clipboard. UpdateControls
 * recomputes the whole window and copies the state of the menu actions to the toolbar. It settles
 * the edit commands when the canvas or chkBCAutoCalc has the focus, while UpdateEditCommands does
 * so for text boxes and combo boxes. Where both are called, UpdateEditCommands has to come second,
 * because UpdateControls can switch those same commands off.
 */
#include "docmodel/CPlaxObject.h"
#include "docmodel/MMain.h"
#include "editor/CanvasWidget.h"
#include "editor/EditControl.h"
#include "editor/FMain.h"
#include "editor/PaneKind.h"
#include "platform/SysColor.h"
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QToolBar>

namespace {

// Whether the clipboard offers an object record; a clipboard that cannot be read offers none.
bool ClipboardHasObject()
{
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    return mime && !g_ClipFormat.isEmpty() && mime->hasFormat(g_ClipFormat);
}

bool ClipboardHasText()
{
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    return mime && mime->hasText();
}

void SetEnabled(std::initializer_list<QWidget*> controls, bool bEnabled)
{
    for (QWidget* control : controls)
        control->setEnabled(bEnabled);
}

void SetBaseColor(QWidget& box, std::uint32_t lColor)
{
    // The palette is copied, changed in its Base role alone and set again, so the box keeps its
    // other colours.
    QPalette palette = box.palette();
    palette.setColor(QPalette::Base, WindowColor(lColor));
    box.setPalette(palette);
}

} // namespace

void FMain::ConnectCommandState() {}

void FMain::EnableUndoCommand(bool bEnabled)
{
    IDM_EDIT_UNDO->setEnabled(bEnabled);
    // The button is found by its key and used without a null check, so the toolbar must hold a
    // button of that name.
    TbMainButton(QStringLiteral("Undo"))->setEnabled(bEnabled);
}

void FMain::EnableCutCommand(bool bEnabled)
{
    IDM_EDIT_CUT->setEnabled(bEnabled);
    TbMainButton(QStringLiteral("Cut"))->setEnabled(bEnabled);
}

void FMain::EnableCopyCommand(bool bEnabled)
{
    IDM_EDIT_COPY->setEnabled(bEnabled);
    TbMainButton(QStringLiteral("Copy"))->setEnabled(bEnabled);
}

void FMain::EnablePasteCommand(bool bEnabled)
{
    IDM_EDIT_PASTE->setEnabled(bEnabled);
    TbMainButton(QStringLiteral("Paste"))->setEnabled(bEnabled);
}

void FMain::EnableDeleteCommand(bool bEnabled)
{
    IDM_EDIT_DEL->setEnabled(bEnabled);
}

void FMain::EnableEditCommands(bool bUndo, bool bCut, bool bCopy, bool bPaste, bool bDelete)
{
    EnableUndoCommand(bUndo);
    EnableCutCommand(bCut);
    EnableCopyCommand(bCopy);
    EnablePasteCommand(bPaste);
    EnableDeleteCommand(bDelete);
}

void FMain::UpdateControls()
{
    const bool hasDoc = HasDocument();
    // The mouse mode counts only while a document is open; without one the window is never busy
    // and New, Open and Exit stay available.
    const bool busy = hasDoc && m_lMouseMode != mmIdle;
    const bool ready = !busy;
    const bool readyDoc = ready && hasDoc;
    const bool clipObject = ClipboardHasObject();
    const bool selected = m_objSelected != nullptr;
    const PaneKind kind = PaneKindOf(m_objSelected.get());
    // Cut and Copy need one ordinary object. A collection, a barcode or a QR code can still be
    // deleted, because Delete depends on selected alone.
    const bool single = selected && m_objSelected->ObjectType() != potCollection && kind != pkBarcode
                        && kind != pkQRCode;
    // The kind is tested first, so Visible() is not reached through a null selection.
    const bool codeVisible = (kind == pkBarcode || kind == pkQRCode) && m_objSelected->Visible();

    for (QAction* item : {IDM_FILE_NEW, IDM_FILE_OPEN, IDM_FILE_EXIT})
        item->setEnabled(ready);
    for (QAction* item : {IDM_FILE_CLOSE, IDM_FILE_SAVE, IDM_FILE_SAVEAS, IDM_FILE_EXPORTIMG, IDM_FILE_PRINT})
        item->setEnabled(readyDoc);
    // Entries 0 and 9 are the two ends of the zoom table: at either end the command that would go
    // past it is switched off.
    IDM_EDIT_ZOOMIN->setEnabled(readyDoc && m_dZoom < m_dZoomTable[9]);
    IDM_EDIT_ZOOMOUT->setEnabled(readyDoc && m_dZoom > m_dZoomTable[0]);
    IDM_EDIT_AUTOZOOM->setEnabled(readyDoc);
    IDM_EDIT_AUTOZOOM->setChecked(m_bAutoZoom && hasDoc);
    IDM_EDIT_CHGPAPER->setEnabled(readyDoc);

    const QWidget* active = ActiveControl();
    // With the focus on a control that no branch names, the edit commands keep the state they had.
    // Text boxes and combo boxes are left to UpdateEditCommands.
    if (!hasDoc || !active || busy)
        EnableEditCommands(false, false, false, false, false);
    else if (active == wndDraw)
        EnableEditCommands(m_undoInfo.CanUndo(), single, single, clipObject, selected);
    else if (active == chkBCAutoCalc)
        EnableEditCommands(m_undoInfo.GetUndoOpType() == uotAutoCalc, false, false, false, false);

    for (QAction* item : {IDM_GRID_SHOW, IDM_GRID_FIT, IDM_GRID_SETTING})
        item->setEnabled(ready);
    wndDraw->setEnabled(hasDoc);

    // Pairs a toolbar key with the action it follows. The table holds pointers to members rather
    // than actions, so one static copy serves whichever window is updated.
    static const std::array<std::pair<const char*, QAction* FMain::*>, 13> kMirrors{{
        {"New", &FMain::IDM_FILE_NEW},
        {"Open", &FMain::IDM_FILE_OPEN},
        {"Save", &FMain::IDM_FILE_SAVE},
        {"ExportImg", &FMain::IDM_FILE_EXPORTIMG},
        {"Cut", &FMain::IDM_EDIT_CUT},
        {"Copy", &FMain::IDM_EDIT_COPY},
        {"Paste", &FMain::IDM_EDIT_PASTE},
        {"Undo", &FMain::IDM_EDIT_UNDO},
        {"Print", &FMain::IDM_FILE_PRINT},
        {"ZoomIn", &FMain::IDM_EDIT_ZOOMIN},
        {"ZoomOut", &FMain::IDM_EDIT_ZOOMOUT},
        {"AutoZoom", &FMain::IDM_EDIT_AUTOZOOM},
        {"ChgPaper", &FMain::IDM_EDIT_CHGPAPER},
    }};
    // Runs once the actions above have their new state; placed earlier, the buttons would show the
    // state of the previous update.
    for (const auto& [key, item] : kMirrors)
        TbMainButton(QString::fromLatin1(key))->setEnabled((this->*item)->isEnabled());
    TbMainButton(QStringLiteral("AutoZoom"))->setChecked(IDM_EDIT_AUTOZOOM->isChecked());

    wndTab->setEnabled(ready);
    for (QFrame* pane : {frText, frShape, frImg, frBarCode, frQRCode})
        pane->setEnabled(ready);

    cmdTXSelMS->setEnabled(hasDoc);
    SetEnabled({txtTXInput, optTXDir[0], optTXDir[1], cbxTXFontName, cbxTXFontSize, chkTXBold, chkTXItalic,
                chkTXUnderline, cmdTXColor, cbxTXRot, cmdTXDup, cmdTXDel},
               kind == pkText);
    // Without a text object the button goes back to the plain face colour, so it does not keep
    // showing the colour of the last one selected.
    if (kind != pkText)
        SetButtonFace(*cmdTXColor, vbButtonFace);
    tbTX->setEnabled(hasDoc);

    SetEnabled({cmdSHLineType, cmdSHLineColor, cmdSHDup, cmdSHDel}, kind == pkShape);
    if (kind != pkShape)
        SetButtonFace(*cmdSHLineColor, vbButtonFace);
    UpdateShapePane();
    tbSH->setEnabled(hasDoc);

    SetEnabled({lbxIMName, cmdIMFront, cmdIMBack, chkIMTransparent, cbxIMRot, cmdIMReset, cmdIMDup, cmdIMDel},
               kind == pkImage);
    tbIM->setEnabled(hasDoc);

    const bool barcode = kind == pkBarcode;
    SetEnabled({txtBCMaker, txtBCGoods, chkBCAutoCalc, cmdBCGen}, barcode);
    // The check digit can be typed only while automatic calculation is off. The colour set next
    // reads isEnabled(), so it must follow this line.
    txtBCCheck->setEnabled(barcode && !chkBCAutoCalc->isChecked());
    SetBaseColor(*txtBCCheck, txtBCCheck->isEnabled() ? vbWindowBackground : vbButtonFace);
    lblBCAlert->setVisible(barcode && codeVisible);
    // The number fields above need only a barcode object, but size, rotation and deletion also
    // need it to be visible, that is, already generated.
    SetEnabled({cbxBCMag, optBCHeight[0], optBCHeight[1], cmdBCDel, cbxBCRot}, barcode && codeVisible);
    txtBCHeight->setEnabled(barcode && codeVisible && optBCHeight[1]->isChecked());

    SetEnabled({txtQRInput, cmdQRGen}, kind == pkQRCode);
    SetEnabled({cbxQRRot, cmdQRDel}, kind == pkQRCode && codeVisible);

    // The caption tells whether pressing the button updates a visible code or generates one. With
    // another kind selected the old caption simply stays.
    if (barcode)
        cmdBCGen->setText(codeVisible ? QStringLiteral("バーコード更新") : QStringLiteral("バーコード生成"));
    if (kind == pkQRCode)
        cmdQRGen->setText(codeVisible ? QStringLiteral("QRコード更新") : QStringLiteral("QRコード生成"));
}

void FMain::UpdateEditCommands()
{
    QWidget* active = ActiveControl();
    const auto* combo = qobject_cast<const QComboBox*>(active);
    // Any other focused control, or none, leaves the commands as UpdateControls set them.
    if (!combo && !qobject_cast<const QLineEdit*>(active) && !qobject_cast<const QPlainTextEdit*>(active))
        return;
    const bool clipText = ClipboardHasText();
    // A list that cannot be typed in has no text to cut, copy, paste or delete, so only the
    // document's undo record matters.
    if (combo && !combo->isEditable()) {
        EnableEditCommands(m_undoInfo.CanUndo(), false, false, false, false);
        return;
    }
    // A text box undoes in its own buffer first; once that is empty, the undo record of its
    // text takes over. An editable combo always leaves undo to the record.
    const std::int32_t uot = m_undoInfo.GetUndoOpType();
    // The record counts only for the box it was made in. With the focus in txtBCGoods and a record
    // of type uotJanMaker this is false, and Undo then depends on the box's own buffer.
    const bool bOwnRecord = (active == txtTXInput && uot == uotText) || (active == txtBCMaker && uot == uotJanMaker)
                            || (active == txtBCGoods && uot == uotJanGoods)
                            || (active == txtBCCheck && uot == uotJanCheck)
                            || (active == txtQRInput && uot == uot2DCodeText);
    const EditControl edit(active);
    const bool bUndo = combo ? m_undoInfo.CanUndo() : edit.CanUndo() || bOwnRecord;
    const bool bSelected = edit.SelLength() > 0;
    // Delete needs a selection or a character after the caret. In a text of 5 characters with
    // nothing selected, caret position 4 allows it and position 5 does not.
    EnableEditCommands(bUndo, bSelected, bSelected, clipText, edit.SelStart() < edit.TextLength() || bSelected);
}

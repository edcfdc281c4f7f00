/*
 * Carries out the window's Undo command and turns typing in the pane's text boxes into undo
 * operations. Gaining the focus stores a box's text in m_strFocusText, a change stores the new
 * text in m_strLastText together with a typing code, and losing the focus records a text operation
 * when the two differ. Undo then reads the recorded code and either lets the field undo its own
 * typing, swaps a box's text with the recorded one, or plays an object operation back.
 * m_bUpdatingPane marks text the program writes, which must not be recorded as typing. ConnectUndo
 * attaches the handlers.
 */
#include "docmodel/CPlaxDocument.h"
#include "docmodel/CPlaxLayer.h"
#include "docmodel/Conversions.h"
#include "docmodel/ShowMsg.h"
#include "editor/CanvasWidget.h"
#include "editor/EditControl.h"
#include "editor/FMain.h"
#include "editor/HandlerGuard.h"
#include "editor/PaneBoxEvents.h"
#include "editor/PaneKind.h"
#include "objects/CPlaxBarcodeObject.h"
#include "objects/CPlaxTextObject.h"
#include "objects/SymbolSizeRules.h"
#include "platform/Arith.h"
#include "platform/FontFaces.h"
#include "platform/MessageBox.h"
#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <cmath>
#include <memory>

namespace {

constexpr std::int32_t kTextInputLimit = 1000;

// A pane box's part in the undo record: the kind of object it belongs to, the code its
// typing records and the code its text records when the focus leaves.
struct BoxCodes {
    std::int32_t lObjType = 0;
    std::int32_t uotTyping = uotNone;
    std::int32_t uotText = uotNone;
};

// The text box has one code for both stages, so undoing it goes through UndoTextInput even while
// it is being typed in. The height box has no text code because leaving it commits through
// ValidateBarHeight. An unlisted widget gets object type 0 and no codes.
BoxCodes CodesOf(const FMain& w, const QWidget* box)
{
    if (box == w.txtTXInput)
        return {potText, uotText, uotText};
    if (box == w.txtBCMaker)
        return {potBarcode, uotTypingJanMaker, uotJanMaker};
    if (box == w.txtBCGoods)
        return {potBarcode, uotTypingJanGoods, uotJanGoods};
    if (box == w.txtBCCheck)
        return {potBarcode, uotTypingJanCheck, uotJanCheck};
    if (box == w.txtBCHeight)
        return {potBarcode, uotTypingBarHeight, uotNone};
    if (box == w.txtQRInput)
        return {pot2DCode, uotTyping2DCodeText, uot2DCodeText};
    return {};
}

// With nothing selected the answer is false. Handlers here rely on this check before they cast
// m_objSelected to a text or barcode object.
bool IsSelected(const FMain& w, std::int32_t lObjType)
{
    return w.m_objSelected && w.m_objSelected->ObjectType() == lObjType;
}

// The field whose own edit control undoes a typing code.
QWidget* TypingField(const FMain& w, std::int32_t uot)
{
    switch (uot) {
    case uotTypingFontSize: return w.cbxTXFontSize;
    case uotTypingTextRotation: return w.cbxTXRot;
    case uotTypingImageRotation: return w.cbxIMRot;
    case uotTypingJanMaker: return w.txtBCMaker;
    case uotTypingJanGoods: return w.txtBCGoods;
    case uotTypingJanCheck: return w.txtBCCheck;
    case uotTypingBarHeight: return w.txtBCHeight;
    case uotTyping2DCodeText: return w.txtQRInput;
    default: return nullptr;
    }
}

QLineEdit* JanBox(const FMain& w, std::int32_t uot)
{
    switch (uot) {
    case uotJanMaker: return w.txtBCMaker;
    case uotJanGoods: return w.txtBCGoods;
    default: return w.txtBCCheck;
    }
}

// Writes into pane boxes whose change handlers must not record anything.
class PaneGuard {
public:
    // The earlier value is kept and put back, so a guard used while the pane is already being
    // filled does not end that filling early.
    explicit PaneGuard(FMain& w) : m_w(w), m_bPrevious(w.m_bUpdatingPane) { w.m_bUpdatingPane = true; }
    ~PaneGuard() { m_w.m_bUpdatingPane = m_bPrevious; }
    PaneGuard(const PaneGuard&) = delete;
    PaneGuard& operator=(const PaneGuard&) = delete;

private:
    FMain& m_w;
    bool m_bPrevious;
};

void MoveFocus(QLineEdit* box, bool bToEnd)
{
    // This focus reason counts as a pane focus change in PaneBoxEvents, so in an active window the
    // old box's lost-focus handler and the new box's got-focus handler run before the cursor is
    // placed.
    box->setFocus(Qt::OtherFocusReason);
    box->setCursorPosition(bToEnd ? int(box->text().size()) : 0);
}

void SelectFromUndo(FMain& w, const std::shared_ptr<CPlaxObject>& obj)
{
    if (obj)
        w.m_doc->PlaxSelectObject(obj, true);
}

void UndoTyping(FMain& w, std::int32_t uot, const std::shared_ptr<CPlaxObject>& obj)
{
    if (!w.m_objSelected)
        SelectFromUndo(w, obj);
    EditControl field(TypingField(w, uot));
    // The text before the undo becomes the reference. If 4912 goes back to 49, leaving the box
    // finds 49 against 4912 and records 4912 as the text to return to.
    w.m_strFocusText = field.Text();
    field.Undo();
}

void UndoTextInput(FMain& w, const std::shared_ptr<CPlaxObject>& obj)
{
    if (obj && obj->ObjectType() == potText)
        SelectFromUndo(w, obj);
    EditControl box(w.txtTXInput);
    // Read after the selection, which can load other text into the box, and before SetText
    // replaces it.
    const QString strOld = box.Text();
    // While the box is still being typed in, its change has recorded the box but not yet the
    // text it had before: that is the text it had when it got the focus.
    const bool bTyping = w.ActiveControl() == w.txtTXInput && w.m_strLastText != w.m_strFocusText;
    // Example: the box got the focus with AB and now holds ABC, so AB comes back and ABC is
    // recorded. The change handler sets m_strLastText to AB as well, so the next Undo no longer
    // counts as typing and takes ABC from the record.
    box.SetText(bTyping ? w.m_strFocusText : w.m_undoInfo.GetUndoText());
    // Comes after SetText, whose change handler makes an entry of its own; this one holds the
    // replaced text, so that Undo can swap it back.
    w.m_undoInfo.SetTextUndoOp(uotText, strOld, obj);
}

void UndoJanBox(FMain& w, std::int32_t uot, const std::shared_ptr<CPlaxObject>& obj)
{
    QLineEdit* box = JanBox(w, uot);
    const bool bAutoCalc = w.chkBCAutoCalc->isChecked();
    // The recorded text, the box's text and the check box state are all read first, because
    // selecting the barcode and writing to the boxes can change them.
    const QString strUndo = w.m_undoInfo.GetUndoText();
    const QString strOld = box->text();
    // When the barcode is already the selected object its pane is not loaded again, so the other
    // boxes keep what was typed in them.
    if (!w.m_objSelected || !obj || w.m_objSelected->ObjectId() != obj->ObjectId()) {
        // Loading the barcode's pane may work out the check digit anew; the box keeps what
        // it held.
        const QString strCheck = w.txtBCCheck->text();
        SelectFromUndo(w, obj);
        const PaneGuard guard(w);
        w.txtBCCheck->setText(strCheck);
    }
    // Runs PaneBox_Change, which records a typing code and may work out the check digit. The text
    // operation recorded below therefore has to come later.
    box->setText(strUndo);
    w.chkBCAutoCalc->setChecked(bAutoCalc);
    w.m_undoInfo.SetTextUndoOp(uot, strOld, obj);
    w.UpdateEditCommands();
}

void Undo2DCodeText(FMain& w, const std::shared_ptr<CPlaxObject>& obj)
{
    SelectFromUndo(w, obj);
    EditControl box(w.txtQRInput);
    const QString strOld = box.Text();
    box.SetText(w.m_undoInfo.GetUndoText());
    w.m_undoInfo.SetTextUndoOp(uot2DCodeText, strOld, obj);
}

void UndoAutoCalc(FMain& w)
{
    const auto obj = w.m_doc->GetObjectById(w.m_undoInfo.GetUndoObjId());
    // Read before the selection, so that the flip starts from the state the user saw, whatever
    // loading the pane does to the check box.
    const bool bAutoCalc = w.chkBCAutoCalc->isChecked();
    SelectFromUndo(w, obj);
    // Through the check box's own handler, which records the flip again for the next undo.
    w.chkBCAutoCalc->setChecked(!bAutoCalc);
}

// A character that goes into the text, as against a control character.
bool IsTyped(std::int32_t KeyAscii)
{
    // Carriage return (13), Backspace (8) and Tab (9) lie below the space, and 0x7F is Delete.
    return KeyAscii >= ' ' && KeyAscii != 0x7F;
}

bool IsShapeImageType(std::int32_t lType)
{
    return lType == potLine || lType == potRect || lType == potEllipse || lType == potImage;
}

// A layer the document does not have counts as empty.
bool LayerIsEmpty(const FMain& w, std::int32_t lLayer)
{
    const auto layer = w.m_doc->GetLayer(lLayer);
    return !layer || layer->ObjCount() == 0;
}

// The box's own menu pastes as the Edit command does, as much as fits; text dragged onto the
// box, which nothing would hold to its limit, is not taken.
void HoldOwnPasteToLimit(QPlainTextEdit* box)
{
    box->setAcceptDrops(false);
    // Drag events reach a scroll area through its viewport, so both widgets have to refuse them.
    box->viewport()->setAcceptDrops(false);
    box->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(box, &QWidget::customContextMenuRequested, box, [box](const QPoint& pos) {
        const std::unique_ptr<QMenu> menu(box->createStandardContextMenu(pos));
        if (QAction* paste = menu->findChild<QAction*>(QStringLiteral("edit-paste"))) {
            // Without this the menu entry would still run the box's own paste next to the limited
            // one. The menu is built anew for each request, so the entry is rewired each time; if
            // it is not found, the menu stays as it is.
            QObject::disconnect(paste, &QAction::triggered, nullptr, nullptr);
            QObject::connect(paste, &QAction::triggered, box, [box] { EditControl(box).Paste(); });
        }
        menu->exec(box->viewport()->mapToGlobal(pos));
    });
}

} // namespace

QWidget* FMain::ActiveControl() const
{
    QWidget* control = focusWidget();
    // In an editable combo box the focus widget can be the inner edit field. Returning the combo
    // lets callers compare the result with members such as cbxTXFontSize.
    if (control && qobject_cast<QComboBox*>(control->parentWidget()))
        return control->parentWidget();
    return control;
}

std::int32_t FMain::PaneBoxTextOp(const QWidget* box) const
{
    // The text box answers with its code whatever is selected; the other boxes need a selected
    // object of their kind.
    if (box == txtTXInput)
        return uotText;
    const BoxCodes codes = CodesOf(*this, box);
    return IsSelected(*this, codes.lObjType) ? codes.uotText : uotNone;
}

void FMain::IDM_EDIT_UNDO_Click()
{
    if (!HasDocument() || !ActiveControl())
        return;
    // Object and code are taken before the playback and used after it. The shared pointer keeps an
    // object alive that undoing its add removes from the document, so its pane kind can still be
    // asked for.
    const auto obj = m_doc->GetObjectById(m_undoInfo.GetUndoObjId());
    const std::int32_t uot = m_undoInfo.GetUndoOpType();
    if (TypingField(*this, uot)) {
        UndoTyping(*this, uot, obj);
        return;
    }
    switch (uot) {
    case uotText:
        UndoTextInput(*this, obj);
        return;
    case uotJanMaker:
    case uotJanGoods:
    case uotJanCheck:
        UndoJanBox(*this, uot, obj);
        return;
    case uot2DCodeText:
        Undo2DCodeText(*this, obj);
        return;
    default:
        break;
    }

    std::int32_t lObjType = 0;
    if (uot == uotAdd || uot == uotDelete) {
        // Has to be read before DoObjUndo, since the decision which pane to empty is made after
        // the playback.
        lObjType = m_undoInfo.GetUndoObjType();
    } else if (uot == uotBarcode) {
        // Emptied, the boxes are filled from the code the barcode gets back.
        m_bUpdatingPane = true;
        // The flag set above keeps PaneBox_Change from recording the emptying as typing, which
        // would disturb the record that is about to be played back.
        for (QLineEdit* box : {txtBCMaker, txtBCGoods, txtBCCheck})
            box->clear();
        m_bUpdatingPane = false;
    } else if (uot == uot2DCode) {
        m_bUpdatingPane = true;
        txtQRInput->clear();
        m_bUpdatingPane = false;
    }

    try {
        m_undoInfo.DoObjUndo(m_doc.get());
    } catch (const std::exception&) {
        // What the playback changed before it failed stays, and is shown below.
    }

    switch (uot) {
    case uotAdd:
        // The pane is emptied when the undone add leaves no object in the layer looked at for that
        // type: layer 2 for text, layer 3 for lines, rectangles, ellipses and images.
        if ((lObjType == potText && LayerIsEmpty(*this, 2)) || (IsShapeImageType(lObjType) && LayerIsEmpty(*this, 3))) {
            ClearSelection(false);
            // The object the pane showed is gone, and nothing else of its kind is left to show.
            EmptyPane(PaneKindOf(obj.get()));
        } else if (lObjType == potCollection) {
            ResetPaneControls();
            wndTab_Click();
        }
        RefreshImageList();
        break;
    case uotDelete:
        RefreshImageList();
        ScrollSelectionIntoView(nullptr);
        break;
    case uotImageFront:
    case uotImageBack:
    case uotBringFront:
    case uotBringBack:
        RefreshImageList();
        break;
    case uotAutoCalc:
        UndoAutoCalc(*this);
        return;
    default:
        break;
    }
    SetDirty(true, false);
    wndDraw->update();
}

void FMain::PaneBox_GotFocus(QWidget* box)
{
    m_strFocusText = EditControl(box).Text();
    // Equal texts mean that nothing has been typed since the focus came, so leaving the box now
    // records nothing.
    m_strLastText = m_strFocusText;
    if (box == txtTXInput)
        m_bInTextChange = false;
    UpdateEditCommands();
}

void FMain::PaneBox_Change(QWidget* box)
{
    const BoxCodes codes = CodesOf(*this, box);
    // A change made without a matching selected object, or while the mouse is pressed on the
    // canvas, is not recorded.
    if (!IsSelected(*this, codes.lObjType) || m_lMouseMode == mmPressed)
        return;
    if (!m_bUpdatingPane) {
        // Must precede the focus moves below, because the lost-focus handler compares this text
        // with m_strFocusText to decide whether to record an operation.
        m_strLastText = EditControl(box).Text();
        m_undoInfo.SetTextUndoObjId(m_objSelected->ObjectId(), codes.uotTyping);
    }
    // A box filled up by typing hands the focus on; text the program puts in does not.
    const bool bTyped = box->hasFocus();
    if (box == txtBCMaker) {
        // Seven is the box's limit, so after the seventh digit the cursor stands at 7 and typing
        // goes on in the next box. A digit put in at the front leaves the cursor earlier and the
        // focus where it is.
        if (bTyped && txtBCMaker->cursorPosition() == 7)
            MoveFocus(txtBCGoods, false);
        UpdateCheckDigit();
    } else if (box == txtBCGoods) {
        // With automatic calculation the program fills in the check digit, so the focus stays
        // here; without it the fifth digit leads on to the check box.
        if (chkBCAutoCalc->isChecked())
            UpdateCheckDigit();
        else if (bTyped && txtBCGoods->cursorPosition() == 5)
            MoveFocus(txtBCCheck, false);
    }
    UpdateEditCommands();
}

void FMain::PaneBox_KeyPress(QWidget* box, std::int32_t& KeyAscii)
{
    if (box == txtQRInput)
        return;
    if (box == txtTXInput) {
        // A line break takes two characters.
        const EditControl edit(box);
        // At 998 characters a line break still goes in and makes 1000; at 999 it is refused,
        // although a single letter may still fit.
        if ((KeyAscii == '\r' && edit.Text().size() >= kTextInputLimit - 1) || (IsTyped(KeyAscii) && edit.Room() < 1))
            KeyAscii = 0;
        return;
    }
    // Control characters (Backspace, Tab, Del, Ctrl+A ...) keep their meaning; of what is
    // typed, only digits go in.
    if (IsTyped(KeyAscii) && (KeyAscii < '0' || KeyAscii > '9'))
        KeyAscii = 0;
}

// Makes the three code boxes act as one field for the arrow keys: at the edge of a box the cursor
// passes to its neighbour. Setting KeyCode to 0 keeps the arrow key from the box as well.
void FMain::PaneBox_KeyDown(QWidget* box, std::int32_t& KeyCode)
{
    auto* line = qobject_cast<QLineEdit*>(box);
    if (!line)
        return;
    const bool bAtStart = line->cursorPosition() == 0;
    const bool bAtEnd = line->cursorPosition() == line->text().size();
    if (box == txtBCMaker) {
        if (KeyCode == Qt::Key_Right && bAtEnd) {
            MoveFocus(txtBCGoods, false);
            KeyCode = 0;
        }
    } else if (box == txtBCGoods) {
        if (KeyCode == Qt::Key_Left && bAtStart) {
            MoveFocus(txtBCMaker, true);
            KeyCode = 0;
        } else if (KeyCode == Qt::Key_Right && bAtEnd && !chkBCAutoCalc->isChecked()) {
            // While the check digit is calculated, the arrow does not lead into its box.
            MoveFocus(txtBCCheck, false);
            KeyCode = 0;
        }
    } else if (box == txtBCCheck) {
        if (IsSelected(*this, potBarcode) && m_lMouseMode != mmPressed && KeyCode == Qt::Key_Left && bAtStart) {
            MoveFocus(txtBCGoods, true);
            KeyCode = 0;
        }
        UpdateEditCommands();
    } else if (box == txtBCHeight) {
        // Enter on the main keys and on the keypad have separate codes. Either commits the height
        // without leaving the box.
        if (KeyCode == Qt::Key_Return || KeyCode == Qt::Key_Enter)
            ValidateBarHeight();
    }
}

void FMain::PaneBox_LostFocus(QWidget* box)
{
    if (box == txtBCHeight) {
        ValidateBarHeight();
        return;
    }
    const BoxCodes codes = CodesOf(*this, box);
    if (IsSelected(*this, codes.lObjType)) {
        if (m_strLastText != m_strFocusText)
            m_undoInfo.SetTextUndoOp(codes.uotText, m_strFocusText);
        // From here the recorded text operation takes the typing back, not the box's own undo
        // steps.
        EditControl(box).EmptyUndoBuffer();
        UpdateControls();
    } else if (HasDocument() && m_undoInfo.GetUndoOpType() == codes.uotTyping && m_strLastText != m_strFocusText) {
        // Another object was chosen: the typing still becomes a text operation, and the box
        // keeps its own undo.
        m_undoInfo.SetTextUndoOp(codes.uotText, m_strFocusText);
    }
}

void FMain::txtTXInput_Change()
{
    // m_bInTextChange stops the handler from entering itself should the work below change the box
    // again.
    if (!IsSelected(*this, potText) || m_lMouseMode == mmPressed || m_bInTextChange)
        return;
    m_bInTextChange = true;
    const QString strText = EditControl(txtTXInput).Text();
    if (!m_bUpdatingPane) {
        m_strLastText = strText;
        m_undoInfo.SetTextUndoObjId(m_objSelected->ObjectId(), uotText);
    }
    // Also while the pane is being filled: the activation puts the changed flag back.
    static_cast<CPlaxTextObject&>(*m_objSelected).SetText(strText);
    SetDirty(true, false);
    UpdateEditCommands();
    wndDraw->update();
    m_bInTextChange = false;
}

void FMain::txtTXInput_LostFocus()
{
    // The selection is not checked, so the typing is recorded even if another object was chosen in
    // the meantime.
    if (m_strLastText != m_strFocusText)
        m_undoInfo.SetTextUndoOp(uotText, m_strFocusText);
    EditControl(txtTXInput).EmptyUndoBuffer();
    UpdateControls();
}

void FMain::ValidateBarHeight()
{
    if (!IsSelected(*this, potBarcode) || m_lMouseMode == mmPressed || m_bUpdatingPane)
        return;
    const QString s = txtBCHeight->text().trimmed();
    // An empty box is accepted without a message, and the barcode keeps its height.
    if (s.isEmpty())
        return;

    const QString strMag = cbxBCMag->currentText();
    const std::int32_t lScale = rnd(strMag.toDouble() * 100);
    const std::int32_t lMin = GetMinBarHeight(ScaleToBarcodeWidth(lScale));
    // Limits are in hundredths of a millimetre, and the upper one is rounded up to a whole
    // millimetre: 2743 becomes 2800. The message rounds the lower one up likewise, so 1834 is
    // shown as 19.
    const std::int32_t lMax = (ScaleToBarcodeHeight(120) + 99) / 100 * 100;
    const QString m = QStringLiteral("線の太さが ") + strMag + QStringLiteral("倍のときは、高さは ")
        + QString::number((lMin + 99) / 100) + QStringLiteral(" ～ ") + QString::number(lMax / 100)
        + QStringLiteral(" の数値で入力してください。");
    const auto focusBack = [this] {
        // Moving the focus can run the box's lost-focus handler. With the flag set,
        // ValidateBarHeight returns at once and the message does not come up a second time.
        const PaneGuard guard(*this);
        SelectLayerTab(0);
        txtBCHeight->setFocus(Qt::OtherFocusReason);
    };

    bool bNumber = false;
    const double dHeight = s.toDouble(&bNumber);
    if (!bNumber || !std::isfinite(dHeight)) {
        ShowMsg(m, MB_ICONEXCLAMATION);
        focusBack();
        return;
    }
    // Whole millimetres; compared before they are made hundredths, so no entry overflows.
    const double dWhole = std::trunc(dHeight);
    if (dWhole * 100 < lMin || dWhole * 100 > lMax) {
        const std::int32_t lSuggestion = dWhole * 100 < lMin ? (lMin + 99) / 100 : lMax / 100;
        const int answer = ShowMsg(m + QStringLiteral("\r\n高さを ") + QString::number(lSuggestion)
                                       + QStringLiteral(" に変更しますか？"),
                                   MB_YESNO | MB_ICONQUESTION);
        focusBack();
        if (answer == IDYES) {
            txtBCHeight->setText(QString::number(lSuggestion));
            // The second pass reads the suggestion back and commits it through the same path. With
            // a lower limit of 1834, 19 gives 1900, which is no longer too low.
            ValidateBarHeight();
        }
        return;
    }
    // Recorded while the barcode still has its old height.
    m_undoInfo.SetUndoOp(uotBarHeight, m_objSelected);
    static_cast<CPlaxBarcodeObject&>(*m_objSelected).SetFreeHeight(std::int32_t(dWhole) * 100);
    SetDirty(true, false);
    wndDraw->update();
}

void FMain::UpdateCheckDigit()
{
    if (!IsSelected(*this, potBarcode) || !chkBCAutoCalc->isChecked())
        return;
    const QString strCode = txtBCMaker->text() + txtBCGoods->text();
    // The boxes hold at most 7 and 5 characters, so a joined length of 12 means that both are
    // full.
    if (strCode.size() != 12 || !IsDigitsOnly(strCode, true))
        return;
    const std::int32_t d = static_cast<CPlaxBarcodeObject&>(*m_objSelected).CalcCheckDigit(strCode);
    // A negative result means no digit could be worked out; the box keeps its text.
    if (d < 0)
        return;
    // Without the guard the calculated digit would replace the record of the typing that led to
    // it.
    const PaneGuard guard(*this);
    txtBCCheck->setText(QString::number(d));
}

void FMain::EmptyTextBoxUndo()
{
    // The list names its element type because the boxes are of two different classes, from which
    // none could be deduced.
    for (QWidget* box : std::initializer_list<QWidget*>{txtTXInput, txtBCMaker, txtBCGoods, txtBCCheck, txtQRInput})
        EditControl(box).EmptyUndoBuffer();
}

// Commits the field that has the focus by calling its lost-focus handler directly, for commands
// that run while the focus stays put. The failure flag is cleared first so that an earlier refusal
// is not reported again. Without a document or a focused control, bRefused stays false.
void FMain::CommitActiveControl(bool& bRefused)
{
    bRefused = false;
    QWidget* control = ActiveControl();
    if (!HasDocument() || !control)
        return;
    m_bValidateFailed = false;
    if (control == cbxTXFontSize)
        cbxTXFontSize_LostFocus();
    else if (control == cbxTXRot)
        cbxTXRot_LostFocus();
    else if (control == cbxIMRot)
        cbxIMRot_LostFocus();
    else if (control == txtBCHeight)
        PaneBox_LostFocus(txtBCHeight);
    bRefused = m_bValidateFailed;
}

void FMain::ConnectUndo()
{
    connect(IDM_EDIT_UNDO, &QAction::triggered, this, [this] { RunGuarded([&] { IDM_EDIT_UNDO_Click(); }); });

    EditControl::SetMaxLength(txtTXInput, kTextInputLimit);
    EditControl::SetMaxLength(txtBCMaker, 7);
    EditControl::SetMaxLength(txtBCGoods, 5);
    EditControl::SetMaxLength(txtBCCheck, 1);
    EditControl::SetMaxLength(txtBCHeight, 2);
    const QFont janFont(InstalledFamilyForFace(QStringLiteral("ＭＳ ゴシック")));
    for (QLineEdit* box : {txtBCMaker, txtBCGoods, txtBCCheck}) {
        QFont font = box->font();
        // Just the family is taken over, so a box keeps its own size and style.
        font.setFamily(janFont.family());
        box->setFont(font);
    }
    // Without an input method, digits arrive as key presses, which PaneBox_KeyPress can check.
    for (QLineEdit* box : {txtBCMaker, txtBCGoods, txtBCCheck, txtBCHeight})
        box->setAttribute(Qt::WA_InputMethodEnabled, false);
    HoldOwnPasteToLimit(txtTXInput);

    auto* events = new PaneBoxEvents(this);
    for (QWidget* box : std::initializer_list<QWidget*>{txtTXInput, txtBCMaker, txtBCGoods, txtBCCheck, txtBCHeight, txtQRInput}) {
        PaneBoxEvents::Handlers on;
        on.GotFocus = [this, box] { PaneBox_GotFocus(box); };
        on.LostFocus = [this, box] {
            if (box == txtTXInput)
                txtTXInput_LostFocus();
            else
                PaneBox_LostFocus(box);
        };
        on.KeyDown = [this, box](std::int32_t& KeyCode) { PaneBox_KeyDown(box, KeyCode); };
        on.KeyPress = [this, box](std::int32_t& KeyAscii) { PaneBox_KeyPress(box, KeyAscii); };
        events->Watch(box, on);
    }
    // The editable combos take the Edit menu's keys as the boxes do; their handlers are the
    // panes'.
    for (QWidget* combo : std::initializer_list<QWidget*>{cbxTXFontSize, cbxTXRot, cbxIMRot})
        events->Watch(combo, {});

    const auto refresh = [this] { RunGuarded([this] { UpdateEditCommands(); }); };
    for (QLineEdit* box : {txtBCMaker, txtBCGoods, txtBCCheck, txtBCHeight}) {
        // textChanged also reports text set by the program, so the handler has to tell the two
        // apart by m_bUpdatingPane.
        connect(box, &QLineEdit::textChanged, this, [this, box] { RunGuarded([this, box] { PaneBox_Change(box); }); });
        connect(box, &QLineEdit::cursorPositionChanged, this, refresh);
        connect(box, &QLineEdit::selectionChanged, this, refresh);
    }
    connect(txtQRInput, &QPlainTextEdit::textChanged, this, [this] { RunGuarded([this] { PaneBox_Change(txtQRInput); }); });
    connect(txtTXInput, &QPlainTextEdit::textChanged, this, [this] { RunGuarded([this] { txtTXInput_Change(); }); });
    for (QPlainTextEdit* box : {txtTXInput, txtQRInput}) {
        connect(box, &QPlainTextEdit::cursorPositionChanged, this, refresh);
        connect(box, &QPlainTextEdit::selectionChanged, this, refresh);
    }
}

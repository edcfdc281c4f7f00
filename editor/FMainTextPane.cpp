/*
 * Builds and wires the side pane for text objects and carries its edits into the selected one. The
 * property handlers fetch the object through TextPaneObject, record an undo step, write the
 * property and end in RefreshAfterPaneChange. Size and rotation take a longer way: key presses are
 * filtered, typing is noted for undo, and CommitTextPaneNumber checks and stores the number on a
 * list choice or on loss of focus. PickButtonColor, RefreshAfterPaneChange and DeletePaneObject
 * also serve the shape pane.
 */
#include "dialogs/FColorPal.h"
#include "dialogs/FSelMS.h"
#include "docmodel/CPlaxDocument.h"
#include "docmodel/Conversions.h"
#include "docmodel/ShowMsg.h"
#include "editor/CanvasWidget.h"
#include "editor/ColorButton.h"
#include "editor/EditControl.h"
#include "editor/FMain.h"
#include "editor/HandlerGuard.h"
#include "editor/NumberBox.h"
#include "editor/PanePlacement.h"
#include "objects/CPlaxTextObject.h"
#include "platform/Arith.h"
#include "platform/MessageBox.h"
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <algorithm>

namespace {

constexpr int kLeft = 8;
constexpr int kFieldLeft = 84;
constexpr int kRowHeight = 22;

QLabel* Caption(QWidget* pane, const QString& strText, int x, int y, int w = kFieldLeft - kLeft)
{
    return PaneCaption(pane, strText, x, y, w);
}

// An editable combo box whose edit field takes only what the pane accepts; what is typed is
// never added to the list.
QComboBox* NumberCombo(QWidget* pane, const QStringList& items, int x, int y)
{
    auto* combo = PanePlace(new QComboBox, pane, x, y, 64);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->addItems(items);
    // Text composed in an input method does not arrive as ordinary key presses, so it would get
    // past the KeyPress filters.
    combo->lineEdit()->setAttribute(Qt::WA_InputMethodEnabled, false);
    return combo;
}

// The face list stays in ascending order, letter case aside, whatever order faces are added in.
void KeepSorted(QComboBox* list)
{
    // After an insertion the names are read out, sorted and written back row by row. Writing texts
    // back raises no rowsInserted, so the handler does not call itself. Only texts move: item data
    // and the current index stay with their row.
    QObject::connect(list->model(), &QAbstractItemModel::rowsInserted, list, [list] {
        QStringList names;
        for (int i = 0; i < list->count(); ++i)
            names.append(list->itemText(i));
        // The stable sort leaves names that differ just in letter case in the order they already
        // had.
        std::stable_sort(names.begin(), names.end(),
                         [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
        for (int i = 0; i < list->count(); ++i)
            list->setItemText(i, names[i]);
    });
}

// Backspace and the other control keys edit the box rather than type into it.
bool IsTypedCharacter(std::int32_t KeyAscii)
{
    return KeyAscii >= 0x20 && KeyAscii != 0x7F;
}

const QStringList kFontSizes{"6",  "8",  "9",  "10", "11", "12", "14", "16", "18",
                             "20", "22", "24", "26", "28", "36", "48", "72"};

} // namespace

void FMain::BuildTextPane()
{
    BuildAddBox(frText, frTXAdd, tbTX);
    QWidget* pane = frText;
    const int w = 280 - kFieldLeft - kLeft;

    int y = 56;
    Caption(pane, QStringLiteral("文面"), kLeft, y);
    txtTXInput = PaneTextBox(pane, kFieldLeft, y, w, 72);
    y += 78;
    Caption(pane, QStringLiteral("フォント名"), kLeft, y);
    cbxTXFontName = PanePlace(new QComboBox, pane, kFieldLeft, y, w);
    // Connected while the list is still empty, so that the first faces added are sorted too.
    KeepSorted(cbxTXFontName);
    y += 28;
    Caption(pane, QStringLiteral("サイズ"), kLeft, y);
    cbxTXFontSize = NumberCombo(pane, kFontSizes, kFieldLeft, y);
    Caption(pane, QStringLiteral("ポイント"), kFieldLeft + 70, y, 60);
    y += 28;
    Caption(pane, QStringLiteral("書式"), kLeft, y);
    chkTXBold = PanePlace(new QCheckBox(QStringLiteral("太字")), pane, kFieldLeft, y, 58);
    chkTXItalic = PanePlace(new QCheckBox(QStringLiteral("斜体")), pane, kFieldLeft + 60, y, 58);
    chkTXUnderline = PanePlace(new QCheckBox(QStringLiteral("下線")), pane, kFieldLeft + 120, y, 58);
    y += 28;
    Caption(pane, QStringLiteral("色"), kLeft, y);
    cmdTXColor = PanePlace(new ColorButton, pane, kFieldLeft, y, 64);
    y += 28;
    Caption(pane, QStringLiteral("回転角度"), kLeft, y);
    cbxTXRot = NumberCombo(pane, PaneRotationAngles(), kFieldLeft, y);
    Caption(pane, QStringLiteral("度"), kFieldLeft + 70, y, 30);
    y += 28;
    Caption(pane, QStringLiteral("文字方向"), kLeft, y);
    optTXDir[0] = PanePlace(new QRadioButton(QStringLiteral("横書き")), pane, kFieldLeft, y, 80);
    optTXDir[1] = PanePlace(new QRadioButton(QStringLiteral("縦書き")), pane, kFieldLeft + 90, y, 80);
    y += 34;
    cmdTXSelMS = PanePlace(new QPushButton(QStringLiteral("文例選択")), pane, kLeft, y, 84, 26);
    cmdTXDel = PanePlace(new QPushButton(QStringLiteral("削除")), pane, kLeft + 90, y, 72, 26);
    cmdTXDup = PanePlace(new QPushButton(QStringLiteral("コピーを作成")), pane, kLeft + 168, y, 96, 26);
    y += 40;

    // The note on the legal minimum size of label text; the first line's ideographic spaces
    // leave room for the red words.
    Caption(pane, QStringLiteral("〈一括表示シール作成の際のご注意〉"), kLeft, y, 264);
    y += kRowHeight;
    auto* note = new QLabel(QStringLiteral("　　　　　　　により、表示枠内に入れる\n"
                                           "文字の最低限の大きさは定められて\n"
                                           "います。\n"
                                           " （8ポイント以上をおすすめします。）"),
                            pane);
    note->setGeometry(kLeft + 8, y, 256, 72);
    note->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Shares the note's top-left corner and is created after it, so Qt stacks it above the blank
    // start of the note's first line.
    auto* law = new QLabel(QStringLiteral("JAS法"), pane);
    QFont bold = law->font();
    bold.setBold(true);
    law->setFont(bold);
    QPalette red = law->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    law->setPalette(red);
    law->setGeometry(kLeft + 8, y, 64, note->fontMetrics().height());
    law->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void FMain::ConnectTextPane()
{
    // This signal and the check boxes' toggled also fire when code fills the pane. The handlers
    // then still write to the object but skip the undo record, because m_bUpdatingPane is set.
    connect(cbxTXFontName, &QComboBox::currentIndexChanged, this, [this] { RunGuarded([this] { cbxTXFontName_Click(); }); });
    connect(chkTXBold, &QCheckBox::toggled, this, [this] { RunGuarded([this] { chkTXBold_Click(); }); });
    connect(chkTXItalic, &QCheckBox::toggled, this, [this] { RunGuarded([this] { chkTXItalic_Click(); }); });
    connect(chkTXUnderline, &QCheckBox::toggled, this, [this] { RunGuarded([this] { chkTXUnderline_Click(); }); });
    connect(cmdTXColor, &QPushButton::clicked, this, [this] { RunGuarded([this] { cmdTXColor_Click(); }); });
    for (int i = 0; i < int(optTXDir.size()); ++i)
        connect(optTXDir[size_t(i)], &QRadioButton::toggled, this, [this, i](bool bOn) {
            if (bOn)
                RunGuarded([this, i] { optTXDir_Click(i); });
        });
    connect(cmdTXSelMS, &QPushButton::clicked, this, [this] { RunGuarded([this] { cmdTXSelMS_Click(); }); });
    connect(cmdTXDel, &QPushButton::clicked, this, [this] { RunGuarded([this] { cmdTXDel_Click(); }); });
    connect(cmdTXDup, &QPushButton::clicked, this, [this] { RunGuarded([this] { cmdTXDup_Click(); }); });

    PaneBoxEvents::Handlers size;
    size.GotFocus = [this] { UpdateEditCommands(); };
    size.LostFocus = [this] { cbxTXFontSize_LostFocus(); };
    size.KeyPress = [this](std::int32_t& KeyAscii) { cbxTXFontSize_KeyPress(KeyAscii); };
    // The two boxes report a list choice and typing through separate callbacks: a choice is
    // committed at once, while typing is just noted until the focus leaves.
    NumberBox::Attach(cbxTXFontSize, [this] { cbxTXFontSize_Click(); }, [this] { cbxTXFontSize_Change(); }, size);

    PaneBoxEvents::Handlers rot;
    rot.GotFocus = [this] { UpdateEditCommands(); };
    rot.LostFocus = [this] { cbxTXRot_LostFocus(); };
    rot.KeyPress = [this](std::int32_t& KeyAscii) { cbxTXRot_KeyPress(KeyAscii); };
    rot.KeyUp = [this] { UpdateEditCommands(); };
    NumberBox::Attach(cbxTXRot, [this] { cbxTXRot_Click(); }, [this] { cbxTXRot_Change(); }, rot);
}

// Null while m_lMouseMode is mmPressed, and when the selection is empty or not a text object,
// since dynamic_cast passes null through. Handlers that start here need no further test of
// m_objSelected.
CPlaxTextObject* FMain::TextPaneObject() const
{
    if (m_lMouseMode == mmPressed)
        return nullptr;
    return dynamic_cast<CPlaxTextObject*>(m_objSelected.get());
}

void FMain::RefreshAfterPaneChange()
{
    SetDirty(true, false);
    wndDraw->update();
}

void FMain::cbxTXFontName_Click()
{
    CPlaxTextObject* obj = TextPaneObject();
    // An index of -1 means the list has no current face, for instance after it is cleared; its
    // empty text must not become the font name.
    if (!obj || cbxTXFontName->currentIndex() < 0)
        return;
    if (!m_bUpdatingPane)
        m_undoInfo.SetUndoOp(uotFontName, m_objSelected);
    obj->SetFontName(cbxTXFontName->currentText());
    RefreshAfterPaneChange();
}

// Common body of the three style check boxes. The caller supplies the undo kind and the setter as
// a member pointer, and the two have to belong to the same property.
void FMain::SetTextStyle(std::int32_t uot, void (CPlaxTextObject::*setter)(bool), const QCheckBox* box)
{
    CPlaxTextObject* obj = TextPaneObject();
    if (!obj)
        return;
    if (!m_bUpdatingPane)
        m_undoInfo.SetUndoOp(uot, m_objSelected);
    (obj->*setter)(box->isChecked());
    RefreshAfterPaneChange();
}

void FMain::chkTXBold_Click() { SetTextStyle(uotBold, &CPlaxTextObject::SetBold, chkTXBold); }

void FMain::chkTXItalic_Click() { SetTextStyle(uotItalic, &CPlaxTextObject::SetItalic, chkTXItalic); }

void FMain::chkTXUnderline_Click() { SetTextStyle(uotUnderline, &CPlaxTextObject::SetUnderline, chkTXUnderline); }

// Offers the palette starting from the hex colour in the button's Tag. A choice updates both face
// and Tag and is returned; an empty result means no choice and leaves the button as it was. The
// object is the caller's business.
QString FMain::PickButtonColor(QPushButton* button)
{
    const QString strColor = FColorPal::SelColor(button->property("Tag").toString(), button);
    if (strColor.isEmpty())
        return strColor;
    SetButtonFace(*button, std::uint32_t(HexToColor(strColor)));
    button->setProperty("Tag", strColor);
    return strColor;
}

void FMain::cmdTXColor_Click()
{
    CPlaxTextObject* obj = TextPaneObject();
    if (!obj || PickButtonColor(cmdTXColor).isEmpty())
        return;
    if (!m_bUpdatingPane)
        m_undoInfo.SetUndoOp(uotForeColor, m_objSelected);
    obj->SetForeColor(HexToColor(cmdTXColor->property("Tag").toString()));
    RefreshAfterPaneChange();
}

void FMain::optTXDir_Click(int Index)
{
    CPlaxTextObject* obj = TextPaneObject();
    const bool v = Index == 1;
    // Comparing with the object's own direction makes a button set to match the object do nothing,
    // so m_bUpdatingPane is not needed here.
    if (!obj || v == obj->Vertical())
        return;
    m_undoInfo.SetUndoOp(uotVertical, m_objSelected);
    obj->SetVertical(v);
    RefreshAfterPaneChange();
    UpdateControls();
}

void FMain::cbxTXFontSize_KeyPress(std::int32_t& KeyAscii)
{
    const QLineEdit* edit = cbxTXFontSize->lineEdit();
    if (!IsTypedCharacter(KeyAscii))
        return;
    // Selected characters are about to be replaced and do not count, which limits the box to three
    // digits. With "120" and no selection, 3 - 0 is above 2 and the key is dropped; with one digit
    // selected, 3 - 1 is 2 and it passes. Zero in KeyAscii cancels the key.
    const bool bDigit = KeyAscii >= '0' && KeyAscii <= '9';
    if (!bDigit || edit->text().size() - edit->selectedText().size() > 2)
        KeyAscii = 0;
}

void FMain::cbxTXRot_KeyPress(std::int32_t& KeyAscii)
{
    // Filters characters but not their order, so "1-2" can be typed; CommitTextPaneNumber has the
    // last word on what counts as a number.
    if (IsTypedCharacter(KeyAscii) && KeyAscii != '-' && (KeyAscii < '0' || KeyAscii > '9'))
        KeyAscii = 0;
}

void FMain::cbxTXFontSize_Change() { RecordTextPaneTyping(uotTypingFontSize); }

void FMain::cbxTXRot_Change() { RecordTextPaneTyping(uotTypingTextRotation); }

// Notes for undo that typing is under way in the given box, by object id. The object keeps its old
// value until CommitTextPaneNumber runs.
void FMain::RecordTextPaneTyping(std::int32_t uot)
{
    if (!TextPaneObject())
        return;
    if (!m_bUpdatingPane)
        m_undoInfo.SetTextUndoObjId(m_objSelected->ObjectId(), uot);
    UpdateEditCommands();
}

void FMain::cbxTXFontSize_Click()
{
    // Sizes are stored in tenths of a point: 12 becomes 120, and the limit of 900 becomes 9000.
    CommitTextPaneNumber(cbxTXFontSize, 1, 900, 10, uotFontSize,
                         QStringLiteral("フォントサイズは1～900の整数で指定してください。"));
}

void FMain::cbxTXRot_Click()
{
    // Angles are stored in hundredths of a degree: -90 becomes -9000.
    CommitTextPaneNumber(cbxTXRot, -180, 180, 100, uotRotation,
                         QStringLiteral("回転角度は-180～180の整数で指定してください。"));
}

// Leaving the box commits what was typed, by the same path as a list choice. If the value was
// already stored, the comparison in CommitTextPaneNumber ends the call.
void FMain::cbxTXFontSize_LostFocus() { cbxTXFontSize_Click(); }

void FMain::cbxTXRot_LostFocus() { cbxTXRot_Click(); }

// Reads the box as a whole number from lMin to lMax, multiplies it by lScale and stores it. uot
// selects the property as well as the undo kind: uotFontSize means the size, and another value
// means the rotation.
void FMain::CommitTextPaneNumber(QComboBox* box, std::int32_t lMin, std::int32_t lMax, std::int32_t lScale,
                                 std::int32_t uot, const QString& strRefusal)
{
    CPlaxTextObject* obj = TextPaneObject();
    if (!obj)
        return;
    std::int32_t n = 0;
    switch (NumberBox::ReadWhole(box->currentText(), lMin, lMax, n)) {
    // An empty box is no error: the object keeps its value and no message appears.
    case NumberBox::nbEmpty:
        return;
    case NumberBox::nbRefused:
        ShowMsg(strRefusal, MB_ICONEXCLAMATION);
        // The tab has to be showing before its box can take the focus. m_bValidateFailed is set
        // ahead of setFocus so that focus handlers run by that call already see it.
        m_bUpdatingPane = true;
        SelectLayerTab(2);
        m_bValidateFailed = true;
        box->setFocus(Qt::OtherFocusReason);
        m_bUpdatingPane = false;
        return;
    case NumberBox::nbValue:
        break;
    }
    const std::int32_t lValue = n * lScale;
    const std::int32_t lCurrent = uot == uotFontSize ? obj->FontSize() : obj->Rotation();
    // An unchanged value must not leave an undo step or mark the document as changed, which
    // matters because merely leaving the box leads here.
    if (lValue == lCurrent)
        return;
    if (!m_bUpdatingPane)
        m_undoInfo.SetUndoOp(uot, m_objSelected);
    if (uot == uotFontSize)
        obj->SetFontSize(lValue);
    else
        obj->SetRotation(lValue);
    RefreshAfterPaneChange();
}

// Needs a document and a selection, which the callers check. The undo record comes first, while
// m_objSelected still refers to the object; ClearSelection follows the deletion for the same
// reason.
void FMain::DeletePaneObject()
{
    m_undoInfo.SetUndoOp(uotDelete, m_objSelected);
    const std::shared_ptr<CPlaxObject> next = m_doc->PlaxDeleteObject(m_objSelected);
    ClearSelection(false);
    SetDirty(true, false);
    // PlaxDeleteObject hands back the object to select next, or null. With null nothing is
    // selected any more, and the view is scrolled and redrawn here.
    if (next) {
        m_doc->PlaxSelectObject(next, false);
        EmptyTextBoxUndo();
    } else {
        ScrollSelectionIntoView(nullptr);
        wndDraw->update();
    }
}

void FMain::cmdTXDel_Click()
{
    // Tests the type directly instead of through TextPaneObject, so the mouse mode plays no part
    // in deleting.
    if (m_doc && dynamic_cast<CPlaxTextObject*>(m_objSelected.get()))
        DeletePaneObject();
}

void FMain::cmdTXDup_Click() { DuplicateSelection(); }

// Puts a chosen sample sentence into the selected text object, or makes a new text object of it
// when something else or nothing is selected. An empty sentence means no choice and changes
// nothing.
void FMain::cmdTXSelMS_Click()
{
    if (!m_doc)
        return;
    const QString strSentence = FSelMS::Disp(this);
    if (strSentence.isEmpty())
        return;
    if (dynamic_cast<CPlaxTextObject*>(m_objSelected.get())) {
        // Recorded before the insertion, so undo has the text from before the sentence. The
        // sentence goes in at the cursor and replaces selected text.
        m_undoInfo.SetTextUndoOp(uotText, EditControl(txtTXInput).Text());
        // The edit box separates lines with a lone line feed. replace works in place, hence the
        // copy of the constant string.
        txtTXInput->insertPlainText(QString(strSentence).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        return;
    }

    auto obj = std::make_shared<CPlaxTextObject>();
    obj->SetVisible(true);
    obj->SetPrintable(true);
    obj->SetText(strSentence);
    obj->SetVertical(false);
    // CalcSize measures the object, so text and direction have to be set before it.
    const CSize ext = obj->CalcSize(wndDraw->DC());
    // Centres the object on the origin with y growing upward: a size of 400 by 100 gives left -200
    // and top 50, so the box reaches from 50 down to -50.
    obj->SetLeft(rnd(-ext.CX / 2.0));
    obj->SetTop(rnd(ext.CY / 2.0));
    obj->SetWidth(ext.CX);
    obj->SetHeight(ext.CY);
    // If the document refuses the object, the last reference here goes and no undo record is left
    // for something that was not added.
    if (!m_doc->AddObject(obj))
        return;
    // Unlike the edits above, an addition is recorded afterwards, when the object is in the
    // document.
    m_undoInfo.SetUndoOp(uotAdd, obj);
    m_doc->PlaxSelectObject(obj, false);
    EmptyTextBoxUndo();
    SetDirty(true, false);
}

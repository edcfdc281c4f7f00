/*
 * Lays out the barcode pane, connects its controls and turns what is entered there into changes of
 * the document's barcode object. The digits in the three code boxes reach the object through the
 * generate button, which checks them first, while scale and height mode act as soon as they are
 * chosen. Generating, scale and height changes record their undo step before they touch the
 * barcode. m_bUpdatingPane marks changes the program itself makes to the pane, so that they are
 * not taken for user input.
 */
#include "docmodel/CPlaxDocument.h"
#include "docmodel/Conversions.h"
#include "docmodel/ShowMsg.h"
#include "editor/CanvasWidget.h"
#include "editor/FMain.h"
#include "editor/HandlerGuard.h"
#include "editor/PaneBoxEvents.h"
#include "editor/PanePlacement.h"
#include "objects/CPlaxBarcodeObject.h"
#include "platform/Arith.h"
#include "platform/MessageBox.h"
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>
#include <optional>

namespace {

// Each entry needs exactly one decimal, because the pane is loaded by looking up BarWidth() /
// 100.0 in that format: a width of 110 finds "1.1".
constexpr const char* kMagnifications[] = {"0.8", "0.9", "1.0", "1.1", "1.2"};

// A barcode shown for the first time stands centred on the label at the standard size.
constexpr std::int32_t kNewLeft = -1980;
constexpr std::int32_t kNewTop = 1328;
// Scale and height are kept in hundredths, so 100 is the list entry "1.0" and a height of 2300
// shows as 23 mm.
constexpr std::int32_t kNewBarWidth = 100;
constexpr std::int32_t kNewFreeHeight = 2300;

// The text of a box as a whole number of hundredths, or nothing when it holds no number.
std::optional<std::int32_t> Hundredths(const QString& strText)
{
    bool bNumber = false;
    const double d = strText.trimmed().toDouble(&bNumber) * 100;
    if (!bNumber || !std::isfinite(d) || std::fabs(d) > 2147483647.0)
        return std::nullopt;
    return rnd(d);
}

} // namespace

// Must run before ConnectBarcodePane, which needs the widgets created here. Filling the lists
// while nothing is connected also keeps the index change of the first added entry from reaching a
// handler.
void FMain::BuildBarcodePane()
{
    QWidget* pane = frBarCode;
    PaneCaption(pane, QStringLiteral("JANコード"), 8, 8, 120);
    txtBCMaker = PanePlace(new QLineEdit, pane, 8, 30, 92);
    txtBCGoods = PanePlace(new QLineEdit, pane, 106, 30, 68);
    txtBCCheck = PanePlace(new QLineEdit, pane, 180, 30, 28);
    chkBCAutoCalc = PanePlace(new QCheckBox(QStringLiteral("チェックデジットを自動計算する")), pane, 8, 58, 256);
    cmdBCGen = PanePlace(new QPushButton(QStringLiteral("バーコード生成")), pane, 8, 86, 140, 26);
    lblBCAlert = PanePlace(new QLabel(QStringLiteral("JANコードを編集した場合は、バーコード更新ボタンを押してください。")),
                           pane, 8, 116, 256, 36);
    lblBCAlert->setWordWrap(true);
    QPalette red = lblBCAlert->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    lblBCAlert->setPalette(red);

    PaneCaption(pane, QStringLiteral("線の太さ"), 8, 160, 72);
    cbxBCMag = PanePlace(new QComboBox, pane, 84, 160, 64);
    for (const char* mag : kMagnifications)
        cbxBCMag->addItem(QString::fromLatin1(mag));
    PaneCaption(pane, QStringLiteral("倍"), 154, 160, 24);

    PaneCaption(pane, QStringLiteral("高さ"), 8, 190, 72);
    // The index is the mode: 0 for the standard height, 1 for a given one. The pane loader and
    // optBCHeight_Click both rely on this order.
    optBCHeight[0] = PanePlace(new QRadioButton(QStringLiteral("標準の高さにする")), pane, 84, 190, 180);
    optBCHeight[1] = PanePlace(new QRadioButton(QStringLiteral("高さを指定する")), pane, 84, 214, 180);
    txtBCHeight = PanePlace(new QLineEdit, pane, 104, 240, 40);
    PaneCaption(pane, QStringLiteral("mm"), 150, 240, 30);

    PaneCaption(pane, QStringLiteral("回転角度"), 8, 272, 72);
    cbxBCRot = PanePlace(new QComboBox, pane, 84, 272, 64);
    cbxBCRot->addItems(PaneRotationAngles());
    PaneCaption(pane, QStringLiteral("度"), 154, 272, 24);

    cmdBCDel = PanePlace(new QPushButton(QStringLiteral("削除")), pane, 8, 306, 72, 26);
    PanePlace(new QLabel(QStringLiteral("線の太さやシールの材質によって読み\n"
                                        "取りができない場合がありますので、\n"
                                        "読み取りテストをおすすめします。")),
              pane, 8, 342, 256, 54);
}

void FMain::ConnectBarcodePane()
{
    connect(cmdBCGen, &QPushButton::clicked, this, [this] { RunGuarded([this] { cmdBCGen_Click(); }); });
    connect(cmdBCDel, &QPushButton::clicked, this, [this] { RunGuarded([this] { cmdBCDel_Click(); }); });
    connect(chkBCAutoCalc, &QCheckBox::toggled, this, [this] { RunGuarded([this] { chkBCAutoCalc_Click(); }); });
    connect(cbxBCMag, &QComboBox::currentIndexChanged, this, [this] { RunGuarded([this] { cbxBCMag_Click(); }); });
    // Switching modes toggles two buttons, one off and one on; acting on the one that goes on
    // handles the switch once. toggled also fires for setChecked in code, which is why the handler
    // tests m_bUpdatingPane.
    for (int i = 0; i < int(optBCHeight.size()); ++i)
        connect(optBCHeight[size_t(i)], &QRadioButton::toggled, this, [this, i](bool bOn) {
            if (bOn)
                RunGuarded([this, i] { optBCHeight_Click(i); });
        });
    connect(cbxBCRot, &QComboBox::currentIndexChanged, this, [this] { RunGuarded([this] { cbxBCRot_Click(); }); });
    PaneBoxEvents::Handlers keys;
    keys.KeyPress = [this](std::int32_t& KeyAscii) { cbxBCRot_KeyPress(KeyAscii); };
    (new PaneBoxEvents(this))->Watch(cbxBCRot, keys);
}

// Null when nothing is selected or the selection is another kind of object. The returned pointer
// shares ownership, so the barcode outlives a selection cleared during a handler.
std::shared_ptr<CPlaxBarcodeObject> FMain::SelectedBarcode() const
{
    return std::dynamic_pointer_cast<CPlaxBarcodeObject>(m_objSelected);
}

// Takes the code only when the boxes hold 7, 5 and 1 digits and the last one equals the calculated
// check digit: 4901234, 56789 and 4 become 4901234567894. Each refusal returns before the undo
// record and the object are touched.
void FMain::cmdBCGen_Click()
{
    if (!m_doc || !SelectedBarcode())
        return;
    const QString strMaker = txtBCMaker->text();
    const QString strGoods = txtBCGoods->text();
    const QString strCheck = txtBCCheck->text();
    if (strMaker.size() != 7 || !IsDigitsOnly(strMaker, true)) {
        RefuseSymbolEntry(QStringLiteral("メーカーコードは7桁の数字で入力してください。"), MB_ICONEXCLAMATION, txtBCMaker);
        return;
    }
    if (strGoods.size() != 5 || !IsDigitsOnly(strGoods, true)) {
        RefuseSymbolEntry(QStringLiteral("商品コードは5桁の数字で入力してください。"), MB_ICONEXCLAMATION, txtBCGoods);
        return;
    }
    if (strCheck.size() != 1 || !IsDigitsOnly(strCheck, true)) {
        const QString strMsg = QStringLiteral("チェックデジットは1桁の数字で入力するか、自動計算するようにしてください。");
        if (chkBCAutoCalc->isChecked())
            ShowMsg(strMsg, MB_ICONEXCLAMATION);
        else
            RefuseSymbolEntry(strMsg, MB_ICONEXCLAMATION, txtBCCheck);
        return;
    }
    // The selection only permits the command; the object written to is looked up in the document
    // and may still be hidden.
    const auto bc = std::dynamic_pointer_cast<CPlaxBarcodeObject>(m_doc->PlaxGetFirstObjectOfLayer(0, potBarcode));
    if (!bc)
        return;
    if (strCheck != QString::number(bc->CalcCheckDigit(strMaker + strGoods))) {
        RefuseSymbolEntry(QStringLiteral("入力されたJANコードとチェックデジットの計算結果が一致しません。\r\n"
                                          "入力内容を確認してください。"),
                          MB_ICONEXCLAMATION, txtBCMaker);
        return;
    }

    const QString strCode = strMaker + strGoods + strCheck;
    // A barcode already on the label keeps its place, scale, height and rotation; just the code
    // and the automatic flag change.
    if (bc->Visible()) {
        m_undoInfo.SetUndoOp(uotBarcode, bc);
        bc->SetJANCode(strCode);
        bc->SetAutoCalc(chkBCAutoCalc->isChecked());
    } else {
        ClearSelection(false);
        m_undoInfo.SetUndoOp(uotBarcode, bc);
        // While this is set m_doc_ObjActivate returns at once, so selecting the half-finished
        // barcode below does not load the pane.
        m_bUpdatingPane = true;
        bc->SetLeft(kNewLeft);
        bc->SetTop(kNewTop);
        bc->SetVisible(true);
        bc->SetPrintable(true);
        bc->SetForeColor(0);
        bc->SetBackColor(0xFFFFFF);
        bc->SetRotation(0);
        bc->SetJANCode(strCode);
        bc->SetAutoCalc(chkBCAutoCalc->isChecked());
        bc->SetBarWidth(kNewBarWidth);
        bc->SetFreeHeightFlg(false);
        bc->SetFreeHeight(kNewFreeHeight);
        m_doc->PlaxSelectObject(bc, false);
        m_bUpdatingPane = false;
    }
    // The selection the guard kept from loading the pane: now it is made and shown.
    if (!SelectedBarcode())
        m_doc->PlaxSelectObject(bc, false);
    SetDirty(true, false);
    UpdateControls();
    wndDraw->update();
}

void FMain::cmdBCDel_Click()
{
    const auto bc = SelectedBarcode();
    if (!bc)
        return;
    // The code has to go along with the boxes: empty boxes are refilled from a 13-character code
    // at the next activation, which would bring the old number back.
    HideSymbol(uotBarcode, [this, bc] {
        bc->SetJANCode(QString());
        for (QLineEdit* box : {txtBCMaker, txtBCGoods, txtBCCheck})
            box->clear();
    });
}

// Also runs while the pane is being loaded; then it records no undo step but still refreshes the
// check digit when the box is ticked. The object's own flag is stored by cmdBCGen_Click.
void FMain::chkBCAutoCalc_Click()
{
    if (!SelectedBarcode() || m_lMouseMode == mmPressed)
        return;
    if (!m_bUpdatingPane)
        m_undoInfo.SetUndoOp(uotAutoCalc, m_objSelected);
    if (chkBCAutoCalc->isChecked())
        UpdateCheckDigit();
    UpdateControls();
}

// An index below 0 means the list shows no entry, as after loading a scale it does not offer, and
// must not alter the barcode.
void FMain::cbxBCMag_Click()
{
    const auto bc = SelectedBarcode();
    if (!bc || m_lMouseMode == mmPressed || m_bUpdatingPane || cbxBCMag->currentIndex() < 0)
        return;
    const auto lScale = Hundredths(cbxBCMag->currentText());
    if (!lScale)
        return;
    m_undoInfo.SetUndoOp(uotBarWidth, bc);
    bc->SetBarWidth(*lScale);
    m_bUpdatingPane = true;
    // Whole millimetres, the fraction dropped: 2350 shows as 23.
    txtBCHeight->setText(QString::number(bc->FreeHeight() / 100));
    m_bUpdatingPane = false;
    SetDirty(true, false);
    wndDraw->update();
}

void FMain::optBCHeight_Click(int Index)
{
    const auto bc = SelectedBarcode();
    if (!bc || m_lMouseMode == mmPressed || m_bUpdatingPane)
        return;
    const bool bFree = Index == 1;
    // Choosing the mode the barcode already has must not leave an undo step that changes nothing.
    if (bc->FreeHeightFlg() == bFree)
        return;
    m_undoInfo.SetUndoOp(uotBarHeightMode, bc);
    bc->SetFreeHeightFlg(bFree);
    // A box that holds no number leaves the height the barcode had.
    if (bFree) {
        if (const auto lHeight = Hundredths(txtBCHeight->text()))
            bc->SetFreeHeight(*lHeight);
    }
    SetDirty(true, false);
    wndDraw->update();
}

void FMain::cbxBCRot_Click()
{
    if (SelectedBarcode() && m_lMouseMode != mmPressed)
        ChooseListRotation(cbxBCRot, 0);
}

void FMain::cbxBCRot_KeyPress(std::int32_t& KeyAscii)
{
    // 8 is backspace. Signs and decimal points are turned to 0 as well, so just digits of a whole
    // angle get through.
    if (KeyAscii != 8 && (KeyAscii < '0' || KeyAscii > '9'))
        KeyAscii = 0;
}

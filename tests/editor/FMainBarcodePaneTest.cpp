/*
 * Checks the barcode pane: generating, updating and deleting the barcode, and changing its
 * magnification, height mode, rotation and check digit option. The tests drive the window's
 * controls or call their handlers directly, then compare the barcode object, the undo record, the
 * document's changed flag and the recorded message boxes. The barcode is part of every fresh
 * document and starts hidden; generating makes it visible and deleting hides it again, so the
 * object itself stays in its layer. Set-up steps leave records of their own, so Forget has to run
 * after them and before the action under test.
 */
#include "EditCommandFixture.h"
#include "objects/CPlaxBarcodeObject.h"
#include "objects/CPlaxRectObject.h"
#include "support/ZbarDecode.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>

namespace {

// 451234567890 has the check digit 6.
const QString kMaker = QStringLiteral("4512345");
// The digits in odd places add up to 29 and those in even places to 25; 29 + 3 * 25 = 104, and 6
// more reach the next multiple of ten.
const QString kGoods = QStringLiteral("67890");

// Tests begin with AttachAndSelectBarcode for a barcode that is still hidden and without a code,
// or with GenerateBarcode for one already on the label.
class FMainBarcodePane : public EditCommandFixture {
protected:
    // A document whose barcode is selected, nothing recorded and nothing changed yet.
    std::shared_ptr<CPlaxBarcodeObject> AttachAndSelectBarcode()
    {
        // Nothing is added to the document, so the first object of layer 0 is its built-in
        // barcode, which the cast below relies on.
        AttachWith({}, 6000, 4000);
        auto bc = std::static_pointer_cast<CPlaxBarcodeObject>(Objects(0).front());
        Select(bc);
        Forget();
        return bc;
    }

    // Fills the boxes and nothing more: the barcode keeps its old code until it is generated.
    void TypeCode(const QString& strMaker, const QString& strGoods, const QString& strCheck)
    {
        window->txtBCMaker->setText(strMaker);
        window->txtBCGoods->setText(strGoods);
        window->txtBCCheck->setText(strCheck);
    }

    // A barcode generated from the code 4512345678906, with the record and the changed flag
    // cleared afterwards.
    std::shared_ptr<CPlaxBarcodeObject> GenerateBarcode()
    {
        auto bc = AttachAndSelectBarcode();
        TypeCode(kMaker, kGoods, QStringLiteral("6"));
        window->cmdBCGen->click();
        Forget();
        return bc;
    }

    // Clears the undo record, the changed flag and the recorded boxes together, so whatever a test
    // finds afterwards comes from its next action. The barcode and the pane keep their state.
    void Forget()
    {
        window->m_undoInfo.SetUndoOp(uotNone, nullptr);
        window->m_doc->SetDirty(false);
        boxes.Boxes.clear();
    }

    // Setting the index signals a change only if the entry differs from the current one. A test
    // that needs the handler to run for the entry already shown has to call it itself.
    void Choose(QComboBox* list, const QString& strEntry)
    {
        const int i = list->findText(strEntry);
        // Returns from this helper only; the calling test goes on with the list unchanged.
        ASSERT_GE(i, 0) << strEntry.toStdString();
        list->setCurrentIndex(i);
    }

    void Undo() { window->IDM_EDIT_UNDO_Click(); }
};

} // namespace

TEST_F(FMainBarcodePane, TheFirstGenerationPlacesAReadableBarcodeOnTheLabel)
{
    const auto bc = AttachAndSelectBarcode();
    ASSERT_FALSE(bc->Visible());
    TypeCode(kMaker, kGoods, QStringLiteral("6"));
    window->cmdBCGen->click();

    EXPECT_TRUE(boxes.Boxes.isEmpty());
    EXPECT_EQ(bc->JANCode(), QStringLiteral("4512345678906"));
    // The origin is the middle of the cell and heights count upwards: half of the width 3960 gives
    // the left edge -1980, and half of 2657, cut to 1328, gives the top.
    EXPECT_EQ(bc->Left(), -1980);
    EXPECT_EQ(bc->Top(), 1328);
    EXPECT_EQ(bc->Width(), 3960);
    EXPECT_EQ(bc->Height(), 2657);
    EXPECT_EQ(bc->BarWidth(), 100);
    EXPECT_FALSE(bc->FreeHeightFlg());
    EXPECT_EQ(bc->FreeHeight(), 2300);
    EXPECT_EQ(bc->Rotation(), 0);
    EXPECT_EQ(bc->ForeColor(), 0);
    EXPECT_EQ(bc->BackColor(), 0xFFFFFF);
    EXPECT_TRUE(bc->Visible());
    EXPECT_TRUE(bc->Printable());
    EXPECT_FALSE(bc->AutoCalc());
    EXPECT_EQ(window->m_objSelected, bc);
    EXPECT_TRUE(window->m_doc->Dirty());
    EXPECT_EQ(window->m_undoInfo.GetUndoOpType(), uotBarcode);

    const QString strPath = DirPath(QStringLiteral("label.png"));
    ASSERT_TRUE(window->m_doc->GetDocImage(0, 600, 0, 0).save(strPath));
    // Reading the rendered label with a separate decoder shows that the bars themselves are right,
    // not just the stored properties.
    EXPECT_EQ(DecodeWithZbar(strPath), QStringList{QStringLiteral("4512345678906")});

    Undo();
    EXPECT_FALSE(bc->Visible());
    EXPECT_FALSE(bc->Printable());
    // Undo takes back the visibility but not the place the first generation gave the barcode.
    EXPECT_EQ(bc->Left(), -1980);
}

TEST_F(FMainBarcodePane, AWrongCodeIsRefusedAndLeavesTheBarcodeAlone)
{
    // Holding the box as a pointer to a member lets the table be written without a window; it is
    // applied to the window inside the loop.
    struct Row {
        const char* name;
        const char* maker;
        const char* goods;
        const char* check;
        bool bAutoCalc;
        const char* message;
        // The box that gets the focus; nullptr when the focus stays where it was.
        QLineEdit* FMain::*focus;
    };
    // The rows also fix the order of the checks: with everything wrong, the maker code is reported
    // first. The last row has complete input, but the computed digit is 6 and not 7.
    const Row rows[] = {
        {"maker of 6 digits", "451234", "67890", "6", false, "メーカーコードは7桁の数字で入力してください。", &FMain::txtBCMaker},
        {"maker of 6 digits, the rest empty", "451234", "", "", true, "メーカーコードは7桁の数字で入力してください。",
         &FMain::txtBCMaker},
        {"goods of 4 digits", "4512345", "6789", "6", false, "商品コードは5桁の数字で入力してください。", &FMain::txtBCGoods},
        {"no check digit", "4512345", "67890", "", false,
         "チェックデジットは1桁の数字で入力するか、自動計算するようにしてください。", &FMain::txtBCCheck},
        {"no check digit while it is computed", "4512345", "67890", "", true,
         "チェックデジットは1桁の数字で入力するか、自動計算するようにしてください。", nullptr},
        {"a check digit that does not match", "4512345", "67890", "7", false,
         "入力されたJANコードとチェックデジットの計算結果が一致しません。\r\n入力内容を確認してください。",
         &FMain::txtBCMaker},
    };
    const auto bc = AttachAndSelectBarcode();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Ticking the option can fill in the check digit and leave an undo record, so the boxes
        // are typed and the records cleared after it.
        window->chkBCAutoCalc->setChecked(row.bAutoCalc);
        TypeCode(QString::fromLatin1(row.maker), QString::fromLatin1(row.goods), QString::fromLatin1(row.check));
        // Gives the focus a known place, so a row that expects no move can be told from one that
        // does.
        Focus(window->wndDraw);
        Forget();
        window->m_bValidateFailed = false;

        window->cmdBCGen_Click();
        ASSERT_EQ(boxes.Boxes.size(), 1);
        EXPECT_EQ(boxes.Boxes[0].strText, QString::fromUtf8(row.message));
        EXPECT_EQ(boxes.Boxes[0].lStyle, 48);
        QWidget* expected = row.focus ? static_cast<QWidget*>(window.get()->*row.focus) : window->wndDraw;
        EXPECT_EQ(QApplication::focusWidget(), expected);
        // The flag goes up exactly in the rows where the focus is sent to a box.
        EXPECT_EQ(window->m_bValidateFailed, row.focus != nullptr);
        EXPECT_FALSE(bc->Visible());
        EXPECT_FALSE(window->m_undoInfo.CanUndo());
        EXPECT_FALSE(window->m_doc->Dirty());
    }
}

TEST_F(FMainBarcodePane, AnUpdateChangesOnlyTheCodeAndIsUndone)
{
    const auto bc = GenerateBarcode();
    // These values differ from what a first generation sets (-1980, 100 and 0), so a placement
    // repeated on the visible barcode would show.
    bc->SetLeft(-500);
    bc->SetBarWidth(120);
    bc->SetRotation(9000);
    window->chkBCAutoCalc->setChecked(true);
    TypeCode(QStringLiteral("4901234"), QStringLiteral("56789"), QStringLiteral("4"));
    // Ticking the option above made a record of its own; without clearing it, the undo below could
    // not be tied to the generation.
    Forget();

    window->cmdBCGen->click();
    EXPECT_EQ(bc->JANCode(), QStringLiteral("4901234567894"));
    EXPECT_TRUE(bc->AutoCalc());
    EXPECT_EQ(bc->Left(), -500);
    EXPECT_EQ(bc->BarWidth(), 120);
    EXPECT_EQ(bc->Rotation(), 9000);
    EXPECT_TRUE(window->m_doc->Dirty());

    Undo();
    EXPECT_EQ(bc->JANCode(), QStringLiteral("4512345678906"));
    EXPECT_FALSE(bc->AutoCalc());
    EXPECT_TRUE(bc->Visible());
}

TEST_F(FMainBarcodePane, DeleteHidesAndEmptiesTheBarcodeAndUndoBringsItBack)
{
    const auto bc = GenerateBarcode();
    window->cmdBCDel->click();
    EXPECT_FALSE(bc->Visible());
    EXPECT_FALSE(bc->Printable());
    // The empty code is 13 NUL characters, not an empty string; the boxes show it as empty.
    EXPECT_EQ(bc->JANCode(), QString(13, QChar(0)));
    EXPECT_TRUE(window->txtBCMaker->text().isEmpty());
    EXPECT_TRUE(window->txtBCGoods->text().isEmpty());
    EXPECT_TRUE(window->txtBCCheck->text().isEmpty());
    EXPECT_EQ(window->m_objSelected, bc);
    EXPECT_TRUE(window->m_doc->Dirty());
    EXPECT_EQ(window->m_undoInfo.GetUndoOpType(), uotBarcode);

    Undo();
    EXPECT_TRUE(bc->Visible());
    EXPECT_TRUE(bc->Printable());
    EXPECT_EQ(bc->JANCode(), QStringLiteral("4512345678906"));
}

TEST_F(FMainBarcodePane, TheMagnificationScalesTheBarsAndShowsTheBarHeight)
{
    const auto bc = GenerateBarcode();
    bc->SetFreeHeight(2500);
    // A value that matches nothing, so the 25 expected below must have been written from the free
    // height of 2500.
    window->txtBCHeight->setText(QStringLiteral("9"));
    Choose(window->cbxBCMag, QStringLiteral("1.2"));
    EXPECT_EQ(bc->BarWidth(), 120);
    // 3960 * 1.2 = 4752: the width follows the bar width.
    EXPECT_EQ(bc->Width(), 4752);
    EXPECT_EQ(window->txtBCHeight->text(), QStringLiteral("25"));
    EXPECT_TRUE(window->m_doc->Dirty());
    EXPECT_EQ(window->m_undoInfo.GetUndoOpType(), uotBarWidth);

    Undo();
    EXPECT_EQ(bc->BarWidth(), 100);
    EXPECT_EQ(bc->Width(), 3960);
}

TEST_F(FMainBarcodePane, TheHeightModeSwitchesBetweenTheStandardAndTheTypedHeight)
{
    const auto bc = GenerateBarcode();
    Choose(window->cbxBCMag, QStringLiteral("1.0"));
    // Typed after the magnification was chosen, because that choice writes the barcode's own
    // height into this box.
    window->txtBCHeight->setText(QStringLiteral("23"));
    Forget();

    window->optBCHeight[1]->setChecked(true);
    EXPECT_TRUE(bc->FreeHeightFlg());
    // The typed 23 is stored in hundredths as 2300.
    EXPECT_EQ(bc->FreeHeight(), 2300);
    EXPECT_TRUE(window->m_doc->Dirty());
    EXPECT_EQ(window->m_undoInfo.GetUndoOpType(), uotBarHeightMode);
    const std::int32_t lFreeHeight = bc->Height();

    Forget();
    window->optBCHeight[0]->setChecked(true);
    EXPECT_FALSE(bc->FreeHeightFlg());
    // The standard height is the one the first generation gave, whatever the free height is.
    EXPECT_EQ(bc->Height(), 2657);
    EXPECT_TRUE(window->m_doc->Dirty());
    Undo();
    EXPECT_TRUE(bc->FreeHeightFlg());
    EXPECT_EQ(bc->Height(), lFreeHeight);

    // Choosing the mode the barcode already has changes nothing.
    Forget();
    // Undo brought the free height back, so mode 1 is the current one. Calling the handler
    // directly makes it run whatever the radio buttons show.
    window->optBCHeight_Click(1);
    EXPECT_FALSE(window->m_undoInfo.CanUndo());
    EXPECT_FALSE(window->m_doc->Dirty());
}

TEST_F(FMainBarcodePane, AHeightBoxWithoutANumberKeepsTheBarHeight)
{
    const auto bc = GenerateBarcode();
    bc->SetFreeHeight(2000);
    window->txtBCHeight->clear();
    window->optBCHeight_Click(1);
    // The mode still changes; just the height falls back to the stored 2000, since an empty box
    // must not be read as 0.
    EXPECT_TRUE(bc->FreeHeightFlg());
    EXPECT_EQ(bc->FreeHeight(), 2000);
}

TEST_F(FMainBarcodePane, TheRotationListTurnsTheBarcodeAndRefusesWhatItDoesNotOffer)
{
    const auto bc = GenerateBarcode();
    Choose(window->cbxBCRot, QStringLiteral("-45"));
    EXPECT_EQ(bc->Rotation(), -4500);
    EXPECT_EQ(window->m_undoInfo.GetUndoOpType(), uotRotation);
    EXPECT_TRUE(window->m_doc->Dirty());
    Undo();
    EXPECT_EQ(bc->Rotation(), 0);

    // The angle the barcode already has.
    Forget();
    Choose(window->cbxBCRot, QStringLiteral("0"));
    // The list may already show 0, in which case choosing it signals nothing, so the handler is
    // called as well.
    window->cbxBCRot_Click();
    EXPECT_FALSE(window->m_undoInfo.CanUndo());
    EXPECT_FALSE(window->m_doc->Dirty());

    // A stored document may bring an entry the list does not offer.
    window->cbxBCRot->addItem(QStringLiteral("270"));
    Choose(window->cbxBCRot, QStringLiteral("270"));
    ASSERT_EQ(boxes.Boxes.size(), 1);
    EXPECT_EQ(boxes.Boxes[0].strText, QStringLiteral("回転角度は-180～180の整数で指定してください。"));
    EXPECT_EQ(boxes.Boxes[0].lStyle, 48);
    // The refused 270 leaves the barcode at the angle restored by the undo above.
    EXPECT_EQ(bc->Rotation(), 0);
    EXPECT_EQ(window->wndTab->currentIndex(), 3);
    EXPECT_TRUE(window->m_bValidateFailed);
    EXPECT_FALSE(window->m_bUpdatingPane);
}

TEST_F(FMainBarcodePane, TheRotationListIsChosenByDigitsOnly)
{
    GenerateBarcode();
    Choose(window->cbxBCRot, QStringLiteral("0"));
    Focus(window->cbxBCRot);
    // The list has an entry beginning with a minus sign, -45, but typing the sign must not jump to
    // it.
    QTest::keyClicks(window->cbxBCRot, QStringLiteral("-"));
    EXPECT_EQ(window->cbxBCRot->currentText(), QStringLiteral("0"));
    QTest::keyClicks(window->cbxBCRot, QStringLiteral("9"));
    EXPECT_EQ(window->cbxBCRot->currentText(), QStringLiteral("90"));
}

TEST_F(FMainBarcodePane, TickingTheCheckDigitOptionComputesTheDigitAndIsRecorded)
{
    AttachAndSelectBarcode();
    TypeCode(kMaker, kGoods, QString());
    window->chkBCAutoCalc->setChecked(true);
    EXPECT_EQ(window->txtBCCheck->text(), QStringLiteral("6"));
    EXPECT_EQ(window->m_undoInfo.GetUndoOpType(), uotAutoCalc);
    // The digit is so far only in the box and no code was generated, so the document does not
    // count as changed although the option was recorded.
    EXPECT_FALSE(window->m_doc->Dirty());

    // Filling the pane records nothing.
    Forget();
    // Raised by hand to imitate the pane being filled: the check box still signals its change, and
    // the handler has to ignore it. It must be lowered again for later input to count.
    window->m_bUpdatingPane = true;
    window->chkBCAutoCalc->setChecked(false);
    window->m_bUpdatingPane = false;
    EXPECT_FALSE(window->m_undoInfo.CanUndo());
}

TEST_F(FMainBarcodePane, TheControlsLeaveOtherObjectsAndAPendingPressAlone)
{
    const auto bc = GenerateBarcode();
    TypeCode(QStringLiteral("4901234"), QStringLiteral("56789"), QStringLiteral("4"));
    Forget();
    // Works the four controls that act at once; toggling the check box rather than setting it
    // makes sure it changes on both calls.
    const auto tryAll = [this] {
        window->chkBCAutoCalc->setChecked(!window->chkBCAutoCalc->isChecked());
        Choose(window->cbxBCMag, QStringLiteral("0.8"));
        window->optBCHeight_Click(1);
        Choose(window->cbxBCRot, QStringLiteral("90"));
    };

    // While a mouse press on the canvas is pending, the controls must not change the barcode or
    // record anything.
    window->m_lMouseMode = mmPressed;
    tryAll();
    window->m_lMouseMode = mmIdle;
    EXPECT_EQ(bc->BarWidth(), 100);
    EXPECT_FALSE(bc->FreeHeightFlg());
    EXPECT_EQ(bc->Rotation(), 0);
    EXPECT_FALSE(window->m_undoInfo.CanUndo());
    EXPECT_FALSE(window->m_doc->Dirty());

    auto rect = std::make_shared<CPlaxRectObject>();
    ASSERT_TRUE(window->m_doc->AddObject(rect));
    // Assigned directly instead of activated, so the barcode pane stays filled while the selected
    // object is a rectangle, and the handlers have to check the object's kind themselves.
    window->m_objSelected = rect;
    tryAll();
    window->cmdBCGen_Click();
    window->cmdBCDel_Click();
    // The boxes still hold 4901234567894, so the old code proves that generating was refused, and
    // its being non-empty that deleting was too.
    EXPECT_EQ(bc->JANCode(), QStringLiteral("4512345678906"));
    EXPECT_TRUE(bc->Visible());
    EXPECT_EQ(bc->BarWidth(), 100);
    EXPECT_EQ(bc->Rotation(), 0);
    EXPECT_FALSE(window->m_undoInfo.CanUndo());
    EXPECT_FALSE(window->m_doc->Dirty());
}

/*
 * Drives the QR code controls of the main window through their buttons, list and click handlers,
 * then checks the selected code object, the message boxes, the undo record and the dirty flag. A
 * test starts by attaching a document and selecting its QR object, either still hidden or already
 * generated. Recorded side effects are wiped after that setup, so what a test then finds comes
 * from its own action. Refused input must leave the object, the undo record and the dirty flag
 * untouched, whereas an accepted change must be undoable.
 */
#include "EditCommandFixture.h"
#include "objects/CPlax2DCodeObject.h"
#include "objects/CPlaxRectObject.h"
#include "support/ZbarDecode.h"
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>

namespace {

class FMainQRPane : public EditCommandFixture {
protected:
    void SetUp() override
    {
        EditCommandFixture::SetUp();
        UseBuiltQrLibrary();
    }

    // A document whose QR code is selected, nothing recorded and nothing changed yet.
    std::shared_ptr<CPlax2DCodeObject> AttachAndSelectQRCode()
    {
        // The document is attached with an empty list, yet the first object is taken as the QR
        // code. The cast is not checked at run time, so that object really has to be a
        // CPlax2DCodeObject.
        AttachWith({}, 6000, 4000);
        auto qr = std::static_pointer_cast<CPlax2DCodeObject>(Objects(1).front());
        Select(qr);
        Forget();
        return qr;
    }

    std::shared_ptr<CPlax2DCodeObject> GenerateQRCode(const QString& strText)
    {
        auto qr = AttachAndSelectQRCode();
        window->txtQRInput->setPlainText(strText);
        window->cmdQRGen->click();
        // Drops the undo record of the generation itself, so a later Undo() can only concern the
        // action under test.
        Forget();
        return qr;
    }

    // Resets the undo record, dirty flag and captured boxes but leaves the objects as they are; a
    // generated symbol survives it.
    void Forget()
    {
        window->m_undoInfo.SetUndoOp(uotNone, nullptr);
        window->m_doc->SetDirty(false);
        boxes.Boxes.clear();
    }

    void Undo() { window->IDM_EDIT_UNDO_Click(); }
};

} // namespace

TEST_F(FMainQRPane, TheFirstGenerationPlacesAReadableSymbolOnTheLabel)
{
    const auto qr = AttachAndSelectQRCode();
    ASSERT_FALSE(qr->Visible());
    window->txtQRInput->setPlainText(QStringLiteral("ABC"));
    window->cmdQRGen->click();

    EXPECT_TRUE(boxes.Boxes.isEmpty());
    EXPECT_EQ(qr->Text(), QStringLiteral("ABC"));
    // Three letters fit version 1: 21 modules plus a margin of 4 on both sides is 29, and 29 * 30
    // = 870. Left and Top at half of that, -435 and 435, centre the symbol on the origin with y
    // growing upwards.
    EXPECT_EQ(qr->Width(), 870);
    EXPECT_EQ(qr->Height(), 870);
    EXPECT_EQ(qr->Left(), -435);
    EXPECT_EQ(qr->Top(), 435);
    EXPECT_EQ(qr->ModuleSize(), 30);
    EXPECT_EQ(qr->Rotation(), 0);
    EXPECT_EQ(qr->ForeColor(), 0);
    EXPECT_EQ(qr->BackColor(), 0xFFFFFF);
    EXPECT_TRUE(qr->Visible());
    EXPECT_TRUE(qr->Printable());
    EXPECT_EQ(window->m_objSelected, qr);
    EXPECT_TRUE(window->m_doc->Dirty());
    EXPECT_EQ(window->m_undoInfo.GetUndoOpType(), uot2DCode);

    // Decoding the rendered label proves that the drawn symbol can be read, which the property
    // checks above cannot show.
    const QString strPath = DirPath(QStringLiteral("label.png"));
    ASSERT_TRUE(window->m_doc->GetDocImage(0, 300, 0, 0).save(strPath));
    EXPECT_EQ(DecodeWithZbar(strPath), QStringList{QStringLiteral("ABC")});

    Undo();
    EXPECT_FALSE(qr->Visible());
    EXPECT_TRUE(qr->Text().isEmpty());
    // Undo hides and empties the symbol, but the position is expected to stay where the generation
    // put it.
    EXPECT_EQ(qr->Left(), -435);
}

TEST_F(FMainQRPane, TextsBeyondVersion10OrWithoutASymbolAreRefused)
{
    struct Row {
        const char* name;
        QString strText;
        const char* message;
        int lStyle;
    };
    // Lowercase letters take one byte each, so the length alone decides the outcome. A text that
    // needs a version above 10 gets the "too long" message, while one that no version holds gets
    // the general failure message.
    const Row rows[] = {
        {"empty", QString(), "QRコードに埋め込む情報を入力してください。", 48},
        {"214 letters need version 11", QString(214, QLatin1Char('a')),
         "入力された文面が長すぎてQRコードを生成できません。文面を短くしてください。", 48},
        {"2332 letters fit no version", QString(2332, QLatin1Char('a')), "QRコードを生成できませんでした。", 16},
    };
    const auto qr = AttachAndSelectQRCode();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        window->txtQRInput->setPlainText(row.strText);
        // Focus is moved away and the flag cleared for each row, so that the checks below show
        // this refusal set them and not the previous one.
        Focus(window->wndDraw);
        Forget();
        window->m_bValidateFailed = false;

        window->cmdQRGen_Click();
        ASSERT_EQ(boxes.Boxes.size(), 1);
        EXPECT_EQ(boxes.Boxes[0].strText, QString::fromUtf8(row.message));
        EXPECT_EQ(boxes.Boxes[0].lStyle, row.lStyle);
        EXPECT_TRUE(window->txtQRInput->hasFocus());
        EXPECT_TRUE(window->m_bValidateFailed);
        EXPECT_FALSE(qr->Visible());
        EXPECT_TRUE(qr->Text().isEmpty());
        EXPECT_FALSE(window->m_undoInfo.CanUndo());
        EXPECT_FALSE(window->m_doc->Dirty());
    }

    // The longest text that version 10 holds.
    boxes.Boxes.clear();
    window->txtQRInput->setPlainText(QString(213, QLatin1Char('a')));
    window->cmdQRGen_Click();
    EXPECT_TRUE(boxes.Boxes.isEmpty());
    EXPECT_TRUE(qr->Visible());
    // Version 10 has 4 * 10 + 17 = 57 modules, 65 with the margins, so the width is 1950 and Left
    // is -975.
    EXPECT_EQ(qr->Width(), (4 * 10 + 25) * 30);
    EXPECT_EQ(qr->Left(), -975);
}

TEST_F(FMainQRPane, WithoutTheLibraryNoSymbolIsGenerated)
{
    const auto qr = AttachAndSelectQRCode();
    const auto lib = g_h2DCodeLib;
    g_h2DCodeLib.reset();
    window->txtQRInput->setPlainText(QStringLiteral("ABC"));
    window->cmdQRGen_Click();
    // Restored before the first ASSERT, because a failing ASSERT returns at once and would leave
    // the global library pointer empty.
    g_h2DCodeLib = lib;
    ASSERT_EQ(boxes.Boxes.size(), 1);
    EXPECT_EQ(boxes.Boxes[0].strText, QStringLiteral("QRコードを生成できませんでした。"));
    EXPECT_FALSE(qr->Visible());
}

TEST_F(FMainQRPane, AnUpdateKeepsTheCornerAndTheModuleSizeAndIsUndone)
{
    const auto qr = GenerateQRCode(QStringLiteral("ABC"));
    // An off-centre corner and a module size other than 30 make it visible if the update were to
    // place the symbol afresh.
    qr->SetLeft(-1000);
    qr->SetTop(800);
    // The module size follows from the width: 29 modules over 1160 units give 40.
    qr->SetWidth(29 * 40);
    ASSERT_EQ(qr->ModuleSize(), 40);
    window->txtQRInput->setPlainText(QString(60, QLatin1Char('a')));
    window->cmdQRGen->click();

    EXPECT_EQ(qr->Text(), QString(60, QLatin1Char('a')));
    EXPECT_EQ(qr->Left(), -1000);
    EXPECT_EQ(qr->Top(), 800);
    EXPECT_EQ(qr->ModuleSize(), 40);
    // Sixty letters need a larger version than three, so at an unchanged module size the symbol
    // has to grow.
    EXPECT_GT(qr->Width(), 29 * 40);
    EXPECT_TRUE(window->m_doc->Dirty());
    EXPECT_EQ(window->m_objSelected, qr);

    Undo();
    EXPECT_EQ(qr->Text(), QStringLiteral("ABC"));
    EXPECT_EQ(qr->Width(), 29 * 40);
}

TEST_F(FMainQRPane, DeleteHidesAndEmptiesTheSymbolAndUndoBringsItBack)
{
    const auto qr = GenerateQRCode(QStringLiteral("ABC"));
    window->cmdQRDel->click();
    EXPECT_FALSE(qr->Visible());
    EXPECT_FALSE(qr->Printable());
    EXPECT_TRUE(qr->Text().isEmpty());
    EXPECT_TRUE(window->txtQRInput->toPlainText().isEmpty());
    EXPECT_EQ(window->m_objSelected, qr);
    EXPECT_TRUE(window->m_doc->Dirty());
    EXPECT_EQ(window->m_undoInfo.GetUndoOpType(), uot2DCode);

    Undo();
    EXPECT_TRUE(qr->Visible());
    EXPECT_TRUE(qr->Printable());
    EXPECT_EQ(qr->Text(), QStringLiteral("ABC"));
}

TEST_F(FMainQRPane, TheRotationListTurnsTheSymbol)
{
    const auto qr = GenerateQRCode(QStringLiteral("ABC"));
    window->cbxQRRot->setCurrentIndex(window->cbxQRRot->findText(QStringLiteral("135")));
    // The object holds hundredths of a degree, so 135 in the list becomes 13500.
    EXPECT_EQ(qr->Rotation(), 13500);
    EXPECT_EQ(window->m_undoInfo.GetUndoOpType(), uotRotation);
    EXPECT_TRUE(window->m_doc->Dirty());
    Undo();
    EXPECT_EQ(qr->Rotation(), 0);

    // The angle the symbol already has, which the list shows again after the undo.
    Forget();
    window->cbxQRRot->setCurrentIndex(window->cbxQRRot->findText(QStringLiteral("0")));
    // Choosing the index that is already current emits no change signal, so the handler is called
    // directly.
    window->cbxQRRot_Click();
    EXPECT_FALSE(window->m_undoInfo.CanUndo());
    EXPECT_FALSE(window->m_doc->Dirty());

    // 181 lies just outside the accepted range of -180 to 180 and has to be added before it can be
    // chosen.
    window->cbxQRRot->addItem(QStringLiteral("181"));
    window->cbxQRRot->setCurrentIndex(window->cbxQRRot->findText(QStringLiteral("181")));
    ASSERT_EQ(boxes.Boxes.size(), 1);
    EXPECT_EQ(boxes.Boxes[0].strText, QStringLiteral("回転角度は-180～180の整数で指定してください。"));
    EXPECT_EQ(qr->Rotation(), 0);
    EXPECT_EQ(window->wndTab->currentIndex(), 4);
    EXPECT_TRUE(window->cbxQRRot->hasFocus());
    EXPECT_TRUE(window->m_bValidateFailed);

    // A press pending on the canvas keeps the list from turning the symbol.
    window->m_lMouseMode = mmPressed;
    window->cbxQRRot->setCurrentIndex(window->cbxQRRot->findText(QStringLiteral("90")));
    // Back to idle before the check; the rotation is still 0 from the refused 181, so a turn to
    // 9000 would show.
    window->m_lMouseMode = mmIdle;
    EXPECT_EQ(qr->Rotation(), 0);
}

TEST_F(FMainQRPane, TheButtonsLeaveOtherObjectsAlone)
{
    const auto qr = GenerateQRCode(QStringLiteral("ABC"));
    auto rect = std::make_shared<CPlaxRectObject>();
    ASSERT_TRUE(window->m_doc->AddObject(rect));
    // From here the selection is a rectangle while the QR object stays in the document, so both
    // buttons and the list must change neither of them.
    window->m_objSelected = rect;
    window->txtQRInput->setPlainText(QStringLiteral("XYZ"));
    window->cmdQRGen_Click();
    window->cmdQRDel_Click();
    window->cbxQRRot->setCurrentIndex(window->cbxQRRot->findText(QStringLiteral("45")));
    EXPECT_EQ(qr->Text(), QStringLiteral("ABC"));
    EXPECT_TRUE(qr->Visible());
    EXPECT_EQ(qr->Rotation(), 0);
    EXPECT_EQ(rect->Rotation(), 0);
    EXPECT_FALSE(window->m_undoInfo.CanUndo());
    EXPECT_FALSE(window->m_doc->Dirty());
}

TEST_F(FMainQRPane, TabLeavesTheTextBoxAndAPastedTabStays)
{
    GenerateQRCode(QStringLiteral("ABC"));
    ExpectTabLeavesTheBox(window->txtQRInput);
}

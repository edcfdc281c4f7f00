/*
 * Drives the main form's undo command. Some tests record an operation in m_undoInfo by hand around
 * a change to an object; others type into the form's boxes and let the form record it. Text typed
 * into a box is recorded while the box has the focus, and moving the focus to wndDraw completes
 * the operation. Undo swaps the recorded state with the current one, so a second Undo works as a
 * redo. Objects(n) lists one layer, newest object first: the barcode in 0, the 2D code in 1, text
 * in 2, rectangles in 3.
 */
#include "EditCommandFixture.h"
#include "docmodel/CPlaxObjectCollection.h"
#include "objects/CPlax2DCodeObject.h"
#include "objects/CPlaxBarcodeObject.h"
#include "objects/CPlaxRectObject.h"
#include "objects/CPlaxTextObject.h"
#include <QCheckBox>
#include <QInputMethodEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextCursor>

namespace {

// Everything but the left edge is fixed, so a test that moves the rectangle can judge the result
// by Left() alone.
std::shared_ptr<CPlaxRectObject> MakeRect(std::int32_t lLeft)
{
    auto rect = std::make_shared<CPlaxRectObject>();
    rect->SetVisible(true);
    rect->SetLeft(lLeft);
    rect->SetTop(1000);
    rect->SetWidth(500);
    rect->SetHeight(500);
    return rect;
}

// Leaves the font size at the object's own default; the last test here counts on that being 80.
std::shared_ptr<CPlaxTextObject> MakeText(const QString& strText)
{
    auto text = std::make_shared<CPlaxTextObject>();
    text->SetVisible(true);
    text->SetLeft(0);
    text->SetTop(1000);
    text->SetWidth(2000);
    text->SetHeight(1000);
    text->SetText(strText);
    return text;
}

class FMainUndo : public EditCommandFixture {
protected:
    void Undo() { window->IDM_EDIT_UNDO_Click(); }

    // The barcode selected, its magnification and its boxes as the pane shows them.
    std::shared_ptr<CPlaxBarcodeObject> SelectBarcode()
    {
        // AttachWith must have run first: the document it attaches holds a barcode in layer 0 even
        // when the callback adds nothing, and front() on an empty list is undefined.
        auto bc = std::static_pointer_cast<CPlaxBarcodeObject>(Objects(0).front());
        Select(bc);
        // The entries go in before the choice, since a combo box that cannot be edited ignores
        // setCurrentText for an entry it does not have. 1.0 is the magnification that the bar
        // height test's range of 11 to 32 belongs to.
        window->cbxBCMag->addItems({QStringLiteral("0.8"), QStringLiteral("1.0"), QStringLiteral("1.2")});
        window->cbxBCMag->setCurrentText(QStringLiteral("1.0"));
        return bc;
    }

    // A shown barcode of a height of its own, which opens the height box for entry.
    std::shared_ptr<CPlaxBarcodeObject> SelectBarcodeWithHeight()
    {
        auto bc = std::static_pointer_cast<CPlaxBarcodeObject>(Objects(0).front());
        // Both flags are set before the selection, so that the pane finds them in place when it
        // takes up the barcode.
        bc->SetVisible(true);
        bc->SetFreeHeightFlg(true);
        return SelectBarcode();
    }
};

} // namespace

TEST_F(FMainUndo, AMoveIsUndoneAndRedone)
{
    AttachWith([](CPlaxDocument& doc) { doc.AddObject(MakeRect(0)); });
    const auto rect = Objects(3).front();
    // Recorded before the change, because the record has to capture the old position: Left() goes
    // 0, 700, then back to 0 with the first Undo and to 700 with the second.
    window->m_undoInfo.SetUndoOp(uotMove, rect);
    rect->SetLeft(700);

    Undo();
    EXPECT_EQ(rect->Left(), 0);
    // The test never selects the rectangle itself; Undo is expected to select the object it worked
    // on.
    EXPECT_EQ(window->m_objSelected, rect);
    EXPECT_TRUE(window->m_doc->Dirty());
    Undo();
    EXPECT_EQ(rect->Left(), 700);
}

TEST_F(FMainUndo, APasteIsUndoneAsAnAdditionAndADeletionPutsObjectsBack)
{
    g_ClipFormat = QStringLiteral("application/x-plaxclipformat");
    AttachWith([](CPlaxDocument& doc) {
        doc.AddObject(MakeRect(0));
        doc.AddObject(MakeText(QStringLiteral("a")));
    });
    Select(Objects(3).front());
    window->IDM_EDIT_COPY_Click();
    window->IDM_EDIT_PASTE_Click();
    ASSERT_EQ(Objects(3).size(), 2u);

    // The paste counts as an addition, so undoing it takes the new rectangle away (2 to 1) and the
    // next Undo puts it back (1 to 2).
    Undo();
    EXPECT_EQ(Objects(3).size(), 1u);
    Undo();
    EXPECT_EQ(Objects(3).size(), 2u);

    // A selection of several objects is a collection. This one takes one object from each of two
    // layers, so the deletion leaves one rectangle and an empty text layer, and a single Undo has
    // to refill both.
    auto sel = std::make_shared<CPlaxObjectCollection>();
    sel->Append(Objects(3).front());
    sel->Append(Objects(2).front());
    window->m_objSelected = sel;
    window->IDM_EDIT_DEL_Click();
    ASSERT_EQ(Objects(3).size(), 1u);
    ASSERT_TRUE(Objects(2).empty());
    // Cleared after the deletion, so that the flag checked at the end can only come from Undo.
    window->m_doc->SetDirty(false);

    Undo();
    EXPECT_EQ(Objects(3).size(), 2u);
    EXPECT_EQ(Objects(2).size(), 1u);
    EXPECT_TRUE(window->m_doc->Dirty());
}

TEST_F(FMainUndo, UndoingTheLastTextBoxAddedLeavesNothingSelected)
{
    AttachWith({});
    auto text = MakeText(QStringLiteral("a"));
    // Here the addition is recorded before the object is in the document, while the pane test
    // below records it afterwards; Undo must remove the object in either order.
    window->m_undoInfo.SetUndoOp(uotAdd, text);
    ASSERT_TRUE(window->m_doc->AddObject(text));
    Select(text);

    Undo();
    EXPECT_TRUE(Objects(2).empty());
    EXPECT_EQ(window->m_objSelected, nullptr);
}

// Once Undo has taken away the object a pane showed, the pane shows nothing of it: it is as
// it was before any object was shown.
TEST_F(FMainUndo, UndoingTheLastObjectAddedLeavesItsPaneEmpty)
{
    // Flattens what the panes show into one string, so that a single comparison covers texts,
    // check states, and the tag, colour and icon of each colour or line button. A control added to
    // a pane is not covered until it is listed here.
    auto shown = [this] {
        const FMain& w = *window;
        QStringList values{w.txtTXInput->toPlainText(), w.cbxTXFontName->currentText(), w.cbxTXFontSize->currentText(),
                           w.cbxTXRot->currentText(), w.cbxIMRot->currentText()};
        // The element type is spelled out because radio buttons and check boxes are different
        // classes, from which a plain braced list could not deduce a common type.
        for (const QAbstractButton* check : std::initializer_list<const QAbstractButton*>{
                 w.optTXDir[0], w.optTXDir[1], w.chkTXBold, w.chkTXItalic, w.chkTXUnderline, w.chkIMTransparent})
            values << QString::number(check->isChecked());
        for (const QPushButton* button : {w.cmdTXColor, w.cmdSHLineColor, w.cmdSHFillColor, w.cmdSHLineType})
            values << button->property("Tag").toString() << button->palette().color(QPalette::Button).name()
                   << QString::number(button->icon().isNull());
        return values.join(QLatin1Char('|')).toStdString();
    };
    AttachWith({});
    // Taken after the document is attached but before anything is selected; this is the state each
    // Undo below must bring back.
    const std::string fresh = shown();

    auto text = MakeText(QStringLiteral("a"));
    // The last font in the list, to move the box off its initial entry. With an empty list the
    // index would be -1, for which itemText returns an empty string.
    text->SetFontName(window->cbxTXFontName->itemText(window->cbxTXFontName->count() - 1));
    text->SetFontSize(120);
    text->SetBold(true);
    text->SetForeColor(0x0000FF);
    text->SetRotation(4500);
    auto rect = MakeRect(0);
    rect->SetEdgeColor(0x0000FF);
    rect->SetBackColor(0x00FF00);
    // The second round starts from the pane the first one emptied, so anything left over from the
    // text box would also show up in the rectangle's round.
    for (const std::shared_ptr<CPlaxObject>& obj : std::initializer_list<std::shared_ptr<CPlaxObject>>{text, rect}) {
        ASSERT_TRUE(window->m_doc->AddObject(obj));
        window->m_undoInfo.SetUndoOp(uotAdd, obj);
        Select(obj);
        // Proves that the selection did change the panes; without it the comparison after Undo
        // could pass with nothing ever shown.
        ASSERT_NE(shown(), fresh);
        // Undo does nothing unless some control has the focus, and with the focus in the drawing
        // area no pane field is being edited.
        Focus(window->wndDraw);
        Undo();
        EXPECT_EQ(window->m_objSelected, nullptr);
        EXPECT_EQ(shown(), fresh) << obj->ObjectType();
    }
}

TEST_F(FMainUndo, TextTypedIntoTheTextBoxIsUndoneOnceTheFocusHasLeft)
{
    AttachWith([](CPlaxDocument& doc) { doc.AddObject(MakeText(QStringLiteral("abc"))); });
    const auto text = std::static_pointer_cast<CPlaxTextObject>(Objects(2).front());
    Select(text);
    // Filled before the box gets the focus, because the text at that moment is what Undo returns
    // to. setPlainText leaves the cursor at the start, hence the move to the end before typing.
    window->txtTXInput->setPlainText(text->Text());
    Focus(window->txtTXInput);
    window->txtTXInput->moveCursor(QTextCursor::End);
    QTest::keyClicks(window->txtTXInput, QStringLiteral("de"));
    QTest::keyClick(window->txtTXInput, Qt::Key_Return);
    QTest::keyClicks(window->txtTXInput, QStringLiteral("f"));
    // A line break is a single character in the box but CR LF in the object, which matters for
    // lengths as well as comparisons.
    EXPECT_EQ(text->Text(), QStringLiteral("abcde\r\nf"));
    EXPECT_EQ(window->m_undoInfo.GetUndoOpType(), uotText);

    Focus(window->wndDraw);
    EXPECT_EQ(window->m_undoInfo.GetUndoText(), QStringLiteral("abc"));
    // The box's own history is emptied on leaving, so from here on only the form's operation can
    // bring "abc" back.
    EXPECT_FALSE(window->txtTXInput->document()->isUndoAvailable());
    Undo();
    EXPECT_EQ(text->Text(), QStringLiteral("abc"));
    Undo();
    EXPECT_EQ(text->Text(), QStringLiteral("abcde\r\nf"));
}

TEST_F(FMainUndo, UndoWhileTypingInTheTextBoxRestoresItsTextFromWhenItGotTheFocus)
{
    AttachWith([](CPlaxDocument& doc) {
        doc.AddObject(MakeText(QStringLiteral("first")));
        doc.AddObject(MakeText(QStringLiteral("second")));
    });
    // New objects go to the front of their layer, so the one added first is at the back.
    const auto first = std::static_pointer_cast<CPlaxTextObject>(Objects(2).back());
    const auto second = std::static_pointer_cast<CPlaxTextObject>(Objects(2).front());
    // An earlier text operation on the first box.
    Select(first);
    window->txtTXInput->setPlainText(first->Text());
    Focus(window->txtTXInput);
    // Typed without moving the cursor from the start, which gives "Xfirst".
    QTest::keyClicks(window->txtTXInput, QStringLiteral("X"));
    Focus(window->wndDraw);

    Select(second);
    window->txtTXInput->setPlainText(second->Text());
    Focus(window->txtTXInput);
    window->txtTXInput->moveCursor(QTextCursor::End);
    QTest::keyClicks(window->txtTXInput, QStringLiteral("Y"));
    // Ctrl+Z inside the box must take back only the typing in progress, "secondY" to "second". The
    // completed operation on the first box stays untouched, so that one keeps its X.
    QTest::keyClick(window->txtTXInput, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(second->Text(), QStringLiteral("second"));
    EXPECT_EQ(first->Text(), QStringLiteral("Xfirst"));
}

TEST_F(FMainUndo, TheTextBoxRefusesALineBreakAtItsLimit)
{
    AttachWith([](CPlaxDocument& doc) { doc.AddObject(MakeText(QString())); });
    const auto text = std::static_pointer_cast<CPlaxTextObject>(Objects(2).front());
    Select(text);
    window->txtTXInput->setPlainText(QString(999, QLatin1Char('x')));
    Focus(window->txtTXInput);
    window->txtTXInput->moveCursor(QTextCursor::End);
    // The limit is 1000 UTF-16 code units, counted as the object stores them. A line break takes
    // two, so 999 + 2 = 1001 is refused whole, while the "y" typed next still fits and the "z"
    // does not.
    QTest::keyClick(window->txtTXInput, Qt::Key_Return);
    EXPECT_EQ(text->Text().size(), 999);
    QTest::keyClicks(window->txtTXInput, QStringLiteral("yz"));
    EXPECT_EQ(text->Text(), QString(999, QLatin1Char('x')) + QStringLiteral("y"));

    // Text from an input method is held to the same limit.
    window->txtTXInput->setPlainText(QString(998, QLatin1Char('x')));
    window->txtTXInput->moveCursor(QTextCursor::End);
    QInputMethodEvent input;
    input.setCommitString(QStringLiteral("日本語"));
    QApplication::sendEvent(window->txtTXInput, &input);
    // With 998 units present, two of the three committed characters fit; the text is cut at the
    // limit, not refused as a whole.
    EXPECT_EQ(text->Text(), QString(998, QLatin1Char('x')) + QStringLiteral("日本"));
    // A character of two code units does not fit into the one place left.
    window->txtTXInput->setPlainText(QString(999, QLatin1Char('x')));
    window->txtTXInput->moveCursor(QTextCursor::End);
    QInputMethodEvent wide;
    wide.setCommitString(QStringLiteral("\U00020BB7"));
    QApplication::sendEvent(window->txtTXInput, &wide);
    EXPECT_EQ(text->Text(), QString(999, QLatin1Char('x')));
}

TEST_F(FMainUndo, JanTypingIsUndoneByTheBoxThenByItsTextOperation)
{
    AttachWith({});
    SelectBarcode();
    Focus(window->txtBCMaker);
    // The letter is dropped on entry, leaving "12". While the focus stays, the operation has its
    // typing type; leaving the box turns it into uotJanMaker.
    QTest::keyClicks(window->txtBCMaker, QStringLiteral("1a2"));
    EXPECT_EQ(window->txtBCMaker->text(), QStringLiteral("12"));
    EXPECT_EQ(window->m_undoInfo.GetUndoOpType(), uotTypingJanMaker);

    QTest::keyClick(window->txtBCMaker, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(window->txtBCMaker->text().isEmpty());

    // Leaving and coming back ends the first round of typing, so the next one starts its own
    // operation from an empty box.
    Focus(window->wndDraw);
    Focus(window->txtBCMaker);
    QTest::keyClicks(window->txtBCMaker, QStringLiteral("12"));
    Focus(window->wndDraw);
    EXPECT_EQ(window->m_undoInfo.GetUndoOpType(), uotJanMaker);
    EXPECT_FALSE(window->txtBCMaker->isUndoAvailable());
    EXPECT_EQ(window->txtBCMaker->text(), QStringLiteral("12"));
    Undo();
    EXPECT_TRUE(window->txtBCMaker->text().isEmpty());
    Undo();
    EXPECT_EQ(window->txtBCMaker->text(), QStringLiteral("12"));
}

TEST_F(FMainUndo, FullJanBoxesHandTheFocusOnAndTheCheckDigitFollows)
{
    AttachWith({});
    SelectBarcode();
    Focus(window->txtBCMaker);
    // The 13 digits are split 7, 5 and 1 over the three boxes. Filling one box passes the focus to
    // the next, and Left in the empty check box returns to the end of the previous one.
    QTest::keyClicks(window->txtBCMaker, QStringLiteral("4512345"));
    EXPECT_TRUE(window->txtBCGoods->hasFocus());
    QTest::keyClicks(window->txtBCGoods, QStringLiteral("67890"));
    EXPECT_TRUE(window->txtBCCheck->hasFocus());
    QTest::keyClick(window->txtBCCheck, Qt::Key_Left);
    EXPECT_TRUE(window->txtBCGoods->hasFocus());
    EXPECT_EQ(window->txtBCGoods->cursorPosition(), 5);

    window->chkBCAutoCalc->setChecked(true);
    window->txtBCCheck->clear();
    Focus(window->txtBCGoods);
    // Cleared so that the type checked at the end must come from the typing below, and not be
    // replaced when the check digit is filled in.
    window->m_undoInfo.SetUndoOp(uotNone, nullptr);
    QTest::keyClick(window->txtBCGoods, Qt::Key_Backspace);
    QTest::keyClicks(window->txtBCGoods, QStringLiteral("0"));
    // For 451234567890 the digits in odd places add up to 29 and those in even places to 25; 29 +
    // 3 * 25 = 104, and 6 is missing to the next ten.
    EXPECT_EQ(window->txtBCCheck->text(), QStringLiteral("6"));
    EXPECT_TRUE(window->txtBCGoods->hasFocus());
    EXPECT_EQ(window->m_undoInfo.GetUndoOpType(), uotTypingJanGoods);
}

TEST_F(FMainUndo, TheBarHeightIsCheckedAgainstTheMagnification)
{
    AttachWith({});
    const auto bc = SelectBarcodeWithHeight();
    // An lHeight of -1 means that the barcode keeps its 2000. Otherwise the stored height is a
    // hundred times the entry, or times the suggestion once it is accepted. Both ends of the range
    // are valid, an empty entry is passed over silently, and "1e" brings a notice without a
    // suggestion.
    struct Row {
        const char* entry;
        QList<int> answers;
        int boxes;
        int lStyle;
        const char* suggestion;
        std::int32_t lHeight;
    };
    const QString range = QStringLiteral("線の太さが 1.0倍のときは、高さは 11 ～ 32 の数値で入力してください。");
    const Row rows[] = {
        {"5", {IDYES}, 1, 36, "11", 1100},
        {"40", {IDYES}, 1, 36, "32", 3200},
        {"40", {IDNO}, 1, 36, "32", -1},
        {"11", {}, 0, 0, nullptr, 1100},
        {"32", {}, 0, 0, nullptr, 3200},
        {"", {}, 0, 0, nullptr, -1},
        {"1e", {}, 1, 48, nullptr, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.entry);
        // Every row starts from a height that no row expects to be stored, with no boxes and no
        // operation left from the row before.
        bc->SetFreeHeight(2000);
        boxes.Boxes.clear();
        boxes.Answers = row.answers;
        window->txtBCHeight->setText(QString::fromLatin1(row.entry));
        window->m_undoInfo.SetUndoOp(uotNone, nullptr);
        window->ValidateBarHeight();
        ASSERT_EQ(boxes.Boxes.size(), row.boxes);
        if (row.boxes) {
            EXPECT_EQ(boxes.Boxes[0].lStyle, row.lStyle);
            const QString expected = row.suggestion
                ? range + QStringLiteral("\r\n高さを ") + QString::fromLatin1(row.suggestion) + QStringLiteral(" に変更しますか？")
                : range;
            EXPECT_EQ(boxes.Boxes[0].strText, expected);
            EXPECT_TRUE(window->txtBCHeight->hasFocus());
        }
        EXPECT_EQ(bc->FreeHeight(), row.lHeight < 0 ? 2000 : row.lHeight);
        // An operation is recorded exactly when a height is stored, so a declined or unreadable
        // entry leaves nothing to undo.
        EXPECT_EQ(window->m_undoInfo.GetUndoOpType() == uotBarHeight, row.lHeight >= 0);
    }
}

TEST_F(FMainUndo, ARefusedHeightKeepsTheFocusButDoesNotStopACommand)
{
    AttachWith({});
    SelectBarcodeWithHeight();
    Focus(window->txtBCHeight);
    window->txtBCHeight->setText(QStringLiteral("5"));
    boxes.Answers = {IDNO};
    // Starts as true so that the call has to reset it. Unlike a font size out of range, a declined
    // height is not reported as refused, though the box keeps the focus and its text.
    bool bRefused = true;
    window->CommitActiveControl(bRefused);
    EXPECT_FALSE(bRefused);
    EXPECT_EQ(boxes.Boxes.size(), 1);
    EXPECT_TRUE(window->txtBCHeight->hasFocus());
    EXPECT_EQ(window->txtBCHeight->text(), QStringLiteral("5"));
}

TEST_F(FMainUndo, QrTextTypedAndLeftIsUndoneAndRedone)
{
    AttachWith({});
    Select(Objects(1).front());
    Focus(window->txtQRInput);
    QTest::keyClicks(window->txtQRInput, QStringLiteral("ab"));
    QTest::keyClick(window->txtQRInput, Qt::Key_Return);
    QTest::keyClicks(window->txtQRInput, QStringLiteral("c"));
    EXPECT_EQ(window->m_undoInfo.GetUndoOpType(), uotTyping2DCodeText);
    Focus(window->wndDraw);
    EXPECT_EQ(window->m_undoInfo.GetUndoOpType(), uot2DCodeText);

    Undo();
    EXPECT_TRUE(window->txtQRInput->toPlainText().isEmpty());
    Undo();
    EXPECT_EQ(window->txtQRInput->toPlainText(), QStringLiteral("ab\nc"));
    // After the redo the record holds the other side again, the empty text from before the typing.
    EXPECT_EQ(window->m_undoInfo.GetUndoText(), QString());
}

TEST_F(FMainUndo, JanTextLeftForAnotherObjectIsStillUndone)
{
    AttachWith([](CPlaxDocument& doc) { doc.AddObject(MakeRect(0)); });
    const auto bc = SelectBarcode();
    window->txtBCGoods->setText(QStringLiteral("1"));
    Focus(window->txtBCGoods);
    QTest::keyClicks(window->txtBCGoods, QStringLiteral("23"));
    // Choosing another object moves the selection before the box loses the focus.
    Select(Objects(3).front());
    Focus(window->wndDraw);
    EXPECT_EQ(window->m_undoInfo.GetUndoOpType(), uotJanGoods);
    // The rectangle is already selected when the box loses the focus, so the operation has to name
    // the barcode the text was typed for, not the current selection.
    EXPECT_EQ(window->m_undoInfo.GetUndoObjId(), bc->ObjectId());

    // Marks a neighbouring box, to show that Undo selects the barcode again without refilling the
    // boxes its operation does not concern.
    window->txtBCCheck->setText(QStringLiteral("7"));
    Undo();
    EXPECT_EQ(window->m_objSelected, bc);
    EXPECT_EQ(window->txtBCGoods->text(), QStringLiteral("1"));
    EXPECT_EQ(window->txtBCCheck->text(), QStringLiteral("7"));
    Undo();
    EXPECT_EQ(window->txtBCGoods->text(), QStringLiteral("123"));
}

TEST_F(FMainUndo, AGeneratedBarcodeIsTakenBackAndTheCheckOptionFlips)
{
    AttachWith({});
    const auto bc = SelectBarcode();
    window->txtBCMaker->setText(QStringLiteral("4512345"));
    window->m_undoInfo.SetUndoOp(uotBarcode, bc);
    bc->SetJANCode(QStringLiteral("4512345678906"));
    bc->SetVisible(true);
    Undo();
    EXPECT_FALSE(bc->Visible());
    // The box held 4512345 when the operation was recorded, yet it ends up empty: undoing a
    // barcode does not put typed digits back.
    EXPECT_TRUE(window->txtBCMaker->text().isEmpty());
    Undo();
    EXPECT_TRUE(bc->Visible());
    EXPECT_EQ(bc->JANCode(), QStringLiteral("4512345678906"));
    EXPECT_EQ(window->txtBCMaker->text() + window->txtBCGoods->text() + window->txtBCCheck->text(),
              QStringLiteral("4512345678906"));

    window->m_doc->SetDirty(false);
    // This operation flips the check box each time rather than changing the barcode, and the
    // document stays unmodified throughout.
    window->m_undoInfo.SetUndoOp(uotAutoCalc, bc);
    window->chkBCAutoCalc->setChecked(false);
    Undo();
    EXPECT_TRUE(window->chkBCAutoCalc->isChecked());
    Undo();
    EXPECT_FALSE(window->chkBCAutoCalc->isChecked());
    EXPECT_FALSE(window->m_doc->Dirty());
}

TEST_F(FMainUndo, UndoNeedsADocumentAndAFocusedControl)
{
    AttachWith([](CPlaxDocument& doc) { doc.AddObject(MakeRect(0)); });
    const auto rect = Objects(3).front();
    window->m_undoInfo.SetUndoOp(uotMove, rect);
    rect->SetLeft(700);
    // With no active control Undo returns without effect, so the rectangle stays at 700 although a
    // move is recorded.
    window->wndDraw->clearFocus();
    ASSERT_EQ(window->ActiveControl(), nullptr);
    Undo();
    EXPECT_EQ(rect->Left(), 700);
}

TEST_F(FMainUndo, CommittingTheActiveFieldAppliesItOrReportsItRefused)
{
    AttachWith([](CPlaxDocument& doc) { doc.AddObject(MakeText(QStringLiteral("a"))); });
    const auto text = std::static_pointer_cast<CPlaxTextObject>(Objects(2).front());
    Select(text);
    Focus(window->cbxTXFontSize);

    window->cbxTXFontSize->setEditText(QStringLiteral("901"));
    bool bRefused = false;
    window->CommitActiveControl(bRefused);
    EXPECT_TRUE(bRefused);
    EXPECT_EQ(boxes.Boxes.size(), 1);
    EXPECT_EQ(window->ActiveControl(), window->cbxTXFontSize);
    EXPECT_EQ(text->FontSize(), 80);

    window->cbxTXFontSize->setEditText(QStringLiteral("12"));
    window->CommitActiveControl(bRefused);
    EXPECT_FALSE(bRefused);
    // The object stores tenths of the size entered, so "12" becomes 120. The refused "901" before
    // it left the default of 80 in place.
    EXPECT_EQ(text->FontSize(), 120);
    Focus(window->wndDraw);
}

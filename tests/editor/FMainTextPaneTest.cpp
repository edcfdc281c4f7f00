/*
 * Exercises the text pane of the main window on a document with two text boxes. Tests operate the
 * pane's controls and compare the selected text box with the undo record, the dirty flag and the
 * message boxes the fixture collects. The size and angle boxes get the most attention, since they
 * are typed into: a value is committed by Enter, by losing the focus or by a menu command, and a
 * refused one shows a message and keeps the focus. The font size is stored in tenths and the angle
 * in hundredths, so 8 in the box is 80 in the object and 45 is 4500.
 */
#include "EditCommandFixture.h"
#include "dialogs/WhenModal.h"
#include "dialogs/FColorPal.h"
#include "dialogs/FSelMS.h"
#include "docmodel/Conversions.h"
#include "objects/CPlaxTextObject.h"
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTimer>
#include <QTextCursor>
#include <QToolButton>

namespace {

// A face of the list other than the one the test's text boxes have.
int OtherFace(const FMain& w)
{
    // Gives index 1 if the usual face comes first in the list and 0 in any other case, so the list
    // needs at least two faces.
    return w.cbxTXFontName->findText(QStringLiteral("MS UI Gothic")) == 0 ? 1 : 0;
}

} // namespace

// A document of two text boxes, the first one selected with the canvas focused.
class FMainTextPane : public EditCommandFixture {
protected:
    void SetUp() override
    {
        EditCommandFixture::SetUp();
        AttachWith([](CPlaxDocument& doc) {
            // Two boxes are needed so that a test can select the other one and come back, and so
            // that deleting the first leaves something to select.
            for (const char* text : {"一", "二"}) {
                auto obj = std::make_shared<CPlaxTextObject>();
                obj->SetVisible(true);
                obj->SetText(QString::fromUtf8(text));
                obj->SetFontName(QStringLiteral("MS UI Gothic"));
                obj->SetWidth(2000);
                obj->SetHeight(1000);
                doc.AddObject(obj);
            }
        });
        // Text boxes live on layer 2. They are fetched from the window's document in order, so the
        // first entry is the first box added.
        texts = Objects(2);
        ASSERT_EQ(texts.size(), 2u);
        Select(texts[0]);
        // Selecting comes before this, so every test starts with an unchanged document and nothing
        // to undo.
        window->m_doc->SetDirty(false);
        window->m_undoInfo.SetUndoOp(uotNone, nullptr);
    }

    // The first text box, which SetUp leaves selected. The cast relies on layer 2 of this document
    // holding only the text boxes added there.
    CPlaxTextObject& Text() const { return static_cast<CPlaxTextObject&>(*texts[0]); }

    // Types into an editable combo box of the pane as the user does, then commits with Enter.
    void Enter(QComboBox* box, const QString& strText)
    {
        box->setEditText(strText);
        Focus(box);
        QTest::keyClick(box, Qt::Key_Return);
    }

    // Shared pointers keep the objects alive after the document has deleted them, so their ids can
    // still be compared.
    std::vector<std::shared_ptr<CPlaxObject>> texts;
};

// Each handler changes the selected text box, marks the document changed, and the Undo
// command brings the former value back.
TEST_F(FMainTextPane, EachControlChangesTheTextBoxAndUndoBringsTheValueBack)
{
    const struct {
        const char* name;
        std::int32_t uot;
        std::function<void(FMain&)> act;
        // Returns the property as text, so that names, flags and numbers go through the same
        // comparisons.
        std::function<QString(const CPlaxTextObject&)> value;
    } rows[] = {
        {"font name", uotFontName,
         [](FMain& w) { w.cbxTXFontName->setCurrentIndex(OtherFace(w)); },
         [](const CPlaxTextObject& t) { return t.FontName(); }},
        {"bold", uotBold, [](FMain& w) { w.chkTXBold->click(); },
         [](const CPlaxTextObject& t) { return QString::number(t.Bold()); }},
        {"italic", uotItalic, [](FMain& w) { w.chkTXItalic->click(); },
         [](const CPlaxTextObject& t) { return QString::number(t.Italic()); }},
        {"underline", uotUnderline, [](FMain& w) { w.chkTXUnderline->click(); },
         [](const CPlaxTextObject& t) { return QString::number(t.Underline()); }},
        {"vertical", uotVertical, [](FMain& w) { w.optTXDir[1]->click(); },
         [](const CPlaxTextObject& t) { return QString::number(t.Vertical()); }},
        {"size", uotFontSize, [](FMain& w) { w.cbxTXFontSize->setEditText(QStringLiteral("24")); w.cbxTXFontSize_Click(); },
         [](const CPlaxTextObject& t) { return QString::number(t.FontSize()); }},
        {"size from the list", uotFontSize, [](FMain& w) {
             // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so
             // the test emits it itself to stand in for picking an entry.
             w.cbxTXFontSize->setCurrentIndex(w.cbxTXFontSize->findText("36"));
             emit w.cbxTXFontSize->activated(w.cbxTXFontSize->currentIndex());
         },
         [](const CPlaxTextObject& t) { return QString::number(t.FontSize()); }},
        {"rotation", uotRotation, [](FMain& w) { w.cbxTXRot->setEditText(QStringLiteral("-45")); w.cbxTXRot_Click(); },
         [](const CPlaxTextObject& t) { return QString::number(t.Rotation()); }},
    };
    for (const auto& r : rows) {
        // Going to the other box and back makes the pane load the first box's values again before
        // each row.
        Select(texts[1]);
        Select(texts[0]);
        // Makes sure the direction is horizontal before the former value is read, so that the row
        // for vertical has something to change.
        window->optTXDir[0]->setChecked(true);
        window->m_doc->SetDirty(false);
        const QString strBefore = r.value(Text());
        r.act(*window);
        const QString strAfter = r.value(Text());
        EXPECT_NE(strAfter, strBefore) << r.name;
        EXPECT_EQ(window->m_undoInfo.GetUndoOpType(), r.uot) << r.name;
        EXPECT_TRUE(window->m_doc->Dirty()) << r.name;

        Focus(window->wndDraw);
        window->IDM_EDIT_UNDO_Click();
        EXPECT_EQ(r.value(Text()), strBefore) << r.name;
        // The second call redoes the change and the third undoes it again, so the next row starts
        // from the original values.
        window->IDM_EDIT_UNDO_Click();
        EXPECT_EQ(r.value(Text()), strAfter) << r.name;
        window->IDM_EDIT_UNDO_Click();
    }
    EXPECT_TRUE(boxes.Boxes.isEmpty());
}

TEST_F(FMainTextPane, NothingChangesWhileAButtonIsHeldOnAnObject)
{
    // Sets the state in which the mouse is held down on an object; the pane's handlers have to
    // return without acting.
    window->m_lMouseMode = mmPressed;
    window->chkTXBold->click();
    window->optTXDir[1]->click();
    window->cbxTXFontSize->setEditText(QStringLiteral("30"));
    window->cbxTXFontSize_Click();
    // An angle of 999 would normally be refused with a message. The empty list of boxes at the end
    // shows that the handler returns before it even looks at the value.
    window->cbxTXRot->setEditText(QStringLiteral("999"));
    window->cbxTXRot_Click();
    window->cbxTXFontName->setCurrentIndex(OtherFace(*window));
    EXPECT_FALSE(Text().Bold());
    EXPECT_FALSE(Text().Vertical());
    // SetUp gives no size, so 80, shown as 8, is the size a new text box starts with.
    EXPECT_EQ(Text().FontSize(), 80);
    EXPECT_EQ(Text().FontName(), QStringLiteral("MS UI Gothic"));
    EXPECT_EQ(window->m_undoInfo.GetUndoOpType(), uotNone);
    EXPECT_FALSE(window->m_doc->Dirty());
    EXPECT_TRUE(boxes.Boxes.isEmpty());
}

// While the pane is being filled the controls set what they show without recording; only a
// change of direction is recorded all the same.
TEST_F(FMainTextPane, FillingThePaneRecordsNothingButAChangeOfDirection)
{
    // Sets the flag by hand that is up while the window fills the pane from an object.
    window->m_bUpdatingPane = true;
    window->chkTXItalic->setChecked(true);
    window->cbxTXFontSize->setEditText(QStringLiteral("12"));
    window->cbxTXFontSize_Click();
    EXPECT_TRUE(Text().Italic());
    // The value does reach the object, as 12 times 10; only the undo record is left out.
    EXPECT_EQ(Text().FontSize(), 120);
    EXPECT_EQ(window->m_undoInfo.GetUndoOpType(), uotNone);

    // The flag is still set while the direction changes, so the record that follows is made in
    // spite of it.
    window->optTXDir[1]->setChecked(true);
    window->m_bUpdatingPane = false;
    EXPECT_TRUE(Text().Vertical());
    EXPECT_EQ(window->m_undoInfo.GetUndoOpType(), uotVertical);
}

TEST_F(FMainTextPane, SizeAndAngleBoxesTakeWholeNumbersWithinTheirRanges)
{
    const QString strSizeMsg = QStringLiteral("フォントサイズは1～900の整数で指定してください。");
    const QString strRotMsg = QStringLiteral("回転角度は-180～180の整数で指定してください。");
    // Spaces around a number are ignored and fractions are rounded down, towards minus infinity.
    // So 10.9 becomes 10 and is stored as 100, while -4.5 becomes -5 and is stored as -500, not
    // -400.
    const struct {
        bool bSize;
        const char* text;
        // The mark cannot be mistaken for a result, since whole numbers are stored as multiples of
        // 10 or 100: an angle of -1 would be -100.
        std::int32_t lExpected; // -1: refused
    } rows[] = {
        {true, "1", 10},    {true, "900", 9000}, {true, "901", -1},  {true, "0", -1},
        {true, "abc", -1},  {true, " 12 ", 120}, {true, "10.9", 100}, {false, "-0", 0},
        {false, "180", 18000}, {false, "-180", -18000}, {false, "181", -1}, {false, "-", -1},
        {false, "-4.5", -500},
    };
    for (const auto& r : rows) {
        // Both boxes are emptied before the focus moves. A refused text left over from the row
        // before would be checked again on losing the focus and show another message, whereas an
        // empty box commits nothing.
        window->cbxTXFontSize->setEditText(QString());
        window->cbxTXRot->setEditText(QString());
        Focus(window->wndDraw);
        // The values are set on the object directly, giving each row a known value that a refused
        // entry has to leave alone.
        Text().SetFontSize(80);
        Text().SetRotation(100);
        boxes.Boxes.clear();
        window->m_bValidateFailed = false;
        window->m_bUpdatingPane = true;
        window->SelectLayerTab(3);
        // The flag covers the tab change only. It has to be down again before the handler runs,
        // because entries are treated differently while the pane is being filled.
        window->m_bUpdatingPane = false;
        QComboBox* box = r.bSize ? window->cbxTXFontSize : window->cbxTXRot;
        box->setEditText(QString::fromLatin1(r.text));
        Focus(box);
        if (r.bSize)
            window->cbxTXFontSize_LostFocus();
        else
            window->cbxTXRot_LostFocus();
        const std::int32_t lValue = r.bSize ? Text().FontSize() : Text().Rotation();
        if (r.lExpected != -1) {
            EXPECT_EQ(lValue, r.lExpected) << r.text;
            EXPECT_TRUE(boxes.Boxes.isEmpty()) << r.text;
            EXPECT_FALSE(window->m_bValidateFailed) << r.text;
            // The checks below are for refused entries only.
            continue;
        }
        // A refused entry leaves the stored value as it was set above, 80 for the size and 100 for
        // the angle.
        EXPECT_EQ(lValue, r.bSize ? 80 : 100) << r.text;
        ASSERT_EQ(boxes.Boxes.size(), 1) << r.text;
        EXPECT_EQ(boxes.Boxes[0].strText, r.bSize ? strSizeMsg : strRotMsg);
        EXPECT_EQ(boxes.Boxes[0].lStyle, 48);
        EXPECT_TRUE(window->m_bValidateFailed) << r.text;
        // The focus stays with the box and its text is not replaced, so the user can correct the
        // entry where it stands.
        EXPECT_EQ(window->ActiveControl(), box) << r.text;
        EXPECT_EQ(window->wndTab->currentIndex(), 0) << r.text;
        EXPECT_EQ(box->currentText(), QString::fromLatin1(r.text)) << r.text;
    }
}

TEST_F(FMainTextPane, AnEmptyBoxOrTheSameSizeCommitsNothing)
{
    // Nothing, only spaces, and the size the box already has: 8 is stored as 80, so committing it
    // changes nothing.
    for (const char* text : {"", "  ", "8"}) {
        window->cbxTXFontSize->setEditText(QString::fromLatin1(text));
        // Cleared after the text is set and before the commit, so the check tells about the commit
        // alone.
        window->m_undoInfo.SetUndoOp(uotNone, nullptr);
        window->cbxTXFontSize_Click();
        EXPECT_EQ(Text().FontSize(), 80) << text;
        EXPECT_EQ(window->m_undoInfo.GetUndoOpType(), uotNone) << text;
    }
    EXPECT_FALSE(window->m_doc->Dirty());
    EXPECT_TRUE(boxes.Boxes.isEmpty());
}

// Typed keys: the size box keeps three digits, the angle box digits and a minus sign; Enter
// commits, and a refused entry stops a command that commits the active box first.
TEST_F(FMainTextPane, TypingFiltersCharactersAndEnterOrACommandCommits)
{
    window->cbxTXFontSize->setEditText(QString());
    Focus(window->cbxTXFontSize);
    // The letter and the minus sign are dropped, 1, 2 and 3 are kept, and the 4 would be a fourth
    // digit.
    QTest::keyClicks(window->cbxTXFontSize, QStringLiteral("1a2-34"));
    EXPECT_EQ(window->cbxTXFontSize->currentText(), QStringLiteral("123"));
    // While the user is typing, the record has a type of its own; the commit below replaces it
    // with that of a finished size change.
    EXPECT_EQ(window->m_undoInfo.GetUndoOpType(), uotTypingFontSize);
    QTest::keyClick(window->cbxTXFontSize, Qt::Key_Return);
    EXPECT_EQ(Text().FontSize(), 1230);
    EXPECT_EQ(window->m_undoInfo.GetUndoOpType(), uotFontSize);

    window->cbxTXRot->setEditText(QString());
    Focus(window->cbxTXRot);
    QTest::keyClicks(window->cbxTXRot, QStringLiteral("-9x0"));
    EXPECT_EQ(window->cbxTXRot->currentText(), QStringLiteral("-90"));
    EXPECT_EQ(window->m_undoInfo.GetUndoOpType(), uotTypingTextRotation);
    // Starts as true, so the false below shows that the call has written its result.
    bool bRefused = true;
    window->CommitActiveControl(bRefused);
    EXPECT_FALSE(bRefused);
    EXPECT_EQ(Text().Rotation(), -9000);

    // Typing goes on after -90 and gives -900, which is below -180. The commit is refused with one
    // message and the angle committed before stays.
    QTest::keyClicks(window->cbxTXRot, QStringLiteral("0"));
    window->CommitActiveControl(bRefused);
    EXPECT_TRUE(bRefused);
    EXPECT_EQ(Text().Rotation(), -9000);
    EXPECT_EQ(boxes.Boxes.size(), 1);
}

// A typed number commits as typed, whatever entry of the list begins with it.
TEST_F(FMainTextPane, TheSizeAndAngleBoxesCommitWhatWasTypedNotAnEntryItBegins)
{
    // The typed texts are short on purpose: 7 is also the beginning of the entry 72, and a box
    // that completed it would store 720 instead of 70.
    const struct {
        bool bSize;
        const char* typed;
        std::int32_t lExpected;
    } rows[] = {
        {true, "7", 70}, {true, "1", 10}, {true, "2", 20}, {false, "1", 100}, {false, "-4", -400}, {false, "9", 900},
    };
    for (const auto& r : rows) {
        QComboBox* box = r.bSize ? window->cbxTXFontSize : window->cbxTXRot;
        box->setEditText(QString());
        Focus(box);
        QTest::keyClicks(box, QString::fromLatin1(r.typed));
        EXPECT_EQ(box->currentText(), QString::fromLatin1(r.typed));
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_EQ(r.bSize ? Text().FontSize() : Text().Rotation(), r.lExpected) << r.typed;
    }
    // The lists still offer their values.
    EXPECT_EQ(window->cbxTXFontSize->findText(QStringLiteral("72")), 16);
    EXPECT_EQ(window->cbxTXRot->findText(QStringLiteral("180")), 0);
}

// A menu command commits the size being typed while its text box is still selected: the saved
// file has it. A refused size stops the command with the box and the selection kept.
TEST_F(FMainTextPane, SaveCommitsTheTypedSizeFirstAndARefusedSizeStopsIt)
{
    const QString strPath = window->m_doc->Filename();
    // Opens the file from disk in a document of its own, so the result is what was saved and not
    // what the window holds in memory.
    auto savedSize = [&strPath] {
        CPlaxDocument back;
        EXPECT_TRUE(back.OpenDocument(strPath));
        return static_cast<CPlaxTextObject&>(*back.GetLayer(2)->PlaxGetFirstObject(0)).FontSize();
    };

    // A disabled action ignores trigger, so the document is marked as changed and the controls are
    // updated before saving.
    window->m_doc->SetDirty(true);
    window->UpdateControls();
    window->cbxTXFontSize->setEditText(QStringLiteral("901"));
    Focus(window->cbxTXFontSize);
    window->IDM_FILE_SAVE->trigger();
    EXPECT_EQ(boxes.Boxes.size(), 1);
    // The save stopped at the refused entry: selection and focus are unchanged and the file still
    // has the size 80.
    EXPECT_EQ(window->m_objSelected, texts[0]);
    EXPECT_EQ(window->ActiveControl(), window->cbxTXFontSize);
    EXPECT_EQ(savedSize(), 80);

    window->cbxTXFontSize->setEditText(QStringLiteral("24"));
    window->IDM_FILE_SAVE->trigger();
    // Still the one message from the first attempt, so the second save met no refusal.
    EXPECT_EQ(boxes.Boxes.size(), 1);
    EXPECT_EQ(Text().FontSize(), 240);
    EXPECT_FALSE(window->m_doc->Dirty());
    // A save that goes through drops the selection, which is why the typed size has to be
    // committed before that happens.
    EXPECT_FALSE(window->m_objSelected);
    EXPECT_EQ(savedSize(), 240);
}

// The focus a box gives up while the window is destroyed is no user's doing: no handler runs
// then (the sanitizer build sees any call into the window that is gone).
TEST_F(FMainTextPane, ClosingTheWindowWhileABoxHasTheFocusRunsNoHandler)
{
    window->cbxTXFontSize->setEditText(QString());
    Focus(window->cbxTXFontSize);
    QTest::keyClicks(window->cbxTXFontSize, QStringLiteral("12"));
    QTest::keyClick(window->cbxTXFontSize, Qt::Key_Return);
    ASSERT_EQ(Text().FontSize(), 120);
    // The case is only tested if the box really has the focus at the moment the window goes.
    ASSERT_TRUE(window->cbxTXFontSize->hasFocus());
    // Destroys the window here and not in the fixture's tear-down, so that the message boxes can
    // be checked afterwards.
    window.reset();
    EXPECT_TRUE(boxes.Boxes.isEmpty());
}

TEST_F(FMainTextPane, TheColourComesFromThePaletteAndIsRecordedEvenWhenTheSame)
{
    // Cancelling the palette leaves neither a record nor a changed document.
    WhenModal<FColorPal>([](FColorPal& pal) { pal.cmdCancel->click(); });
    window->cmdTXColor->click();
    EXPECT_EQ(window->m_undoInfo.GetUndoOpType(), uotNone);
    EXPECT_FALSE(window->m_doc->Dirty());

    QString strChosen;
    // The string is captured by reference, which works because the palette opens and closes within
    // the click below. The tag is read before the swatch is clicked, as the click ends the dialog.
    WhenModal<FColorPal>([&strChosen](FColorPal& pal) {
        strChosen = pal.tbColorPal[4]->property("Tag").toString();
        pal.tbColorPal[4]->click();
    });
    window->cmdTXColor->click();
    ASSERT_FALSE(strChosen.isEmpty());
    EXPECT_EQ(Text().ForeColor(), HexToColor(strChosen));
    EXPECT_EQ(window->cmdTXColor->property("Tag").toString(), strChosen);
    // The mask removes the alpha byte, so that only red, green and blue are compared.
    EXPECT_EQ(window->cmdTXColor->palette().color(QPalette::Button).rgb() & 0xFFFFFF,
              QColor(QLatin1Char('#') + strChosen).rgb() & 0xFFFFFF);
    EXPECT_EQ(window->m_undoInfo.GetUndoOpType(), uotForeColor);

    // Clears what the first choice left, so that a record after choosing the same swatch again can
    // only come from that second choice.
    window->m_doc->SetDirty(false);
    window->m_undoInfo.SetUndoOp(uotNone, nullptr);
    WhenModal<FColorPal>([](FColorPal& pal) { pal.tbColorPal[4]->click(); });
    window->cmdTXColor->click();
    EXPECT_EQ(window->m_undoInfo.GetUndoOpType(), uotForeColor);
    EXPECT_TRUE(window->m_doc->Dirty());
}

// A colour button's face is its colour, not a shade of it: the text's red as loaded, and the
// same for every other colour button of the panes.
TEST_F(FMainTextPane, AColourButtonsFaceIsExactlyItsColour)
{
    // Stored colours have red in the low byte, so this value has to appear on screen as #ff0000.
    // It is set on the object directly, and selecting the box again brings it to the button.
    Text().SetForeColor(0x0000FF);
    Select(texts[1]);
    Select(texts[0]);
    std::vector<QPushButton*> buttons{window->cmdTXColor};
    for (QPushButton* button : {window->cmdSHLineColor, window->cmdSHFillColor, window->cmdSHGraColor1,
                                window->cmdSHGraColor2}) {
        // A disabled button may be drawn differently, so each one is enabled before its face is
        // looked at.
        button->setEnabled(true);
        FMain::SetButtonFace(*button, 0x0000FF);
        buttons.push_back(button);
    }
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const QImage face = buttons[i]->grab().toImage();
        const int w = face.width();
        const int h = face.height();
        // Samples the centre and one point towards each side. A style that shades the face from
        // edge to edge could match in the middle, but not at all five.
        for (const QPoint& at : {QPoint(w / 2, h / 2), QPoint(w / 5, h / 2), QPoint(4 * w / 5, h / 2),
                                 QPoint(w / 2, h / 4), QPoint(w / 2, 3 * h / 4)})
            EXPECT_EQ(QColor(face.pixel(at)).name().toStdString(), "#ff0000")
                << "button " << i << " at " << at.x() << "," << at.y();
    }
}

TEST_F(FMainTextPane, ChoosingTheSameDirectionRecordsNothing)
{
    window->optTXDir[0]->click();
    // The handler is called directly as well, so the check does not depend on whether clicking an
    // option already chosen reaches it.
    window->optTXDir_Click(0);
    EXPECT_EQ(window->m_undoInfo.GetUndoOpType(), uotNone);
    EXPECT_FALSE(window->m_doc->Dirty());
}

TEST_F(FMainTextPane, DeleteSelectsTheNextTextBoxOrNothingAndUndoPutsItBack)
{
    window->cmdTXDel->click();
    EXPECT_EQ(Objects(2).size(), 1u);
    EXPECT_TRUE(window->m_doc->Dirty());
    EXPECT_EQ(window->m_undoInfo.GetUndoOpType(), uotDelete);
    ASSERT_TRUE(window->m_objSelected);
    // The remaining box becomes the selection, so pressing the button again deletes that one too.
    EXPECT_EQ(window->m_objSelected->ObjectId(), texts[1]->ObjectId());

    window->cmdTXDel->click();
    EXPECT_TRUE(Objects(2).empty());
    EXPECT_FALSE(window->m_objSelected);

    Focus(window->wndDraw);
    window->IDM_EDIT_UNDO_Click();
    // One box and not two: the record holds only the last deletion.
    EXPECT_EQ(Objects(2).size(), 1u);
}

TEST_F(FMainTextPane, AStockSentenceGoesToTheCaretOrBecomesANewTextBoxOnTheLabelCentre)
{
    const QString strSentence = QStringLiteral("原材料名\r\n小麦粉");
    window->txtTXInput->setPlainText(QStringLiteral("AB"));
    QTextCursor caret = window->txtTXInput->textCursor();
    // Puts the caret between A and B, so that inserting differs from appending and from replacing
    // the whole text.
    caret.setPosition(1);
    window->txtTXInput->setTextCursor(caret);
    // Setting the text above may have left a record of its own; the checks below are about the
    // insertion.
    window->m_undoInfo.SetUndoOp(uotNone, nullptr);
    WhenModal<FSelMS>([strSentence](FSelMS& dlg) {
        dlg.m_strResult = strSentence;
        dlg.accept();
    });
    window->cmdTXSelMS->click();
    // The edit control separates lines with a single line feed, while the object's text has
    // carriage return and line feed. The same sentence is therefore expected in two forms.
    EXPECT_EQ(window->txtTXInput->toPlainText(), QStringLiteral("A原材料名\n小麦粉B"));
    EXPECT_EQ(Text().Text(), QStringLiteral("A原材料名\r\n小麦粉B"));
    EXPECT_EQ(window->m_undoInfo.GetUndoOpType(), uotText);
    // The record keeps the text from before the insertion, which is what an undo has to bring
    // back.
    EXPECT_EQ(window->m_undoInfo.GetUndoText(), QStringLiteral("AB"));

    WhenModal<FSelMS>([](FSelMS& dlg) { dlg.cmdCancel->click(); });
    window->cmdTXSelMS->click();
    EXPECT_EQ(window->txtTXInput->toPlainText(), QStringLiteral("A原材料名\n小麦粉B"));

    // With nothing selected there is no caret to insert at, so the same choice makes a new text
    // box instead.
    window->ClearSelection(false);
    WhenModal<FSelMS>([strSentence](FSelMS& dlg) {
        dlg.m_strResult = strSentence;
        dlg.accept();
    });
    window->cmdTXSelMS->click();
    ASSERT_EQ(Objects(2).size(), 3u);
    const auto* made = dynamic_cast<CPlaxTextObject*>(window->m_objSelected.get());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Text(), strSentence);
    EXPECT_FALSE(made->Vertical());
    EXPECT_TRUE(made->Visible());
    EXPECT_TRUE(made->Printable());
    EXPECT_GT(made->Width(), 0);
    // The label's centre is the origin, so Left plus half the width should be 0. Doubling avoids
    // the division, and the 1 allows for odd sizes: a width of 1001 at -500 gives 1.
    EXPECT_LE(std::abs(2 * made->Left() + made->Width()), 1);
    // Here the height is subtracted, because Top is the upper edge and y grows upwards.
    EXPECT_LE(std::abs(2 * made->Top() - made->Height()), 1);
    EXPECT_EQ(window->m_undoInfo.GetUndoOpType(), uotAdd);
    EXPECT_TRUE(window->m_doc->Dirty());
}

TEST_F(FMainTextPane, TheFaceListIsSortedWhateverOrderFacesAreAddedIn)
{
    window->cbxTXFontName->clear();
    // The mixed case matters: ordered by character code the capital C would come before b, while
    // the list has to ignore case.
    for (const char* face : {"b", "C", "A"})
        window->cbxTXFontName->addItem(QString::fromLatin1(face));
    QStringList faces;
    for (int i = 0; i < window->cbxTXFontName->count(); ++i)
        faces.append(window->cbxTXFontName->itemText(i));
    EXPECT_EQ(faces, QStringList({"A", "b", "C"}));
}

// Leaving the size box for another control with a refused entry brings the focus back.
TEST_F(FMainTextPane, LeavingARefusedEntryForAnotherControlTakesTheFocusBack)
{
    window->cbxTXFontSize->setEditText(QString());
    Focus(window->cbxTXFontSize);
    QTest::keyClicks(window->cbxTXFontSize, QStringLiteral("901"));
    // Moves the focus for real instead of calling the handler, so the path from the focus event to
    // the refusal is covered. 901 passes the three-digit filter but is above 900.
    Focus(window->cbxTXRot);
    // Exactly one message: giving the focus back must not set off the check a second time.
    ASSERT_EQ(boxes.Boxes.size(), 1);
    EXPECT_EQ(window->ActiveControl(), window->cbxTXFontSize);
    EXPECT_EQ(window->cbxTXFontSize->currentText(), QStringLiteral("901"));
    EXPECT_EQ(Text().FontSize(), 80);
}

TEST_F(FMainTextPane, DuplicateMakesASelectedCopy)
{
    window->cmdTXDup->click();
    EXPECT_EQ(Objects(2).size(), 3u);
    const auto* copy = dynamic_cast<CPlaxTextObject*>(window->m_objSelected.get());
    ASSERT_NE(copy, nullptr);
    // The copy is an object of its own with a new id, though its text is the same.
    EXPECT_NE(copy->ObjectId(), Text().ObjectId());
    EXPECT_EQ(copy->Text(), Text().Text());
}

TEST_F(FMainTextPane, TabLeavesTheTextBoxAndAPastedTabStays)
{
    ExpectTabLeavesTheBox(window->txtTXInput);
}

/*
 * Drives the editor window's cut, copy, paste, delete and change-paper commands and checks what
 * they do to the document, selection, undo record, edit boxes and clipboard. A test builds a
 * document through AttachWith, selects an object or focuses a box, and then runs the command,
 * because the same command works on a focused box's text or on the selected object. Layer 0 holds
 * the barcode, 1 the QR code, 2 texts and 3 rectangles, the newest object in front. Message boxes
 * are recorded, and a dialog's answer has to be registered before the command that opens it.
 */
#include "EditCommandFixture.h"
#include "dialogs/FNew.h"
#include "dialogs/UCatIconList.h"
#include "dialogs/USelTmpl.h"
#include "dialogs/WhenModal.h"
#include "docmodel/ByteStream.h"
#include "docmodel/CPlaxObjectCollection.h"
#include "editor/EditControl.h"
#include "objects/Bounds.h"
#include "objects/CPlaxBarcodeObject.h"
#include "objects/CPlaxEllipseObject.h"
#include "objects/CPlaxImageObject.h"
#include "objects/CPlaxLineObject.h"
#include "objects/CPlaxRectObject.h"
#include "objects/CPlaxTextObject.h"
#include "platform/ProgramFolder.h"
#include "support/EncodedPicture.h"
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTimer>

namespace {

// A box object at (1000, 2000)-(3000, 500): its bounds' centre is (2000, 1250).
template <class T>
std::shared_ptr<T> MakeBox()
{
    auto obj = std::make_shared<T>();
    obj->SetVisible(true);
    obj->SetPrintable(true);
    obj->SetLeft(1000);
    // Y grows upward, so the bottom edge is the top less the height: 2000 - 1500 = 500.
    obj->SetTop(2000);
    obj->SetWidth(2000);
    obj->SetHeight(1500);
    return obj;
}

// Asks GetObjBounds instead of computing from Left and Top, so that a line, which is given by its
// points, is measured in the same way as a box.
CPoint BoundsCentre(const CPlaxObject& obj)
{
    CRect2 rc;
    GetObjBounds(rc, obj);
    return {rc.HCenter(), rc.VCenter()};
}

// The record without its position, which a paste changes.
QByteArray RecordOf(CPlaxObject& obj)
{
    // The object is moved to (0, 0) for the write and put back afterwards, so two objects that
    // differ in place alone give equal bytes. A failed write is noted with EXPECT, since ASSERT
    // cannot be used in a function that returns a value, and the position is restored in that case
    // too.
    const std::int32_t lLeft = obj.Left();
    const std::int32_t lTop = obj.Top();
    obj.SetLeft(0);
    obj.SetTop(0);
    QByteArray record;
    EXPECT_TRUE(obj.WriteToByteStream(record, false));
    obj.SetLeft(lLeft);
    obj.SetTop(lTop);
    return record;
}

class FMainEdit : public EditCommandFixture {
protected:
    // Puts the bytes under the editor's own format without looking at them, so a test can offer
    // the paste a record that no copy would have made. The clipboard takes ownership of the mime
    // object.
    void PutOnClipboard(const QByteArray& record)
    {
        auto* mime = new QMimeData;
        mime->setData(g_ClipFormat, record);
        QGuiApplication::clipboard()->setMimeData(mime);
    }

    // Counts over layers 0 to 3, so an object pasted into the wrong layer shows up as well as one
    // in the expected layer.
    std::size_t ObjectCount()
    {
        std::size_t n = 0;
        for (std::int32_t i = 0; i < 4; ++i)
            n += Objects(i).size();
        return n;
    }
};

} // namespace

TEST_F(FMainEdit, CopyAndPasteCarryEachKindOfObjectThroughTheClipboard)
{
    // The picture has to exist as a file because ReplaceImage takes a path; its name also turns up
    // in the image list checked further down.
    const QString strPicture = DirPath(QStringLiteral("dot.bmp"));
    QImage picture(4, 3, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QFile file(strPicture);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(EncodedPicture(picture, "bmp"));
    file.close();

    // The table holds functions rather than objects, so each round makes its own object and no
    // object belongs to two documents.
    const std::vector<std::pair<const char*, std::function<std::shared_ptr<CPlaxObject>()>>> kinds = {
        {"text", [] {
             auto text = MakeBox<CPlaxTextObject>();
             text->SetText(QStringLiteral("一行目\r\n二行目"));
             return std::shared_ptr<CPlaxObject>(text);
         }},
        {"line", [] {
             auto line = std::make_shared<CPlaxLineObject>();
             line->SetVisible(true);
             // The end points span the same rectangle as MakeBox, which gives the line the same
             // centre, (2000, 1250).
             line->SetPoints({CPoint{1000, 2000}, CPoint{3000, 500}});
             return std::shared_ptr<CPlaxObject>(line);
         }},
        {"rectangle", [] { return std::shared_ptr<CPlaxObject>(MakeBox<CPlaxRectObject>()); }},
        {"ellipse", [] { return std::shared_ptr<CPlaxObject>(MakeBox<CPlaxEllipseObject>()); }},
        {"picture", [&] {
             auto image = MakeBox<CPlaxImageObject>();
             EXPECT_TRUE(image->ReplaceImage(strPicture));
             return std::shared_ptr<CPlaxObject>(image);
         }},
    };
    for (const auto& [name, make] : kinds) {
        SCOPED_TRACE(name);
        AttachWith([&](CPlaxDocument& doc) { doc.AddObject(make()); });
        // A view wide enough that the shifted copy lies well inside it. Otherwise the paste would
        // centre the object in the view and the offsets below would not hold.
        window->m_rcPaper = CRect2{-10000, 10000, 10000, -10000};
        // Text lands in layer 2 and the other kinds in layer 3. The new document holds just one
        // added object, so an empty layer 2 means it is in layer 3.
        const std::int32_t lLayer = Objects(2).empty() ? 3 : 2;
        const auto original = Objects(lLayer).front();
        Select(original);
        window->IDM_EDIT_COPY_Click();

        const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
        ASSERT_NE(mime, nullptr);
        // The editor's own format is the sole one offered, so a paste into a text field elsewhere
        // finds nothing to insert.
        EXPECT_EQ(mime->formats(), QStringList{g_ClipFormat});
        EXPECT_FALSE(mime->hasText());

        window->IDM_EDIT_PASTE_Click();
        const auto objects = Objects(lLayer);
        ASSERT_EQ(objects.size(), 2u);
        // New objects go to the front of their layer, so the copy is first and the original
        // second.
        const auto pasted = objects.front();
        EXPECT_NE(pasted->ObjectId(), original->ObjectId());
        EXPECT_EQ(window->m_objSelected, pasted);
        // The ids were just found to differ, so this comparison also relies on the record not
        // carrying the object's id.
        EXPECT_EQ(RecordOf(*pasted), RecordOf(*original));
        const CPoint c0 = BoundsCentre(*original);
        const CPoint c1 = BoundsCentre(*pasted);
        // The copy sits 200 to the left and, as Y grows upward, 200 higher.
        EXPECT_EQ(c1.X, c0.X - 200);
        EXPECT_EQ(c1.Y, c0.Y + 200);
        EXPECT_TRUE(window->m_doc->Dirty());
        EXPECT_EQ(window->m_undoInfo.GetUndoOpType(), uotAdd);
        // Images are also listed in lbxIMName. The original is item 0 and the copy is added after
        // it, with the object's id as item data that ties the row to its object.
        if (auto* image = dynamic_cast<CPlaxImageObject*>(pasted.get())) {
            ASSERT_EQ(window->lbxIMName->count(), 2);
            EXPECT_EQ(window->lbxIMName->item(1)->text(), QStringLiteral("dot.bmp"));
            EXPECT_EQ(window->lbxIMName->item(1)->data(Qt::UserRole).toInt(), image->ObjectId());
        }
    }
}

TEST_F(FMainEdit, APasteLandsUpLeftOfTheCopyOrInTheMiddleOfTheView)
{
    AttachWith([](CPlaxDocument& doc) { doc.AddObject(MakeBox<CPlaxRectObject>()); });
    const auto original = Objects(3).front();
    Select(original);
    window->IDM_EDIT_COPY_Click();

    // Twice: each paste starts from the copied place, so the second lands on the first.
    window->m_rcPaper = CRect2{-10000, 10000, 10000, -10000};
    window->IDM_EDIT_PASTE_Click();
    window->IDM_EDIT_PASTE_Click();
    auto objects = Objects(3);
    ASSERT_EQ(objects.size(), 3u);
    // The two copies are in front and the original is last. Both have the centre (2000 - 200, 1250
    // + 200) = (1800, 1450); had the second paste started from the first copy, its centre would be
    // (1600, 1650).
    for (int i = 0; i < 2; ++i) {
        const CPoint c = BoundsCentre(*objects[size_t(i)]);
        EXPECT_EQ(c.X, 1800);
        EXPECT_EQ(c.Y, 1450);
    }

    // The shifted bounds would reach past the view's left edge.
    window->m_rcPaper = CRect2{900, 10000, 10900, -10000};
    window->IDM_EDIT_PASTE_Click();
    // The shifted left edge would be 1000 - 200 = 800, outside a view that starts at 900. The copy
    // is centred in the view instead: (900 + 10900) / 2 = 5900 and (10000 - 10000) / 2 = 0.
    const CPoint c = BoundsCentre(*Objects(3).front());
    EXPECT_EQ(c.X, 5900);
    EXPECT_EQ(c.Y, 0);
}

TEST_F(FMainEdit, DamagedOrForeignRecordsPasteNothing)
{
    AttachWith([](CPlaxDocument& doc) { doc.AddObject(MakeBox<CPlaxRectObject>()); });
    // The damaged records are made from this valid one, so each differs from a record that would
    // paste in a single known way.
    QByteArray good;
    ASSERT_TRUE(Objects(3).front()->WriteToByteStream(good, false));
    QByteArray barcode;
    ASSERT_TRUE(Objects(0).front()->WriteToByteStream(barcode, false));
    QByteArray qrcode;
    ASSERT_TRUE(Objects(1).front()->WriteToByteStream(qrcode, false));
    QByteArray unknownType = good;
    // The first four bytes are the object's type, and changing the lowest turns it into a type the
    // reader has no object for.
    unknownType[0] = char(0x07);
    // Keeps the type and puts the largest positive 32-bit value where the next number is read.
    // With only 16 bytes after it, a reader that trusted the value would run off the end or ask
    // for a huge amount of memory.
    QByteArray hugeCount = good.left(4);
    WriteLong(hugeCount, 0x7FFFFFFF);
    // The left edge moved to the 32-bit limit: the placement cannot even work out the bounds.
    QByteArray farAway;
    {
        auto far = MakeBox<CPlaxRectObject>();
        // 123457 is a marker to be found in the finished bytes. The assertion that it occurs once
        // matters because replace changes every occurrence, and a second one would damage another
        // field.
        far->SetLeft(123457);
        ASSERT_TRUE(far->WriteToByteStream(farAway, false));
        QByteArray left;
        WriteLong(left, 123457);
        QByteArray edge;
        // This left edge is 255 below the largest 32-bit value, so adding the box's width of 2000
        // goes past it.
        WriteLong(edge, 0x7FFFFF00);
        ASSERT_EQ(farAway.count(left), 1);
        farAway.replace(left, edge);
    }

    // A box standing upside down (a negative height) far below the page: the placement sets
    // it upright, which takes its lower edge past the 32-bit limit, and a document holding it
    // could not be opened again.
    QByteArray upsideDown;
    {
        auto box = MakeBox<CPlaxTextObject>();
        box->SetRotation(1610612736);
        box->SetLeft(712224909);
        box->SetTop(-745824197);
        box->SetWidth(0);
        // With its sign turned the height reaches down from the top to -745824197 - 1426063360 =
        // -2171887557, which is below the least 32-bit value, -2147483648.
        box->SetHeight(-1426063360);
        ASSERT_TRUE(box->WriteToByteStream(upsideDown, false));
    }

    const std::vector<std::pair<const char*, QByteArray>> records = {
        {"empty", QByteArray()},
        {"type only", good.left(4)},
        {"cut short", good.left(good.size() / 2)},
        {"last byte missing", good.left(good.size() - 1)},
        {"unknown type", unknownType},
        {"huge count", hugeCount + QByteArray(16, '\xFF')},
        {"barcode", barcode},
        {"QR code", qrcode},
        {"out of reach", farAway},
        {"upside down", upsideDown},
    };
    // Attaching and building may leave any undo record, so it is cleared to let the loop tell a
    // rejected paste from one that recorded something.
    window->m_undoInfo.SetUndoOp(uotNone, nullptr);
    const std::size_t n = ObjectCount();
    // The rows share one document, and its object count, undo record and dirty mark must stay
    // untouched from the first row to the last.
    for (const auto& [name, record] : records) {
        SCOPED_TRACE(name);
        PutOnClipboard(record);
        window->IDM_EDIT_PASTE_Click();
        EXPECT_EQ(ObjectCount(), n);
        EXPECT_EQ(window->m_undoInfo.GetUndoOpType(), uotNone);
        EXPECT_FALSE(window->m_doc->Dirty());
    }
    // A rejected record is dropped in silence: none of the rows may have brought up a message.
    EXPECT_TRUE(boxes.Boxes.isEmpty());
}

TEST_F(FMainEdit, PlainTextOnTheClipboardPastesNoObject)
{
    AttachWith({});
    // No edit box is given the focus here, so the paste looks for an object, and plain text does
    // not hold one.
    QGuiApplication::clipboard()->setText(QStringLiteral("text"));
    const std::size_t n = ObjectCount();
    window->IDM_EDIT_PASTE_Click();
    EXPECT_EQ(ObjectCount(), n);
}

TEST_F(FMainEdit, DeletingAMultiSelectionEmptiesTheBarcodeAndItsBoxes)
{
    AttachWith([](CPlaxDocument& doc) {
        auto text = MakeBox<CPlaxTextObject>();
        text->SetText(QStringLiteral("a"));
        doc.AddObject(text);
        // The document already has its barcode object, so it is looked up and filled in rather
        // than added.
        auto bc = std::static_pointer_cast<CPlaxBarcodeObject>(doc.PlaxGetFirstObjectOfLayer(0, potBarcode));
        bc->SetJANCode(QStringLiteral("4512345678906"));
        bc->SetVisible(true);
    });
    const auto bc = Objects(0).front();
    auto sel = std::make_shared<CPlaxObjectCollection>();
    sel->Append(Objects(2).front());
    sel->Append(bc);
    // The collection is set as the selection directly, without the fixture's Select, so the three
    // JAN boxes have to be filled by hand. Together they spell the code: 4512345, 67890 and the
    // check digit 6.
    window->m_objSelected = sel;
    window->txtBCMaker->setText(QStringLiteral("4512345"));
    window->txtBCGoods->setText(QStringLiteral("67890"));
    window->txtBCCheck->setText(QStringLiteral("6"));

    window->IDM_EDIT_DEL_Click();
    EXPECT_TRUE(Objects(2).empty());
    // The text is removed from its layer, but the barcode stays in layer 0 and is only hidden, so
    // code that expects a barcode object there still finds one.
    ASSERT_EQ(Objects(0).size(), 1u);
    EXPECT_FALSE(bc->Visible());
    for (QLineEdit* box : {window->txtBCMaker, window->txtBCGoods, window->txtBCCheck})
        EXPECT_TRUE(box->text().isEmpty());
    EXPECT_EQ(window->m_objSelected, nullptr);
    EXPECT_TRUE(window->m_doc->Dirty());
    EXPECT_EQ(window->m_undoInfo.GetUndoOpType(), uotDelete);
}

TEST_F(FMainEdit, DeleteInTheTextBoxTakesALineBreakWholeAndKeepsTheOldText)
{
    AttachWith([](CPlaxDocument& doc) { doc.AddObject(MakeBox<CPlaxTextObject>()); });
    const auto text = std::static_pointer_cast<CPlaxTextObject>(Objects(2).front());
    Select(text);
    window->txtTXInput->setPlainText(QStringLiteral("ab\r\ncd"));
    Focus(window->txtTXInput);
    QTextCursor cursor = window->txtTXInput->textCursor();
    // The box counts a line break as one position while the object's text stores it as two
    // characters. Position 2 is just after "ab", and the deletion has to take both "\r" and "\n"
    // to give "abcd".
    cursor.setPosition(2);
    // textCursor() returns a copy, so moving it has no effect on the box until it is set again.
    window->txtTXInput->setTextCursor(cursor);

    window->IDM_EDIT_DEL_Click();
    EXPECT_EQ(text->Text(), QStringLiteral("abcd"));
    EXPECT_EQ(window->m_undoInfo.GetUndoOpType(), uotText);
    // The undo text has the break in its two-character form, as the object had it, so an undo
    // brings back the same text.
    EXPECT_EQ(window->m_undoInfo.GetUndoText(), QStringLiteral("ab\r\ncd"));
    EXPECT_EQ(window->m_undoInfo.GetUndoObjId(), text->ObjectId());

    // The Del key reaches the command, not the box's own deletion.
    cursor.setPosition(0);
    window->txtTXInput->setTextCursor(cursor);
    QTest::keyClick(window->txtTXInput, Qt::Key_Delete);
    EXPECT_EQ(text->Text(), QStringLiteral("bcd"));
    // The second deletion makes its own record: the text to go back to is the result of the first
    // one.
    EXPECT_EQ(window->m_undoInfo.GetUndoText(), QStringLiteral("abcd"));
}

TEST_F(FMainEdit, CutAndPasteInAJanBoxRecordTheBoxText)
{
    AttachWith({});
    Select(Objects(0).front());
    window->txtBCMaker->setText(QStringLiteral("4512345"));
    Focus(window->txtBCMaker);
    window->txtBCMaker->setSelection(0, 3);

    // Cutting the first three of "4512345" leaves "2345". m_strFocusText then holds the text from
    // before the command, which is what an undo in a JAN box goes back to.
    window->IDM_EDIT_CUT_Click();
    EXPECT_EQ(window->txtBCMaker->text(), QStringLiteral("2345"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("451"));
    EXPECT_EQ(window->m_strFocusText, QStringLiteral("4512345"));

    // setText leaves the cursor at the end, so the paste appends: "23" and "451" give "23451".
    window->txtBCMaker->setText(QStringLiteral("23"));
    window->IDM_EDIT_PASTE_Click();
    EXPECT_EQ(window->txtBCMaker->text(), QStringLiteral("23451"));
    EXPECT_EQ(window->m_strFocusText, QStringLiteral("23"));
    EXPECT_TRUE(window->m_doc->Dirty());

    // Filled up by the paste, the box hands the focus on as it does when typed full.
    window->IDM_EDIT_PASTE_Click();
    // "23451" and "451" would make eight digits, but the box holds seven, so the last one is
    // dropped.
    EXPECT_EQ(window->txtBCMaker->text(), QStringLiteral("2345145"));
    EXPECT_TRUE(window->txtBCGoods->hasFocus());
}

TEST_F(FMainEdit, ATextBoxTakesNoMoreThanItsLimitFromThePaste)
{
    AttachWith([](CPlaxDocument& doc) { doc.AddObject(MakeBox<CPlaxTextObject>()); });
    const auto text = std::static_pointer_cast<CPlaxTextObject>(Objects(2).front());
    Select(text);
    window->txtTXInput->setPlainText(QString(997, QLatin1Char('x')));
    Focus(window->txtTXInput);
    // setPlainText leaves the cursor at the start, so it is moved to where the text is to be
    // added.
    window->txtTXInput->moveCursor(QTextCursor::End);
    // Room for three characters: one, and a line break of two; the next character is left out.
    QGuiApplication::clipboard()->setText(QStringLiteral("y\nzz"));
    window->IDM_EDIT_PASTE_Click();
    // 997 + 1 + 2 = 1000 characters, which is the limit. The single "\n" from the clipboard is
    // stored as "\r\n" and counts as two.
    EXPECT_EQ(text->Text(), QString(997, QLatin1Char('x')) + QStringLiteral("y\r\n"));

    // The box's own menu pastes no more.
    window->txtTXInput->setPlainText(QString(998, QLatin1Char('x')));
    window->txtTXInput->moveCursor(QTextCursor::End);
    // The timer has to be set before the event is sent: the menu runs its own event loop, and the
    // call below does not come back until the menu is closed from inside that loop.
    QTimer::singleShot(0, [] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        auto* paste = menu->findChild<QAction*>(QStringLiteral("edit-paste"));
        ASSERT_NE(paste, nullptr);
        paste->trigger();
        menu->close();
    });
    QWidget* viewport = window->txtTXInput->viewport();
    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(4, 4), viewport->mapToGlobal(QPoint(4, 4)));
    QApplication::sendEvent(viewport, &menuKey);
    EXPECT_EQ(text->Text(), QString(998, QLatin1Char('x')) + QStringLiteral("y"));
    // Dropping text is turned off, which closes another way to bring in text beyond the limit.
    EXPECT_FALSE(window->txtTXInput->viewport()->acceptDrops());
}

namespace {

// A program folder whose template store holds one category, one paper type and the template
// "label" with model number "90", of a cell of 7000 x 4000.
class FMainChangePaper : public EditCommandFixture {
protected:
    // The base comes first because it makes the window. The program folder must be set before a
    // test opens the template dialog, which lists what it finds there.
    void SetUp() override
    {
        EditCommandFixture::SetUp();
        ASSERT_TRUE(m_program.isValid());
        SetProgramFolder(m_program.path());
        const QString strType = m_program.path() + QStringLiteral("/Templates/01_Labels/01_A4");
        ASSERT_TRUE(QDir().mkpath(strType));
        QImage icon(32, 32, QImage::Format_ARGB32);
        icon.fill(Qt::blue);
        // The path goes up one level, so this icon belongs to the category and the next one to the
        // paper type inside it.
        ASSERT_TRUE(icon.save(strType + QStringLiteral("/../CatIcon.ico"), "ICO"));
        ASSERT_TRUE(icon.save(strType + QStringLiteral("/TypeIcon.ico"), "ICO"));
        CPlaxDocument tmpl;
        tmpl.ResetContent();
        tmpl.SetSheetAvail(QStringLiteral("90"));
        tmpl.SetSheetname(QStringLiteral("label"));
        tmpl.SetPaperWidth(29700);
        tmpl.SetPaperHeight(21000);
        // The cell width is what the tests go by: 7000 after a change of sheet, 20000 for the
        // document attached below.
        tmpl.SetCellWidth(7000);
        tmpl.SetCellHeight(4000);
        tmpl.SetCellCountH(1);
        tmpl.SetCellCountV(1);
        m_strTemplate = strType + QStringLiteral("/label.kvt");
        ASSERT_TRUE(tmpl.SaveAsTemplate(m_strTemplate)) << tmpl.ErrMsg().toStdString();

        AttachWith([](CPlaxDocument& doc) {
            auto rect = std::make_shared<CPlaxRectObject>();
            rect->SetVisible(true);
            rect->SetWidth(100);
            rect->SetHeight(100);
            doc.AddObject(rect);
        });
        Select(Objects(3).front());
        // The selection and this undo record are in place before each test, so a test can see
        // which of them the command drops and which it keeps.
        window->m_undoInfo.SetUndoOp(uotMove, Objects(3).front());
    }

    // The program folder is shared by the whole process and must not go on pointing at a temporary
    // folder that is about to be deleted.
    void TearDown() override
    {
        SetProgramFolder(QString());
        EditCommandFixture::TearDown();
    }

    // The template dialog's answer: the first template, after prepare, or cancel.
    static void AnswerTemplate(bool bChoose, const std::function<void()>& prepare = {})
    {
        // Registered ahead of the command, which blocks while the dialog is open. prepare runs
        // after the template has been listed and before OK, the moment at which a file can still
        // change between being chosen and being read.
        WhenModal<FNew>([bChoose, prepare](FNew& dlg) {
            if (!bChoose) {
                dlg.cmdCancel->click();
                return;
            }
            dlg.UNew->UCatList->SetCurSel(0);
            dlg.UNew_CategorySelected();
            if (prepare)
                prepare();
            dlg.cmdOK->click();
        });
    }

    QTemporaryDir m_program;
    QString m_strTemplate;
};

} // namespace

TEST_F(FMainChangePaper, ATemplateChosenReplacesTheSheetAndKeepsTheObjects)
{
    boxes.Answers = {IDOK};
    AnswerTemplate(true);
    window->IDM_EDIT_CHGPAPER_Click();
    ASSERT_EQ(boxes.Boxes.size(), 1);
    // The question comes before the template dialog. Style 33 goes with a question answered by
    // IDOK or IDCANCEL, while errors use 16.
    EXPECT_EQ(boxes.Boxes[0].strText, QStringLiteral("用紙を変更しますか？"));
    EXPECT_EQ(boxes.Boxes[0].lStyle, 33);
    EXPECT_EQ(window->m_doc->CellWidth(), 7000);
    // The name joins the template's model number "90" and sheet name "label" with a space.
    EXPECT_EQ(window->m_doc->PaperName(), QStringLiteral("90 label"));
    EXPECT_EQ(window->lblPaperName->text(), QStringLiteral("90 label"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("ペルカ２ Ver.4.1 - ") + window->m_doc->GetDispFilename());
    EXPECT_EQ(Objects(3).size(), 1u);
    EXPECT_TRUE(window->m_doc->Dirty());
    // The record set up for the old sheet is dropped, so an undo cannot apply it to the new one.
    EXPECT_FALSE(window->m_undoInfo.CanUndo());
    EXPECT_EQ(window->m_objSelected, nullptr);
}

TEST_F(FMainChangePaper, CancellingLeavesTheSheetButDropsTheSelection)
{
    for (const bool bAtQuestion : {true, false}) {
        SCOPED_TRACE(bAtQuestion ? "question" : "template dialog");
        // The first round drops the selection, so it is made again; otherwise the second round
        // would find nothing to drop.
        Select(Objects(3).front());
        boxes.Answers = {bAtQuestion ? IDCANCEL : IDOK};
        // Cancelling the question ends the command before the template dialog, so a dialog answer
        // is prepared only for the other round.
        if (!bAtQuestion)
            AnswerTemplate(false);
        window->IDM_EDIT_CHGPAPER_Click();
        EXPECT_EQ(window->m_doc->CellWidth(), 20000);
        EXPECT_FALSE(window->m_doc->Dirty());
        EXPECT_TRUE(window->m_undoInfo.CanUndo());
        EXPECT_EQ(window->m_objSelected, nullptr);
    }
}

TEST_F(FMainChangePaper, ATemplateThatCannotBeReadIsReportedAndChangesNothing)
{
    boxes.Answers = {IDOK};
    // The file is cut to four bytes after the dialog has listed it, so the failure comes from
    // reading the chosen template and not from the list.
    AnswerTemplate(true, [this] {
        QFile file(m_strTemplate);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("KVPT");
    });
    window->IDM_EDIT_CHGPAPER_Click();
    // The first box is the question and the second the error. The old sheet must still be whole,
    // so the template has to be read before the document is touched.
    ASSERT_EQ(boxes.Boxes.size(), 2);
    EXPECT_EQ(boxes.Boxes[1].lStyle, 16);
    EXPECT_FALSE(boxes.Boxes[1].strText.isEmpty());
    EXPECT_EQ(window->m_doc->CellWidth(), 20000);
    EXPECT_FALSE(window->m_doc->Dirty());
}

TEST_F(FMainChangePaper, ANewSheetIsMarkedChangedEvenWhenTheCanvasCannotFitTheLabel)
{
    // This position is 255 below the 32-bit limit. The sheet itself can be replaced, but fitting
    // the canvas fails, so the dirty mark and the cleared undo must not depend on that step
    // succeeding.
    window->m_doc->AddObject(PlacedRect(0x7FFFFF00, 1000, 0x7F, 500));
    boxes.Answers = {IDOK};
    AnswerTemplate(true);
    window->IDM_EDIT_CHGPAPER->trigger();
    EXPECT_EQ(window->m_doc->CellWidth(), 7000);
    EXPECT_TRUE(window->m_doc->Dirty());
    EXPECT_FALSE(window->m_undoInfo.CanUndo());
}

TEST_F(FMainEdit, DeleteAndCutOfOneObjectGoThroughItsPaneAndAreUndone)
{
    AttachWith([](CPlaxDocument& doc) {
        doc.AddObject(MakeBox<CPlaxRectObject>());
        doc.AddObject(MakeBox<CPlaxTextObject>());
    });
    Select(Objects(3).front());
    window->IDM_EDIT_DEL_Click();
    EXPECT_TRUE(Objects(3).empty());
    // Deleting a single object leaves a record that can bring it back to its layer.
    window->IDM_EDIT_UNDO_Click();
    EXPECT_EQ(Objects(3).size(), 1u);

    Select(Objects(2).front());
    window->IDM_EDIT_CUT_Click();
    EXPECT_TRUE(Objects(2).empty());
    // The cut has to fill the clipboard before it removes the object; the paste then restores the
    // text from that record.
    EXPECT_TRUE(QGuiApplication::clipboard()->mimeData()->hasFormat(g_ClipFormat));
    window->IDM_EDIT_PASTE_Click();
    EXPECT_EQ(Objects(2).size(), 1u);
}

// A deletion or paste that leaves the box as it was still makes the record name the object
// whose box it is, not the one an earlier typing named.
TEST_F(FMainEdit, ABoxCommandThatChangesNothingStillUndoesOnItsOwnObject)
{
    AttachWith([](CPlaxDocument& doc) {
        doc.AddObject(MakeBox<CPlaxTextObject>());
        doc.AddObject(MakeBox<CPlaxTextObject>());
    });
    // The newest object is in front, so the one added first is at the back.
    const auto first = std::static_pointer_cast<CPlaxTextObject>(Objects(2).back());
    const auto second = std::static_pointer_cast<CPlaxTextObject>(Objects(2).front());
    const auto bc = Objects(0).front();
    const struct {
        const char* name;
        std::shared_ptr<CPlaxObject> owner;
        QWidget* box;
        std::function<void()> command;
    } rows[] = {
        {"delete at the end of the text box", second, window->txtTXInput, [this] { window->IDM_EDIT_DEL_Click(); }},
        {"paste of nothing into the text box", second, window->txtTXInput, [this] { window->IDM_EDIT_PASTE_Click(); }},
        {"delete at the end of a JAN box", bc, window->txtBCMaker, [this] { window->IDM_EDIT_DEL_Click(); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Texts are reset because the earlier row typed into the first object.
        first->SetText(QStringLiteral("first"));
        second->SetText(QStringLiteral("second"));
        // Typing into the first text box, left for the canvas.
        Select(first);
        Focus(window->txtTXInput);
        window->txtTXInput->moveCursor(QTextCursor::End);
        QTest::keyClicks(window->txtTXInput, QStringLiteral("X"));
        Focus(window->wndDraw);
        // A precondition: the undo record must name the first object here, or the check after the
        // command would prove nothing.
        ASSERT_EQ(window->m_undoInfo.GetUndoObjId(), first->ObjectId());

        Select(row.owner);
        // The paste row needs an empty clipboard to be a command that changes nothing.
        QGuiApplication::clipboard()->clear();
        Focus(row.box);
        EditControl box(row.box);
        // Read after the selection has filled the box, since this is the text that the undo must
        // leave in place.
        const QString strBefore = box.Text();
        // At the end of the text there is nothing to delete. The two widget types need different
        // calls to move the cursor there.
        if (auto* line = qobject_cast<QLineEdit*>(row.box))
            line->end(false);
        else
            window->txtTXInput->moveCursor(QTextCursor::End);
        row.command();
        EXPECT_EQ(window->m_undoInfo.GetUndoObjId(), row.owner->ObjectId());

        window->IDM_EDIT_UNDO_Click();
        // If the record still named the first object, the undo would take its "X" away and might
        // move the selection there.
        EXPECT_EQ(first->Text(), QStringLiteral("firstX"));
        EXPECT_EQ(second->Text(), QStringLiteral("second"));
        EXPECT_EQ(window->m_objSelected, row.owner);
        EXPECT_EQ(box.Text(), strBefore);
    }
}

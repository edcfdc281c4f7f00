/*
 * Tests the undo record, which holds one change at a time. A change is recorded with SetUndoOp or
 * SetTextUndoOp, and DoObjUndo plays it back and turns the record round, so that the next call
 * redoes it. Changes of values are recorded before they are made, stacking moves afterwards,
 * because their record needs the distance moved. The main test saves the document around each step
 * and compares the bytes. The others cover codes left to the editor, repeated or refused records
 * and what playback selects.
 */
#include "docmodel/CPlaxDocument.h"
#include "docmodel/CPlaxLayer.h"
#include "docmodel/CPlaxObjectCollection.h"
#include "docmodel/CUndoInfo.h"
#include "objects/CPlax2DCodeObject.h"
#include "objects/CPlaxBarcodeObject.h"
#include "objects/CPlaxEllipseObject.h"
#include "objects/CPlaxImageObject.h"
#include "objects/CPlaxLineObject.h"
#include "objects/CPlaxRectObject.h"
#include "objects/CPlaxTextObject.h"
#include "platform/RuntimeError.h"
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Line and picture are made with zeros, because SetUp gives them their points or their image file
// afterwards.
template <class T>
std::shared_ptr<T> Placed(std::int32_t lLeft, std::int32_t lTop, std::int32_t lWidth, std::int32_t lHeight)
{
    auto obj = std::make_shared<T>();
    obj->SetWidth(lWidth);
    obj->SetHeight(lHeight);
    obj->SetLeft(lLeft);
    obj->SetTop(lTop);
    obj->SetVisible(true);
    obj->SetPrintable(true);
    return obj;
}

// A label holding an object of every kind, two texts and two rectangles so that indices
// and stacking show, saved to compare whole documents.
class UndoTest : public ::testing::Test {
protected:
    // The round-trip test also calls this before each row, so it builds the label anew:
    // ResetContent clears the document and the member pointers get new objects. The undo record is
    // not reset here and keeps the former row's change until the next one is recorded.
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        doc.ResetContent();
        doc.SetPaperWidth(21000);
        doc.SetPaperHeight(29700);
        doc.SetCellWidth(8000);
        doc.SetCellHeight(5000);
        doc.SetCellCountH(2);
        doc.SetCellCountV(5);

        text1 = Placed<CPlaxTextObject>(-3000, 2000, 2500, 800);
        text1->SetFont(QStringLiteral("MS UI Gothic"), false, 120, false, false, false, 0);
        text1->SetText(QStringLiteral("ラベル"));
        text2 = Placed<CPlaxTextObject>(-3000, 1000, 2500, 800);
        text2->SetText(QStringLiteral("second"));
        rect1 = Placed<CPlaxRectObject>(-1000, 1500, 1200, 900);
        rect1->SetBackColor(0x00FF00);
        rect2 = Placed<CPlaxRectObject>(500, 1500, 700, 700);
        ellipse = Placed<CPlaxEllipseObject>(1500, -500, 1000, 600);
        line = Placed<CPlaxLineObject>(0, 0, 0, 0);
        line->SetPoints({CPoint{-2000, -1500}, CPoint{2000, -1800}});
        image = Placed<CPlaxImageObject>(0, 0, 0, 0);
        QImage picture(8, 6, QImage::Format_RGB32);
        picture.fill(Qt::red);
        // ReplaceImage reads from a file, so a small bitmap is written first, into a folder that
        // is removed together with the fixture.
        const QString picturePath = folder.filePath("red.bmp");
        ASSERT_TRUE(picture.save(picturePath, "BMP"));
        ASSERT_TRUE(image->ReplaceImage(picturePath));
        image->SetLeft(-3500);
        image->SetTop(-1000);
        // AddObject puts each object in front, so this list runs from back to front. text1 ends
        // before text2, and the shapes stand rect1, rect2, line, ellipse, image from the front.
        // The deletion and stacking rows and the playback test depend on this order.
        for (const auto& obj : std::initializer_list<std::shared_ptr<CPlaxObject>>{text2, text1, image, ellipse, line, rect2, rect1})
            ASSERT_TRUE(doc.AddObject(obj));

        // The two codes are not added here: ResetContent has already put one into layer 0 and one
        // into layer 1.
        barcode = std::dynamic_pointer_cast<CPlaxBarcodeObject>(doc.GetLayer(0)->PlaxGetFirstObject(0));
        qr = std::dynamic_pointer_cast<CPlax2DCodeObject>(doc.GetLayer(1)->PlaxGetFirstObject(0));
        ASSERT_TRUE(barcode && qr);
        barcode->SetJANCode(QStringLiteral("4512345678906"));
        barcode->SetLeft(-1500);
        barcode->SetTop(-200);
        barcode->SetVisible(true);
        barcode->SetPrintable(true);
        barcode->UpdExtent();
        qr->SetText(QStringLiteral("https://example.com/label"));
        qr->SetLeft(2500);
        qr->SetTop(2000);
        qr->SetVisible(true);
        qr->SetPrintable(true);
    }

    // Writes to the same path each time and returns the bytes of the file. Comparing the results
    // relies on equal documents being saved as equal bytes. The checks are EXPECT because ASSERT
    // needs a function that returns nothing.
    QByteArray Saved()
    {
        const QString path = folder.filePath("undo.kvd");
        EXPECT_TRUE(doc.SaveDocument(path)) << doc.ErrMsg().toStdString();
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }

    // Append sorts the members by kind and ZOrder, so their index can differ from the order given
    // here.
    std::shared_ptr<CPlaxObjectCollection> Selection(std::initializer_list<std::shared_ptr<CPlaxObject>> members)
    {
        auto sel = std::make_shared<CPlaxObjectCollection>();
        for (const auto& member : members)
            sel->Append(member);
        return sel;
    }

    QTemporaryDir folder;
    CPlaxDocument doc;
    CUndoInfo undo;
    std::shared_ptr<CPlaxTextObject> text1, text2;
    std::shared_ptr<CPlaxRectObject> rect1, rect2;
    std::shared_ptr<CPlaxEllipseObject> ellipse;
    std::shared_ptr<CPlaxLineObject> line;
    std::shared_ptr<CPlaxImageObject> image;
    std::shared_ptr<CPlaxBarcodeObject> barcode;
    std::shared_ptr<CPlax2DCodeObject> qr;
};

} // namespace

// Applying a change recorded first, undoing it and undoing again gives the saved document
// before, after and before, byte for byte.
TEST_F(UndoTest, UndoAndRedoRestoreTheSavedDocument)
{
    using Change = std::function<void()>;
    // Records uot for obj and then applies the change, as the editor does.
    const auto recorded = [&](std::int32_t uot, const std::shared_ptr<CPlaxObject>& obj, Change apply) {
        // Copies obj and apply, since the lambda runs after `recorded` has returned. The recorded
        // object is thus fixed when the row is made, while the changes in the table look up the
        // fixture's members when they run.
        return [=, this] {
            // The record takes the old values from obj, so it has to come before apply.
            undo.SetUndoOp(uot, obj);
            apply();
        };
    };
    // Stacking moves are recorded with the number of places they moved.
    const auto stacked = [&](std::int32_t uot, const std::shared_ptr<CPlaxObject>& obj,
                             std::function<std::int32_t()> move) {
        return [=, this] {
            // Moves first, as the number of places is known only then and undo needs it to go
            // back. The line, for instance, stands third among the shapes, so BringToTop answers 2
            // and undo sends it back by 2.
            const std::int32_t n = move();
            ASSERT_GT(n, 0);
            undo.SetUndoOp(uot, obj, n);
        };
    };
    struct Row {
        const char* name;
        Change change;
        // The kind the record has after one playback, which names the operation just played:
        // undoing an addition leaves uotDelete, undoing a move forward leaves uotBringBack.
        // Exchanges of values keep their kind.
        std::int32_t uotAfterUndo;
        // Brings the document into the state the change starts from.
        Change prepare = [] {};
    };
    // Made anew for each row, on the objects of a fresh document.
    const auto makeRows = [&]() -> std::vector<Row> { return {
        {"move", recorded(uotMove, rect1, [&] { rect1->SetLeft(-200); rect1->SetTop(300); }), uotMove},
        {"resize", recorded(uotResize, ellipse, [&] { ellipse->SetWidth(1500); ellipse->SetHeight(300); }), uotResize},
        {"move and resize", recorded(uotMoveResize, text1, [&] {
             text1->SetLeft(-2500); text1->SetTop(2400); text1->SetWidth(3000); text1->SetHeight(900); }), uotMoveResize},
        {"picture reset to its own size, unturned", recorded(uotMoveResize, image, [&] {
             image->SetLeft(-3000); image->SetTop(-800); image->SetWidth(1600); image->SetHeight(1200);
             // The picture is turned to 3000 beforehand and set to 0 by the change, so
             // uotMoveResize has to bring back its rotation together with position and size.
             image->SetRotation(0); }), uotMoveResize, [&] { image->SetRotation(3000); }},
        {"rotation", recorded(uotRotation, text1, [&] { text1->SetRotation(4500); }), uotRotation},
        {"picture rotation", recorded(uotRotation, image, [&] { image->SetRotation(-9000); }), uotRotation},
        {"text colour", recorded(uotForeColor, text1, [&] { text1->SetForeColor(0x0000FF); }), uotForeColor},
        {"fill colour", recorded(uotBackColor, rect1, [&] { rect1->SetBackColor(0xFF0000); }), uotBackColor},
        {"fill mode", recorded(uotFillMode, rect2, [&] { rect2->SetBackColor(-1); }), uotFillMode},
        {"line colour", recorded(uotEdgeColor, ellipse, [&] { ellipse->SetEdgeColor(0x00FFFF); }), uotEdgeColor},
        {"line style", recorded(uotLineStyle, rect1, [&] { rect1->SetLineType(2); rect1->SetLineWidth(100); }), uotLineStyle},
        {"line style of a line", recorded(uotLineStyle, line, [&] { line->SetLineType(3); line->SetLineWidth(200); }), uotLineStyle},
        {"visibility", recorded(uotVisible, ellipse, [&] { ellipse->SetVisible(false); ellipse->SetPrintable(false); }), uotVisible},
        {"text", [&] { undo.SetTextUndoOp(uotText, text2->Text(), text2); text2->SetText(QStringLiteral("変更")); }, uotText},
        {"writing direction", recorded(uotVertical, text1, [&] { text1->SetVertical(true); }), uotVertical},
        {"font name", recorded(uotFontName, text1, [&] { text1->SetFontName(QStringLiteral("MS Mincho")); }), uotFontName},
        {"font size", recorded(uotFontSize, text1, [&] { text1->SetFontSize(240); }), uotFontSize},
        {"bold", recorded(uotBold, text1, [&] { text1->SetBold(true); }), uotBold},
        {"italic", recorded(uotItalic, text2, [&] { text2->SetItalic(true); }), uotItalic},
        {"underline", recorded(uotUnderline, text2, [&] { text2->SetUnderline(true); }), uotUnderline},
        {"line points", recorded(uotLinePoints, line, [&] { line->SetPoints({CPoint{-100, 100}, CPoint{900, 2100}}); }), uotLinePoints},
        {"transparency", recorded(uotTransparent, image, [&] { image->SetTrans(true); image->SetTransColor(0x0000FF); }), uotTransparent},
        {"gradient", recorded(uotGradient, rect1, [&] {
             rect1->SetBackGraPattern(3); rect1->SetBackGraColor1(0x123456); rect1->SetBackGraColor2(0x654321); }), uotGradient},
        {"barcode", recorded(uotBarcode, barcode, [&] {
             barcode->SetJANCode(QStringLiteral("4901234567894")); barcode->SetAutoCalc(true); barcode->SetPrintable(false); }), uotBarcode},
        {"barcode scale", recorded(uotBarWidth, barcode, [&] { barcode->SetBarWidth(120); }), uotBarWidth},
        {"barcode height mode", recorded(uotBarHeightMode, barcode, [&] { barcode->SetFreeHeightFlg(true); }), uotBarHeightMode},
        {"barcode height", recorded(uotBarHeight, barcode, [&] {
             // Mode and height are changed together and are undone from this one record.
             barcode->SetFreeHeightFlg(true); barcode->SetFreeHeight(3500); }), uotBarHeight},
        {"QR code", recorded(uot2DCode, qr, [&] { qr->SetText(QStringLiteral("another text")); qr->SetVisible(false); }), uot2DCode},
        {"QR code move", recorded(uotMove, qr, [&] { qr->SetLeft(-3000); qr->SetTop(-1000); }), uotMove},
        {"add a text", [&] {
             // The object is local to this change. Once undo has taken it out of the document, the
             // record itself must keep it alive for the redo.
             auto added = Placed<CPlaxTextObject>(0, -1500, 2000, 700);
             added->SetText(QStringLiteral("new"));
             undo.SetUndoOp(uotAdd, added);
             doc.AddObject(added); }, uotDelete},
        {"delete a text behind another", recorded(uotDelete, text2, [&] { doc.PlaxDeleteObject(text2); }), uotAdd},
        {"delete a shape in the middle", recorded(uotDelete, ellipse, [&] { doc.PlaxDeleteObject(ellipse); }), uotAdd},
        {"delete the barcode", recorded(uotDelete, barcode, [&] { doc.PlaxDeleteObject(barcode); }), uotAdd},
        {"delete the QR code", recorded(uotDelete, qr, [&] { doc.PlaxDeleteObject(qr); }), uotAdd},
        {"add the deleted barcode back", recorded(uotAdd, barcode, [&] { barcode->ObjRestore(); }), uotDelete,
         [&] { doc.PlaxDeleteObject(barcode); }},
        {"delete a multi-selection", [&] {
             // The members come from three layers. They are recorded while still in place, since
             // undo has to put each one back where it stood among its neighbours.
             const auto sel = Selection({text1, rect2, line, qr});
             undo.SetUndoOp(uotDelete, sel);
             doc.PlaxDeleteObject(sel); }, uotAdd},
        {"move a multi-selection", [&] {
             const auto sel = Selection({text2, rect1, image, barcode});
             undo.SetUndoOp(uotMove, sel);
             // Each member is shifted from its own place, so undo needs a position for each and
             // not one for the whole selection.
             for (std::int32_t i = 0; i < sel->Count(); ++i) {
                 const auto member = sel->GetPlaxObject(i);
                 member->SetLeft(member->Left() + 500);
                 member->SetTop(member->Top() - 200);
             } }, uotMove},
        {"bring forward", stacked(uotBringFront, ellipse, [&] { return doc.BringFront(ellipse.get(), 2, false); }), uotBringBack},
        {"send backward", stacked(uotBringBack, text1, [&] { return doc.BringBack(text1.get(), 1, false); }), uotBringFront},
        {"to the front", stacked(uotBringToTop, line, [&] { return doc.BringToTop(line.get()); }), uotBringBack},
        {"to the back", stacked(uotBringToBottom, rect1, [&] { return doc.BringToBottom(rect1.get()); }), uotBringFront},
        {"picture forward", stacked(uotImageFront, image, [&] { return doc.BringFront(image.get(), 1, false); }), uotBringBack},
        {"picture backward", stacked(uotImageBack, ellipse, [&] { return doc.BringBack(ellipse.get(), 1, false); }), uotBringFront},
    }; };
    // This table is made just to count the rows; none of its changes is run.
    const std::size_t nRows = makeRows().size();
    for (std::size_t k = 0; k < nRows; ++k) {
        SetUp();
        // Must follow SetUp. The rows copy object pointers when the table is made, so a table from
        // before would record objects that the new document does not hold.
        const Row row = makeRows()[k];
        SCOPED_TRACE(row.name);
        // Runs before the first save, so its effect belongs to the state that undo has to return
        // to.
        row.prepare();
        const QByteArray before = Saved();
        row.change();
        const QByteArray after = Saved();
        // A change that left the file as it was would let the comparisons below pass without
        // anything being undone. A failure here ends the whole test, not just the row.
        ASSERT_NE(after, before);
        undo.DoObjUndo(&doc);
        EXPECT_EQ(undo.GetUndoOpType(), row.uotAfterUndo);
        EXPECT_EQ(Saved(), before);
        // This playback is the redo. The one after it shows that a redo leaves a record that can
        // be undone once more.
        undo.DoObjUndo(&doc);
        EXPECT_EQ(Saved(), after);
        undo.DoObjUndo(&doc);
        EXPECT_EQ(Saved(), before);
    }
}

TEST_F(UndoTest, NewRecordHasNothingToUndo)
{
    EXPECT_FALSE(undo.CanUndo());
    EXPECT_EQ(undo.GetUndoOpType(), uotNone);
    EXPECT_EQ(undo.GetUndoText(), QString());
    EXPECT_EQ(undo.GetUndoObjType(), 0);
    EXPECT_EQ(undo.GetUndoObjId(), 0);
    const QByteArray before = Saved();
    // Playing back an empty record must leave the document as it is.
    undo.DoObjUndo(&doc);
    EXPECT_EQ(Saved(), before);

    // Without a document nothing is played back either.
    undo.SetUndoOp(uotMove, rect1);
    rect1->SetLeft(2000);
    // The call is ignored but the record is not used up: its kind is still uotMove.
    undo.DoObjUndo(nullptr);
    EXPECT_EQ(rect1->Left(), 2000);
    EXPECT_EQ(undo.GetUndoOpType(), uotMove);
}

// The pane boxes' codes are played back by the editor through the text and the object id;
// the record itself leaves them and the document alone.
TEST_F(UndoTest, PaneBoxCodesKeepTextAndObjectForTheEditor)
{
    // Makes rect1 the recorded object, which the check for potRect below relies on. The id set
    // next is kept apart from it.
    undo.SetUndoOp(uotForeColor, rect1);
    undo.SetTextUndoObjId(barcode->ObjectId(), uotTypingJanMaker);
    // This code answers the id that was handed in, not that of rect1.
    EXPECT_EQ(undo.GetUndoObjId(), barcode->ObjectId());
    undo.SetTextUndoOp(uotJanMaker, QStringLiteral("451234"));
    EXPECT_EQ(undo.GetUndoText(), QStringLiteral("451234"));
    EXPECT_EQ(undo.GetUndoObjId(), barcode->ObjectId());
    // Without an object the record keeps the one it had.
    EXPECT_EQ(undo.GetUndoObjType(), potRect);

    const QByteArray before = Saved();
    for (const std::int32_t uot : std::initializer_list<std::int32_t>{uotJanMaker, uotJanGoods, uotJanCheck, uotAutoCalc, uot2DCodeText, uotTypingFontSize,
                                   uotTypingTextRotation, uotTyping2DCodeText, 48}) {
        SCOPED_TRACE(uot);
        // The one code here that is recorded with an object. From this turn of the loop on, the
        // barcode is the recorded object.
        if (uot == uotAutoCalc)
            undo.SetUndoOp(uot, barcode);
        else
            undo.SetTextUndoOp(uot, QStringLiteral("text"));
        undo.DoObjUndo(&doc);
        // Unlike the rows of the round-trip test, these codes are neither exchanged nor turned
        // round by a playback.
        EXPECT_EQ(undo.GetUndoOpType(), uot);
        EXPECT_EQ(Saved(), before);
    }
    // Only the codes of the boxes hand out the text and the typed-in object's id.
    undo.SetTextUndoObjId(12345, uotTypingFontSize);
    // uotTypingFontSize answers the recorded object's id, which is the barcode's since the loop.
    // The 12345 is stored but not handed out yet.
    EXPECT_EQ(undo.GetUndoObjId(), barcode->ObjectId());
    undo.SetUndoOp(uot2DCode, qr);
    // The text left from the loop is not handed out for uot2DCode, and the id is that of its own
    // object.
    EXPECT_EQ(undo.GetUndoText(), QString());
    EXPECT_EQ(undo.GetUndoObjId(), qr->ObjectId());
    undo.SetTextUndoOp(uotText, QStringLiteral("old"), text1);
    // uotText answers the id handed in, so the 12345 stored above appears although text1 is the
    // recorded object.
    EXPECT_EQ(undo.GetUndoObjId(), 12345);
}

// Each step of a font size spun in the pane belongs to the change already recorded.
TEST_F(UndoTest, FontSizeRecordedAgainKeepsTheFirstRecord)
{
    // SetUp gave text1 the size 120. The second call finds 140, which differs from the recorded
    // 120, so it records anew and undo returns to 140, not to 120.
    undo.SetUndoOp(uotFontSize, text1);
    text1->SetFontSize(140);
    undo.SetUndoOp(uotFontSize, text1); // a new step from 140
    text1->SetFontSize(160);
    undo.DoObjUndo(&doc);
    EXPECT_EQ(text1->FontSize(), 140);

    // The playback left 160 in the record while text1 is back at 140, so this call records 140.
    undo.SetUndoOp(uotFontSize, text1);
    undo.SetUndoOp(uotFontSize, text1); // nothing changed in between: the first record stays
    undo.SetUndoOp(uotBold, text1);
    undo.SetUndoOp(uotFontSize, text1); // the kept size is still the object's: the bold record stays
    EXPECT_EQ(undo.GetUndoOpType(), uotBold);
}

TEST_F(UndoTest, WrongKindOrNoObjectLeavesTheFormerRecord)
{
    // Records the left edge of -1000, which has to outlast the three attempts below.
    undo.SetUndoOp(uotMove, rect1);
    rect1->SetLeft(3000);
    try {
        // The refusal must come before the record is overwritten, or the last playback could not
        // bring the rectangle back.
        undo.SetUndoOp(uotVertical, rect1);
        ADD_FAILURE() << "a rectangle has no writing direction";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.Number(), errTypeMismatch);
    }
    try {
        undo.SetUndoOp(uotResize, nullptr);
        ADD_FAILURE() << "a resize needs an object";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.Number(), errObjectNotSet);
    }
    // A multi-selection without members has nothing to move back.
    undo.SetUndoOp(uotMove, std::make_shared<CPlaxObjectCollection>());
    // The empty selection raises no error, but it is not taken over either.
    EXPECT_EQ(undo.GetUndoObjType(), potRect);
    undo.DoObjUndo(&doc);
    EXPECT_EQ(rect1->Left(), -1000);
}

TEST_F(UndoTest, EmptiedMultiSelectionMovesNothing)
{
    const auto sel = Selection({rect1});
    undo.SetUndoOp(uotMove, sel);
    rect1->SetLeft(0);
    // The record works with the selection as it is at playback. With rect1 taken out there is
    // nothing left to move, so it stays at 0 instead of returning to -1000.
    sel->RemoveOne(rect1.get());
    undo.DoObjUndo(&doc);
    EXPECT_EQ(rect1->Left(), 0);
    EXPECT_EQ(undo.GetUndoOpType(), uotMove);
}

// Playing back selects what it changed, marked as coming from undo: the object whose values
// it exchanged, an object put back, or the object that follows one taken out.
TEST_F(UndoTest, PlaybackSelectsWhatItTouched)
{
    std::vector<std::pair<std::shared_ptr<CPlaxObject>, bool>> activated;
    // The handler refers to the local list, so the document must not activate anything after this
    // test has ended.
    doc.SetObjActivateHandler([&](const std::shared_ptr<CPlaxObject>& obj, bool bFromUndo) {
        activated.emplace_back(obj, bFromUndo);
    });
    undo.SetUndoOp(uotEdgeColor, ellipse);
    ellipse->SetEdgeColor(0x0000FF);
    undo.DoObjUndo(&doc);
    ASSERT_EQ(activated.size(), 1u);
    EXPECT_EQ(activated[0].first, ellipse);
    EXPECT_TRUE(activated[0].second);

    activated.clear();
    undo.SetUndoOp(uotAdd, rect2); // rect2 stands between rect1 and the line
    // Undoing the addition takes rect2 out, and the shape behind it, the line, is selected in its
    // place.
    undo.DoObjUndo(&doc);
    EXPECT_FALSE(doc.GetLayer(3)->PlaxSelectObject(rect2.get()));
    ASSERT_EQ(activated.size(), 1u);
    EXPECT_EQ(activated[0].first, line);
    // The redo puts rect2 back behind rect1 and selects it, which adds the second entry.
    undo.DoObjUndo(&doc);
    ASSERT_EQ(activated.size(), 2u);
    EXPECT_EQ(activated[1].first, rect2);
    EXPECT_EQ(doc.GetLayer(3)->PlaxGetNextObject(rect1.get(), 0), rect2);

    // Stacking selects nothing.
    activated.clear();
    // The move runs while the arguments are worked out, so SetUndoOp receives the distance already
    // covered, 2 places past rect2 and rect1.
    undo.SetUndoOp(uotBringToTop, line, doc.BringToTop(line.get()));
    undo.DoObjUndo(&doc);
    EXPECT_TRUE(activated.empty());
}

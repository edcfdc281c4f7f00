/*
 * Exercises the main window's selection: dropping it, adding objects to it, duplicating it,
 * starting a placement from the toolbars and stepping through a layer. The fixture class fills the
 * pane controls with values other than their defaults and can tell pane by pane whether they are
 * back. Each test puts objects into the window's document, drives the window through its methods
 * or toolbar actions, and then reads the selection, the undo record, the dirty flag and the
 * controls. The selection is one shared pointer: empty, a single object, or a collection standing
 * for several. Tests that check the undo record or the dirty flag after earlier steps reset both
 * first.
 */
#include "CanvasFixture.h"
#include "docmodel/CPlaxLayer.h"
#include "objects/CPlax2DCodeObject.h"
#include "objects/CPlaxBarcodeObject.h"
#include "objects/CPlaxImageObject.h"
#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QToolBar>

namespace {

// Adds to the canvas fixture the means to disturb the panes and to ask whether they were put back.
// The values set by FillPanes and those expected by the four reset checks belong together: if one
// changes, the other has to be looked at as well.
class FMainSelection : public CanvasFixture {
protected:
    void SetUp() override
    {
        CanvasFixture::SetUp();
        // Calling setCurrentText on a combo box that cannot be edited takes only a text its list
        // holds. Both the value a test sets and the one it expects afterwards are therefore put
        // into the lists first, whatever the window filled them with.
        for (auto [combo, text] : {std::pair{window->cbxTXFontName, "MS UI Gothic"}, std::pair{window->cbxTXFontName, "Other"},
                                   std::pair{window->cbxBCMag, "1.0"}, std::pair{window->cbxBCMag, "1.2"},
                                   std::pair{window->cbxBCRot, "0"}, std::pair{window->cbxBCRot, "90"},
                                   std::pair{window->cbxQRRot, "0"}, std::pair{window->cbxQRRot, "90"}})
            EnsureItem(combo, QString::fromLatin1(text));
    }

    // Every pane control that a dropped selection puts back, set to something else.
    void FillPanes()
    {
        // Each value here has to differ from what the matching reset check expects. A control left
        // at its default would count as put back although nothing had touched it.
        window->txtTXInput->setPlainText(QStringLiteral("abc"));
        window->optTXDir[1]->setChecked(true);
        window->cbxTXFontName->setCurrentText(QStringLiteral("Other"));
        window->cbxTXFontSize->setCurrentText(QStringLiteral("12"));
        window->chkTXBold->setChecked(true);
        window->chkTXItalic->setChecked(true);
        window->chkTXUnderline->setChecked(true);
        window->cbxTXRot->setCurrentText(QStringLiteral("45"));
        // The list gets one entry and a current row, so that dropping the selection can be seen to
        // remove only the mark: the row goes to -1 while the entry stays.
        window->lbxIMName->addItem(QStringLiteral("a.png"));
        window->lbxIMName->setCurrentRow(0);
        window->cbxIMRot->setCurrentText(QStringLiteral("30"));
        window->cbxBCMag->setCurrentText(QStringLiteral("1.2"));
        window->optBCHeight[1]->setChecked(true);
        window->txtBCHeight->setText(QStringLiteral("30"));
        window->cbxBCRot->setCurrentText(QStringLiteral("90"));
        window->cbxQRRot->setCurrentText(QStringLiteral("90"));
    }

    // True only when all the text controls are back. A false result therefore means that at least
    // one still holds its filled value, not that the whole pane was left alone.
    bool TextPaneReset() const
    {
        return window->txtTXInput->toPlainText().isEmpty() && window->optTXDir[0]->isChecked()
               && window->cbxTXFontName->currentText() == QStringLiteral("MS UI Gothic")
               && window->cbxTXFontSize->currentText() == QStringLiteral("8") && !window->chkTXBold->isChecked()
               && !window->chkTXItalic->isChecked() && !window->chkTXUnderline->isChecked()
               && window->cbxTXRot->currentText() == QStringLiteral("0");
    }
    // Expects exactly one list entry, the one FillPanes adds, so a test that fills the panes
    // repeatedly has to empty the list in between.
    bool ImagePaneReset() const
    {
        return window->lbxIMName->currentRow() == -1 && window->lbxIMName->count() == 1
               && window->cbxIMRot->currentText() == QStringLiteral("0");
    }
    // The height option and the height text are checked together, because FillPanes changes both:
    // option 1 with 30 has to become option 0 with 23.
    bool BarcodePaneReset() const
    {
        return window->cbxBCMag->currentText() == QStringLiteral("1.0") && window->optBCHeight[0]->isChecked()
               && window->txtBCHeight->text() == QStringLiteral("23")
               && window->cbxBCRot->currentText() == QStringLiteral("0");
    }
    bool QRPaneReset() const { return window->cbxQRRot->currentText() == QStringLiteral("0"); }

    // Finds a toolbar button by its object name, which is the same key the button handlers take.
    // The result is null when the bar has no such button, so callers assert on it before
    // triggering.
    QAction* Button(QToolBar* bar, const char* key) const
    {
        for (QAction* action : bar->actions())
            if (action->objectName() == QLatin1String(key))
                return action;
        return nullptr;
    }
};

} // namespace

// Drops five selections in turn. A single object resets the pane of its own kind and leaves the
// other three as filled, while a multi-selection resets all four, even those of kinds it does not
// contain.
TEST_F(FMainSelection, DroppingASelectionPutsThePaneOfItsKindBack)
{
    auto text = Add<CPlaxTextObject>(0, 0, 1000, 500);
    auto image = Add<CPlaxImageObject>(0, 2000, 1000, 500);
    // The barcode and the QR code are not added here; they are the first objects of their type on
    // layers 0 and 1 of the document the fixture provides.
    auto barcode = window->m_doc->PlaxGetFirstObjectOfLayer(0, potBarcode);
    auto qr = window->m_doc->PlaxGetFirstObjectOfLayer(1, pot2DCode);
    struct Row {
        const char* name;
        std::vector<std::shared_ptr<CPlaxObject>> selection;
        // Which panes are expected to be back after the drop, in the order text, image, barcode,
        // QR code.
        bool bText, bImage, bBarcode, bQR;
    } rows[] = {
        {"text", {text}, true, false, false, false},
        {"picture", {image}, false, true, false, false},
        {"barcode", {barcode}, false, false, true, false},
        {"QR code", {qr}, false, false, false, true},
        {"several", {text, image}, true, true, true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // For the last row the second call turns the single selection into a collection of both
        // objects.
        for (const auto& obj : row.selection)
            window->AddToSelection(obj, false, false);
        // The panes are filled after selecting, since selecting writes to them too: forming a
        // multi-selection already resets them, and values set earlier would be gone before the
        // drop.
        FillPanes();
        window->ClearSelection(false);
        EXPECT_EQ(window->m_objSelected, nullptr);
        // The members of a collection have to lose their resize boxes as well, not just the
        // collection itself.
        for (const auto& obj : row.selection)
            EXPECT_FALSE(obj->ShowResizeBox());
        EXPECT_EQ(TextPaneReset(), row.bText);
        EXPECT_EQ(ImagePaneReset(), row.bImage);
        EXPECT_EQ(BarcodePaneReset(), row.bBarcode);
        EXPECT_EQ(QRPaneReset(), row.bQR);
        // Takes away the entry added for this row. Otherwise the next row would find two entries
        // and its image check would fail on the count alone.
        window->lbxIMName->clear();
    }
}

TEST_F(FMainSelection, DroppingAShapePutsItsFillControlsBack)
{
    auto rect = Add<CPlaxRectObject>(0, 0, 1000, 500);
    // A colour without a mode flag above its low 24 bits means plain fill, which is option 1 of
    // the pane.
    rect->SetBackColor(0x00FF00);
    window->AddToSelection(rect, false, false);
    // Makes sure the option was really set by selecting; without this the last two checks could
    // pass on a pane that never reacted.
    ASSERT_TRUE(window->optSHBkMode[1]->isChecked());
    window->ClearSelection(false);
    EXPECT_FALSE(window->optSHBkMode[1]->isEnabled());
    EXPECT_FALSE(window->optSHBkMode[1]->isChecked());
}

TEST_F(FMainSelection, AddingToTheSelection)
{
    auto a = Add<CPlaxRectObject>(0, 0, 1000, 500);
    auto b = Add<CPlaxRectObject>(0, 2000, 1000, 500);
    auto c = Add<CPlaxTextObject>(0, 4000, 1000, 500);

    // Without a selection the object becomes the selection; the same object again changes
    // nothing; another forms a multi-selection of both.
    window->AddToSelection(a, false, false);
    EXPECT_TRUE(Selected(a));
    window->AddToSelection(a, false, false);
    EXPECT_TRUE(Selected(a));
    window->AddToSelection(b, false, false);
    ASSERT_NE(Multi(), nullptr);
    EXPECT_EQ(Multi()->Count(), 2);
    EXPECT_TRUE(a->ShowResizeBox());
    EXPECT_TRUE(b->ShowResizeBox());
    // Kept to show that a third object joins the existing collection. A new collection of three
    // would satisfy the count but not the comparison of pointers.
    const auto multi = window->m_objSelected;
    window->AddToSelection(b, false, false);
    EXPECT_EQ(Multi()->Count(), 2);
    window->AddToSelection(c, false, false);
    EXPECT_EQ(window->m_objSelected, multi);
    EXPECT_EQ(Multi()->Count(), 3);
    EXPECT_TRUE(c->ShowResizeBox());

    // A collection that holds the selected single object leaves it alone; one that does not
    // becomes the selection with it.
    window->ClearSelection(false);
    window->AddToSelection(a, false, false);
    // This collection contains the selected object already, so it is ignored as a whole: c does
    // not become selected through it.
    auto holding = std::make_shared<CPlaxObjectCollection>();
    holding->Append(a);
    holding->Append(c);
    window->AddToSelection(holding, false, false);
    EXPECT_TRUE(Selected(a));
    auto other = std::make_shared<CPlaxObjectCollection>();
    other->Append(b);
    other->Append(c);
    window->AddToSelection(other, false, false);
    EXPECT_EQ(window->m_objSelected, other);
    // The collection came with b and c, and the formerly selected a is added to it, which makes
    // three.
    EXPECT_EQ(other->Count(), 3);

    // Without a document and a selection nothing happens.
    window->CloseDocument();
    window->AddToSelection(a, false, false);
    EXPECT_EQ(window->m_objSelected, nullptr);
}

TEST_F(FMainSelection, FormingAMultiSelectionShowsNoSingleObjectsValuesAndChangesNone)
{
    auto text = Add<CPlaxTextObject>(0, 0, 1000, 500);
    text->SetText(QStringLiteral("abc"));
    text->SetBold(true);
    // Angles are stored in hundredths of a degree, so 4500 is shown in the pane as 45.
    text->SetRotation(4500);
    auto rect = Add<CPlaxRectObject>(0, 2000, 1000, 500);
    window->AddToSelection(text, false, false);
    // The pane must show the text's own values first, otherwise finding it reset later would prove
    // nothing.
    ASSERT_EQ(window->txtTXInput->toPlainText(), QStringLiteral("abc"));
    window->AddToSelection(rect, false, false);
    ASSERT_NE(Multi(), nullptr);
    EXPECT_TRUE(TextPaneReset());
    EXPECT_TRUE(BarcodePaneReset());
    EXPECT_FALSE(window->txtTXInput->isEnabled());
    // Emptying the controls must not reach the object through their change handlers. Text, weight
    // and angle are compared because each has a control that was just set to its default.
    EXPECT_EQ(text->Text(), QStringLiteral("abc"));
    EXPECT_TRUE(text->Bold());
    EXPECT_EQ(text->Rotation(), 4500);
}

TEST_F(FMainSelection, DuplicatingPutsTheCopyBesideTheOriginalAndSelectsIt)
{
    auto rect = Add<CPlaxRectObject>(1000, 1000, 2000, 1000);
    Select(rect);
    window->DuplicateSelection();
    auto* copy = dynamic_cast<CPlaxRectObject*>(window->m_objSelected.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy->ObjectId(), rect->ObjectId());
    // The copy is moved 200 units to the left and 200 up: 1000 - 200 = 800 and 1000 + 200 = 1200.
    // The size is kept.
    EXPECT_EQ(copy->Left(), 800);
    EXPECT_EQ(copy->Top(), 1200);
    EXPECT_EQ(copy->Width(), 2000);
    EXPECT_EQ(window->m_undoInfo.GetUndoOpType(), uotAdd);
    EXPECT_TRUE(window->m_doc->Dirty());
    // Shapes live on layer 3, and a copy is placed in front of everything there.
    EXPECT_TRUE(window->m_doc->GetLayer(3)->IsTopMostObject(copy));
    EXPECT_EQ(rect->Left(), 1000);

    // A copy that would cross the view's edge goes to the middle of the view.
    auto nearEdge = Add<CPlaxRectObject>(window->m_rcPaper.Left + 100, 1000, 2000, 1000);
    Select(nearEdge);
    window->DuplicateSelection();
    const CPlaxObject* centred = window->m_objSelected.get();
    // A tolerance of one unit allows for the halves lost in integer division. Half the height is
    // subtracted from Top because y grows upwards.
    EXPECT_NEAR(centred->Left() + centred->Width() / 2, window->m_rcPaper.HCenter(), 1);
    EXPECT_NEAR(centred->Top() - centred->Height() / 2, window->m_rcPaper.VCenter(), 1);
}

TEST_F(FMainSelection, DuplicatingAPictureListsItsCopyAndAMultiSelectionAddsNothing)
{
    QImage picture(20, 10, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QString strPath = DirPath(QStringLiteral("pic.bmp"));
    // The picture has to exist as a file, since ReplaceImage loads it from a path.
    ASSERT_TRUE(picture.save(strPath));
    auto image = std::make_shared<CPlaxImageObject>();
    ASSERT_TRUE(image->ReplaceImage(strPath));
    image->SetVisible(true);
    ASSERT_TRUE(window->m_doc->AddObject(image));
    Select(image);
    window->DuplicateSelection();
    // The one entry is that of the copy. The original went straight into the document through
    // AddObject and never got an entry of its own.
    ASSERT_EQ(window->lbxIMName->count(), 1);
    EXPECT_EQ(window->lbxIMName->item(0)->text(), QStringLiteral("pic.bmp"));
    // Each entry carries the id of its object as user data, which is how a row of the list leads
    // back to a picture.
    EXPECT_EQ(window->lbxIMName->item(0)->data(Qt::UserRole).toInt(), window->m_objSelected->ObjectId());
    EXPECT_NE(window->m_objSelected->ObjectId(), image->ObjectId());

    // The first duplication left an undo record and a changed document. Both are cleared so that
    // the checks at the end speak of the second attempt alone.
    window->m_undoInfo.SetUndoOp(uotNone, nullptr);
    window->m_doc->SetDirty(false);
    window->ClearSelection(false);
    auto rect = Add<CPlaxRectObject>(1000, 1000, 2000, 1000);
    window->AddToSelection(rect, false, false);
    window->AddToSelection(image, false, false);
    const auto multi = window->m_objSelected;
    // Counted just before the call, so the comparison does not depend on what the layer held
    // earlier.
    const std::int32_t lCount = window->m_doc->GetLayer(3)->ObjCount();
    window->DuplicateSelection();
    EXPECT_EQ(window->m_doc->GetLayer(3)->ObjCount(), lCount);
    EXPECT_EQ(window->m_objSelected, multi);
    EXPECT_FALSE(window->m_undoInfo.CanUndo());
    EXPECT_FALSE(window->m_doc->Dirty());
}

TEST_F(FMainSelection, TheAddButtonsStartAPlacement)
{
    struct Row {
        QToolBar* bar;
        const char* key;
        const char* caption;
        const char* toolTip;
        // The upper half tells text boxes (1) from shapes (2), and the lower half the variant, for
        // example 0x10002 for vertical text and 0x20001 for a rectangle.
        std::int32_t lAddType;
        const char* prompt;
    } rows[] = {
        {window->tbTX, "AddTextH", "\u3000横書き\u3000", "横書きの文字入力欄を追加します。", 0x10001,
         "文字入力欄（横書き）を配置する位置をクリックしてください。"},
        {window->tbTX, "AddTextV", "\u3000縦書き\u3000", "縦書きの文字入力欄を追加します。", 0x10002,
         "文字入力欄（縦書き）を配置する位置をクリックしてください。"},
        {window->tbSH, "AddLine", "直線", "直線を追加します。", 0x20000, "線の始点をクリックしてください。"},
        {window->tbSH, "AddRect", "四角形", "長方形・正方形を追加します。", 0x20001, "四角形を配置する位置をクリックしてください。"},
        {window->tbSH, "AddEllipse", "円・楕円", "円・楕円を追加します。", 0x20002, "円・楕円の中心をクリックしてください。"},
    };
    auto rect = Add<CPlaxRectObject>(1000, 1000, 2000, 1000);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key);
        // Something has to be selected before each button, or the check that the placement drops
        // the selection would be empty.
        Select(rect);
        QAction* button = Button(row.bar, row.key);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), QString::fromUtf8(row.caption));
        EXPECT_EQ(button->toolTip(), QString::fromUtf8(row.toolTip));
        button->trigger();
        EXPECT_EQ(window->m_lMouseMode, mmPlacing);
        EXPECT_EQ(window->m_lAddType, row.lAddType);
        EXPECT_EQ(Status(), QString::fromUtf8(row.prompt));
        EXPECT_EQ(MousePointer(), vbCrosshair);
        // The canvas holds the mouse during a placement, so the click that sets the position
        // arrives there wherever the pointer is.
        EXPECT_EQ(QWidget::mouseGrabber(), window->wndDraw);
        EXPECT_EQ(window->m_objSelected, nullptr);
        // Ends the placement and gives the mouse back; the next row must not start in the middle
        // of this one.
        Key(Qt::Key_Escape);
    }
    // A key of no add button does nothing.
    window->tbTX_ButtonClick(QStringLiteral("AddRect"));
    EXPECT_EQ(window->m_lMouseMode, mmIdle);
}

TEST_F(FMainSelection, PreviousAndNextStepThroughTheLayerWithWrapAround)
{
    auto picture = Add<CPlaxImageObject>(0, -2000, 1000, 500);
    auto line = AddLine(CPoint{0, 0}, CPoint{1000, 500});
    auto ellipse = Add<CPlaxEllipseObject>(0, 2000, 1000, 500);
    auto rect = Add<CPlaxRectObject>(0, 4000, 1000, 500); // front: rect, ellipse, line, picture
    QAction* next = Button(window->tbSHMv, "Next");
    QAction* prev = Button(window->tbSHMv, "Prev");
    ASSERT_NE(next, nullptr);
    ASSERT_NE(prev, nullptr);
    EXPECT_EQ(next->toolTip(), QStringLiteral("次の項目"));
    EXPECT_EQ(prev->toolTip(), QStringLiteral("前の項目"));

    // Next goes towards the back: from the ellipse to the line, then past the picture and round to
    // the rectangle in front.
    Select(ellipse);
    next->trigger();
    EXPECT_TRUE(Selected(line));
    next->trigger();
    EXPECT_TRUE(Selected(rect)) << "the picture is skipped and the walk wraps to the front";
    prev->trigger();
    EXPECT_TRUE(Selected(line)) << "from the front it wraps to the back-most shape";

    // A picture, or a text, is not the shape buttons' business.
    Select(picture);
    next->trigger();
    EXPECT_TRUE(Selected(picture));

    // A single text box is activated again.
    auto text = Add<CPlaxTextObject>(0, 0, 1000, 500);
    Select(text);
    // With one text box on the layer the step leads back to the same object, which has to remain
    // selected.
    window->tbTXMv_ButtonClick(QStringLiteral("Next"));
    EXPECT_TRUE(Selected(text));
    window->tbSHMv_ButtonClick(QStringLiteral("Next"));
    EXPECT_TRUE(Selected(text));
}

/*
 * Checks what the main window does when the document activates an object: which tab and pane it
 * shows, what the pane's controls display, which object it remembers per kind and where the focus
 * goes. The fixture saves a document with known property values, reads it back and attaches it;
 * the tests then fetch objects by layer and type and select them through the document. The second
 * argument of PlaxSelectObject is false for an ordinary activation and true for a reload of the
 * pane after an undo. An activation must leave the document's changed flag as it found it.
 */
#include "EditorFixture.h"
#include "ObjectSamples.h"
#include "docmodel/CPlaxLayer.h"
#include "docmodel/Conversions.h"
#include "docmodel/CPlaxObjectCollection.h"
#include "docmodel/ColorValue.h"
#include "objects/CPlax2DCodeObject.h"
#include "objects/CPlaxBarcodeObject.h"
#include "objects/CPlaxEllipseObject.h"
#include "objects/CPlaxImageObject.h"
#include "objects/CPlaxLineObject.h"
#include "objects/CPlaxRectObject.h"
#include "objects/CPlaxTextObject.h"
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QToolButton>

// A document holding one object of every kind (the barcode and the QR code of a fresh
// document included, both without content), each activated through the document.
class FMainActivation : public EditorFixture {
protected:
    // The base set-up comes first because it creates the window and the folder the picture is
    // written to. The picture must exist before the document is built, since the image object
    // loads it while the document is being filled.
    void SetUp() override
    {
        EditorFixture::SetUp();
        const QString strPicture = DirPath(QStringLiteral("dot.bmp"));
        WritePicture(strPicture, Qt::red);
        Attach(MakeDocument(5000, 3000, [&](CPlaxDocument& doc) {
            auto text = Placed<CPlaxTextObject>(-2000, 1200);
            text->SetText(QStringLiteral("見出し"));
            text->SetFontName(g_Fonts.front().FontName);
            // Sizes are stored in tenths and angles in hundredths of what the pane shows. Neither
            // 105 nor -4550 is a whole number there, so the pane has to cut them to 10 and -45.
            text->SetFontSize(105);
            text->SetRotation(-4550);
            text->SetVertical(true);
            text->SetBold(true);
            text->SetUnderline(true);
            // The low byte is red: 0x0080FF has red FF, green 80 and blue 00, which the pane
            // writes as FF8000.
            text->SetForeColor(0x0080FF);
            doc.AddObject(text);
            auto line = std::make_shared<CPlaxLineObject>();
            line->SetVisible(true);
            line->SetPoints({CPoint{-2000, 0}, CPoint{-1000, -600}});
            doc.AddObject(line);
            auto rect = Placed<CPlaxRectObject>(0, 0);
            rect->SetEdgeColor(0x00FF00);
            rect->SetBackGraPattern(3);
            rect->SetBackGraColor1(0x112233);
            rect->SetBackGraColor2(0x445566);
            doc.AddObject(rect);
            doc.AddObject(Placed<CPlaxEllipseObject>(1000, 0));
            auto image = Placed<CPlaxImageObject>(-1000, -500);
            // A failed assertion here returns from the lambda alone: the image is then absent, but
            // the document is still saved and attached.
            ASSERT_TRUE(image->ReplaceImage(strPicture));
            image->SetTrans(true);
            image->SetRotation(9000);
            doc.AddObject(image);
        }));
        // The attached document was read back from its file, so its objects are not the ones
        // created above; tests have to look them up with First.
        doc = window->m_doc;
    }

    // The first object of exactly type lType (the layer's filter takes lines, rectangles and
    // ellipses as one kind).
    std::shared_ptr<CPlaxObject> First(std::int32_t lLayer, std::int32_t lType) const
    {
        // Passing the type to both calls narrows the walk, and the comparison inside settles the
        // exact kind. Without it a search for a rectangle could return the line, which was added
        // earlier.
        for (auto obj = doc->PlaxGetFirstObjectOfLayer(lLayer, lType); obj; obj = doc->PlaxGetNextObject(obj.get(), lType))
            if (obj->ObjectType() == lType)
                return obj;
        return nullptr;
    }

    // The same document the window holds. TearDown destroys the window first, and this pointer
    // keeps the document alive until the fixture itself goes.
    std::shared_ptr<CPlaxDocument> doc;
};

TEST_F(FMainActivation, EachKindShowsItsTabAndIsRememberedForIt)
{
    // tabPosition indexes both the tab bar and m_frPanes, while lastSel indexes m_objLastSel,
    // which has an order of its own: text is tab 0 but slot 2, the barcode tab 3 but slot 0.
    struct Case {
        std::int32_t lLayer;
        std::int32_t lType;
        int tabPosition;
        size_t lastSel;
    };
    // Line, rectangle and ellipse share one tab and one memory slot, so each of them replaces the
    // one remembered before.
    const Case cases[] = {
        {2, potText, 0, 2},    {3, potLine, 1, 3},    {3, potRect, 1, 3},  {3, potEllipse, 1, 3},
        {3, potImage, 2, 4},   {0, potBarcode, 3, 0}, {1, pot2DCode, 4, 1},
    };
    // Both starting values are needed: an activation that cleared the changed flag would pass with
    // false, and one that set it would pass with true.
    for (const bool bDirty : {false, true}) {
        for (const Case& c : cases) {
            auto obj = First(c.lLayer, c.lType);
            ASSERT_TRUE(obj) << c.lType;
            doc->SetDirty(bDirty);
            doc->PlaxSelectObject(obj, false);
            EXPECT_EQ(window->m_objSelected, obj) << c.lType;
            EXPECT_TRUE(obj->ShowResizeBox()) << c.lType;
            EXPECT_EQ(window->wndTab->currentIndex(), c.tabPosition) << c.lType;
            EXPECT_TRUE(window->m_frPanes[size_t(c.tabPosition)]->isVisibleTo(window.get())) << c.lType;
            EXPECT_EQ(window->m_objLastSel[c.lastSel], obj) << c.lType;
            EXPECT_EQ(doc->Dirty(), bDirty) << c.lType;
            // The flag that marks the pane as being filled must be down again, or later input in
            // the pane would be taken for filling.
            EXPECT_FALSE(window->m_bUpdatingPane);
            // Asks the window for its own focus child, which does not depend on the window being
            // the active one.
            EXPECT_EQ(window->focusWidget(), window->wndDraw) << c.lType;
        }
    }
}

TEST_F(FMainActivation, TextPaneShowsWholeUnitsAndTheColour)
{
    doc->PlaxSelectObject(First(2, potText), false);
    EXPECT_EQ(window->txtTXInput->toPlainText(), QStringLiteral("見出し"));
    // Entry 1 of the direction buttons stands for vertical text, entry 0 for horizontal.
    EXPECT_TRUE(window->optTXDir[1]->isChecked());
    EXPECT_FALSE(window->optTXDir[0]->isChecked());
    EXPECT_EQ(window->cbxTXFontName->currentText(), g_Fonts.front().FontName);
    // 105 is cut to 10, not rounded up to 11; in the same way -4550 becomes -45 and not -46.
    EXPECT_EQ(window->cbxTXFontSize->currentText(), QStringLiteral("10"));
    EXPECT_EQ(window->cbxTXRot->currentText(), QStringLiteral("-45"));
    EXPECT_TRUE(window->chkTXBold->isChecked());
    EXPECT_FALSE(window->chkTXItalic->isChecked());
    EXPECT_TRUE(window->chkTXUnderline->isChecked());
    EXPECT_EQ(window->cmdTXColor->property("Tag").toString(), QStringLiteral("FF8000"));
    EXPECT_EQ(window->cmdTXColor->palette().color(QPalette::Button), QColor(0xFF, 0x80, 0x00));
}

TEST_F(FMainActivation, ShapePaneShowsTheLineStyleColourAndGradient)
{
    doc->PlaxSelectObject(First(3, potRect), false);
    const auto rect = window->m_objSelected;
    // The button carries the index that LineStyleToIndex derives from line type and width
    // together, so the expected value is computed from the object rather than written out.
    EXPECT_EQ(window->cmdSHLineType->property("Tag").toString(),
              QString::number(LineStyleToIndex(rect->LineType(), rect->LineWidth())));
    EXPECT_FALSE(window->cmdSHLineType->icon().isNull());
    EXPECT_EQ(window->cmdSHLineColor->property("Tag").toString(), QStringLiteral("00FF00"));
    EXPECT_EQ(window->m_byGraPattern, 3);
    EXPECT_EQ(window->m_crGraColor1, 0x112233);
    EXPECT_EQ(window->m_crGraColor2, 0x445566);

    // A line has no fill: the prepared gradient stays as it was.
    doc->PlaxSelectObject(First(3, potLine), false);
    EXPECT_EQ(window->m_byGraPattern, 3);
}

TEST_F(FMainActivation, ImagePaneChoosesTheListEntryOfThePicture)
{
    const auto image = std::static_pointer_cast<CPlaxImageObject>(First(3, potImage));
    // With exactly one entry, row 0 can only be the document's picture.
    ASSERT_EQ(window->lbxIMName->count(), 1);
    doc->PlaxSelectObject(image, false);
    EXPECT_EQ(window->lbxIMName->currentRow(), 0);
    EXPECT_TRUE(window->chkIMTransparent->isChecked());
    EXPECT_EQ(window->cbxIMRot->currentText(), QStringLiteral("90"));

    // A picture the list does not hold leaves the choice alone.
    doc->PlaxSelectObject(First(2, potText), false);
    // With its user data overwritten the entry no longer matches the image. The activation then
    // has to keep row 0 current instead of clearing the choice to -1.
    window->lbxIMName->item(0)->setData(Qt::UserRole, -1);
    window->lbxIMName->setCurrentRow(0);
    doc->PlaxSelectObject(image, false);
    EXPECT_EQ(window->lbxIMName->currentRow(), 0);
}

TEST_F(FMainActivation, BarcodeBoxesAreLoadedOnlyWhenAllAreEmpty)
{
    // The lists are refilled with known entries, so the expected texts do not depend on what the
    // window put there.
    window->cbxBCMag->clear();
    window->cbxBCMag->addItems({"0.8", "0.9", "1.0", "1.1", "1.2"});
    window->cbxBCRot->clear();
    window->cbxBCRot->addItems({"0", "90", "180", "-90"});
    const auto barcode = std::static_pointer_cast<CPlaxBarcodeObject>(First(0, potBarcode));

    // A barcode without a code keeps its code as NUL characters, which no box shows.
    doc->PlaxSelectObject(barcode, false);
    EXPECT_TRUE(window->txtBCMaker->text().isEmpty());
    EXPECT_TRUE(window->txtBCGoods->text().isEmpty());
    EXPECT_TRUE(window->txtBCCheck->text().isEmpty());

    barcode->SetJANCode(QStringLiteral("4901234567894"));
    // Bar width 80 is magnification 0.8, and the free height 2350 is cut to 23 in its box.
    barcode->SetBarWidth(80);
    barcode->SetFreeHeightFlg(true);
    barcode->SetFreeHeight(2350);
    barcode->SetRotation(9000);
    // The barcode is already the selected object, so the pane is reloaded only because the second
    // argument is true. The 13 digits are split into 7 for the maker, 5 for the goods and 1 for
    // the check digit.
    doc->PlaxSelectObject(barcode, true);
    EXPECT_EQ(window->txtBCMaker->text(), QStringLiteral("4901234"));
    EXPECT_EQ(window->txtBCGoods->text(), QStringLiteral("56789"));
    EXPECT_EQ(window->txtBCCheck->text(), QStringLiteral("4"));
    EXPECT_EQ(window->cbxBCMag->currentText(), QStringLiteral("0.8"));
    EXPECT_TRUE(window->optBCHeight[1]->isChecked());
    EXPECT_EQ(window->txtBCHeight->text(), QStringLiteral("23"));
    EXPECT_EQ(window->cbxBCRot->currentText(), QStringLiteral("90"));

    // Digits typed but not generated survive a trip to another object and back.
    window->txtBCGoods->setText(QStringLiteral("111"));
    doc->PlaxSelectObject(First(2, potText), false);
    // Typed again while the text is selected, so the boxes are certainly not empty when the
    // barcode returns; otherwise its stored 56789 would be loaded.
    window->txtBCGoods->setText(QStringLiteral("111"));
    doc->PlaxSelectObject(barcode, false);
    EXPECT_EQ(window->txtBCGoods->text(), QStringLiteral("111"));

    // A rotation the list does not offer chooses no entry.
    barcode->SetRotation(4500);
    doc->PlaxSelectObject(barcode, true);
    // An index of -1 means no current entry: 45 is not among the four angles filled in above.
    EXPECT_EQ(window->cbxBCRot->currentIndex(), -1);
}

TEST_F(FMainActivation, QRInputBoxKeepsTextBeingTyped)
{
    const auto code = std::static_pointer_cast<CPlax2DCodeObject>(First(1, pot2DCode));
    code->SetText(QStringLiteral("ABC"));
    doc->PlaxSelectObject(code, false);
    // The box was empty before, so the activation loads the code's own text.
    EXPECT_EQ(window->txtQRInput->toPlainText(), QStringLiteral("ABC"));

    doc->PlaxSelectObject(First(2, potText), false);
    // The object still holds ABC; the activation must not replace what is in the box with it.
    window->txtQRInput->setPlainText(QStringLiteral("typed"));
    doc->PlaxSelectObject(code, false);
    EXPECT_EQ(window->txtQRInput->toPlainText(), QStringLiteral("typed"));
}

TEST_F(FMainActivation, SameObjectReloadsOnlyFromUndoAndThenKeepsTheFocus)
{
    const auto text = std::static_pointer_cast<CPlaxTextObject>(First(2, potText));
    doc->PlaxSelectObject(text, false);
    // The first activation moved the focus to the canvas, so it is put on a pane control to see
    // whether the next ones take it away.
    window->chkTXItalic->setFocus();
    // Changes the object behind the pane's back: the check box is now out of date, which shows
    // whether a call reloaded the pane.
    text->SetItalic(true);

    doc->PlaxSelectObject(text, false);
    EXPECT_FALSE(window->chkTXItalic->isChecked());
    EXPECT_EQ(window->focusWidget(), window->chkTXItalic);

    doc->PlaxSelectObject(text, true);
    EXPECT_TRUE(window->chkTXItalic->isChecked());
    EXPECT_EQ(window->focusWidget(), window->chkTXItalic);
}

TEST_F(FMainActivation, MultiSelectionLeavesTabPaneAndMemoryAlone)
{
    const auto text = First(2, potText);
    doc->PlaxSelectObject(text, false);
    const auto lastSel = window->m_objLastSel;

    // A multi-selection is itself an object, a collection of the selected ones, and is activated
    // by the same call as a single one.
    auto multi = std::make_shared<CPlaxObjectCollection>();
    multi->Append(First(3, potRect));
    multi->Append(First(3, potEllipse));
    // With the focus in the pane beforehand, finding it on the canvas proves that the
    // multi-selection moved it.
    window->chkTXBold->setFocus();
    doc->PlaxSelectObject(multi, false);
    EXPECT_EQ(window->m_objSelected, multi);
    EXPECT_EQ(window->wndTab->currentIndex(), 0);
    EXPECT_EQ(window->m_objLastSel, lastSel);
    EXPECT_EQ(window->focusWidget(), window->wndDraw);
}

TEST_F(FMainActivation, PaneHandlersThatMarkTheDocumentDoNotOutliveTheActivation)
{
    // A pane handler that writes back and marks the document changed while the pane is filled.
    QObject::connect(window->txtTXInput, &QPlainTextEdit::textChanged, window.get(),
                     [this] { doc->SetDirty(true); });
    doc->SetDirty(false);
    // Filling the text box emits textChanged, so the handler above marks the document changed in
    // the middle of the activation. The flag has to be put back to its earlier value after the
    // pane is filled, not before.
    doc->PlaxSelectObject(First(2, potText), false);
    EXPECT_FALSE(doc->Dirty());
}

TEST_F(FMainActivation, AFocusedPaneBoxGivesNoValueToTheObjectBeingActivated)
{
    // The size and angle boxes commit what they show when they lose the focus, and the
    // activation takes the focus to the canvas after putting the boxes back to their defaults.
    const auto first = std::static_pointer_cast<CPlaxTextObject>(First(2, potText));
    auto second = Placed<CPlaxTextObject>(1000, 1200);
    second->SetFontSize(140);
    second->SetRotation(9000);
    ASSERT_TRUE(doc->AddObject(second));
    doc->SetDirty(false);
    // Real focus events are needed here, because the boxes commit on losing the focus; they reach
    // the controls of an active window.
    window->activateWindow();
    for (QComboBox* box : {window->cbxTXFontSize, window->cbxTXRot}) {
        SCOPED_TRACE(box == window->cbxTXFontSize ? "size" : "angle");
        doc->PlaxSelectObject(first, false);
        box->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        ASSERT_EQ(window->ActiveControl(), box);
        // Moves on from the first text to the second while the box still has the focus, the moment
        // at which a late commit could hit either object.
        window->tbTXMv_ButtonClick(QStringLiteral("Next"));
        ASSERT_EQ(window->m_objSelected, second);
        // Both objects are checked: the second could receive the defaults or the first one's
        // values, and the first could have its 105 cut to the 100 its box displays.
        EXPECT_EQ(second->FontSize(), 140);
        EXPECT_EQ(second->Rotation(), 9000);
        EXPECT_EQ(first->FontSize(), 105);
        EXPECT_EQ(first->Rotation(), -4550);
        EXPECT_EQ(window->cbxTXFontSize->currentText(), QStringLiteral("14"));
        EXPECT_EQ(window->cbxTXRot->currentText(), QStringLiteral("90"));
        EXPECT_FALSE(doc->Dirty());
        EXPECT_EQ(window->focusWidget(), window->wndDraw);
    }
}

TEST_F(FMainActivation, GradientControlsShowTheGradientOfTheShapeActivatedFromAButton)
{
    // With the focus on a pane button, the activation moves it to the canvas; the gradient
    // controls then show the new shape's gradient, not the one shown before.
    const auto rect = First(3, potRect);
    const auto ellipse = First(3, potEllipse);
    // cfGradient as the back colour is what makes the shape's fill a gradient; the pattern and the
    // two colours are separate properties.
    rect->SetBackColor(cfGradient);
    ellipse->SetBackColor(cfGradient);
    ellipse->SetBackGraPattern(7);
    ellipse->SetBackGraColor1(0x778899);
    ellipse->SetBackGraColor2(0xAABBCC);
    window->activateWindow();
    doc->PlaxSelectObject(rect, false);
    window->cmdSHGraApply->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    ASSERT_EQ(window->ActiveControl(), window->cmdSHGraApply);
    doc->PlaxSelectObject(ellipse, false);
    EXPECT_EQ(window->m_byGraPattern, 7);
    // The tag is written red first, so the stored 0x778899 reads 998877.
    EXPECT_EQ(window->cmdSHGraColor1->property("Tag").toString(), QStringLiteral("998877"));
    EXPECT_EQ(window->cmdSHGraColor2->property("Tag").toString(), QStringLiteral("CCBBAA"));
    // The selection frame sits one pixel up and to the left of the chosen pattern's picture.
    EXPECT_EQ(window->shSHGraSel->pos(), window->imgSHGraPtn[7]->pos() - QPoint(1, 1));
}

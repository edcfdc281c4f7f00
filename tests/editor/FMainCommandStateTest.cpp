/*
 * Checks which menu items, toolbar buttons and pane controls are open in a given state of the main
 * window. The tests set that state directly (document, mouse mode, selection, magnification, undo
 * record, clipboard, focus), call UpdateControls or UpdateEditCommands, and compare the widgets
 * with tables of expected values. The fixture's helpers turn a table entry into checks: a mask of
 * Opens bits for the panes and an EditState for the edit commands. State must be set before the
 * update call, because the commands are worked out from what holds at that moment.
 */
#include "EditCommandFixture.h"
#include "ObjectSamples.h"
#include "docmodel/CPlaxObjectCollection.h"
#include "objects/CPlaxBarcodeObject.h"
#include "objects/CPlaxImageObject.h"
#include "objects/CPlaxRectObject.h"
#include "objects/CPlaxTextObject.h"
#include "platform/SysColor.h"
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QToolBar>
#include <map>

namespace {

// Which pane controls a selection of each kind opens.
enum Opens : unsigned {
    // Each value is its own bit, so a case can combine groups: a visible barcode expects 8 | 16 =
    // 24, a hidden one only 8.
    oText = 1,
    oShape = 2,
    oImage = 4,
    oBarcode = 8,   // the JAN boxes and the generate button
    oBarcodeShown = 16, // magnification, height choice, rotation, delete
    oQR = 32,       // the input box and the generate button
    oQRShown = 64,  // rotation, delete
};

// Adds a document holding one object of each kind and the comparisons shared by the tests.
// Expected values are passed in by the caller, so the helpers hold no state of their own.
class FMainCommandState : public EditCommandFixture {
protected:
    // Adds a text, which the tests find in layer 2, and a rectangle and a picture, found in layer
    // 3. The barcode in layer 0 and the QR code in layer 1 are not added here; they come with the
    // document that AttachWith sets up.
    void AttachAll()
    {
        const QString strPicture = DirPath(QStringLiteral("p.bmp"));
        // The file must exist before the callback runs, because ReplaceImage is given its path.
        WritePicture(strPicture, Qt::blue);
        AttachWith([&](CPlaxDocument& doc) {
            doc.AddObject(Placed<CPlaxTextObject>(-3000, 1000));
            doc.AddObject(Placed<CPlaxRectObject>(-1000, 1000));
            auto image = Placed<CPlaxImageObject>(1000, 1000);
            // ASSERT_TRUE needs a function returning void, which this lambda is. On failure it
            // leaves the lambda alone, so the picture is not added.
            ASSERT_TRUE(image->ReplaceImage(strPicture));
            doc.AddObject(image);
        });
    }

    // Returns the first object of the type in the layer, or nullptr when there is none; it does
    // not check for a second one. AttachAll adds one of each, so the answer is unambiguous there.
    std::shared_ptr<CPlaxObject> Only(std::int32_t lLayer, std::int32_t lType) const
    {
        for (const auto& obj : Objects(lLayer))
            if (obj->ObjectType() == lType)
                return obj;
        return nullptr;
    }

    QAction* Button(const char* key) const { return window->TbMainButton(QString::fromLatin1(key)); }

    // The pane controls by what opens them.
    std::map<unsigned, std::vector<QWidget*>> PaneControls() const
    {
        FMain& w = *window;
        // txtBCCheck also depends on the automatic check digit, so its group matches only while
        // chkBCAutoCalc is off. txtBCHeight is left out because the height choice decides it as
        // well; it is tested separately. The pointers belong to the window.
        return {
            {oText, {w.txtTXInput, w.optTXDir[0], w.optTXDir[1], w.cbxTXFontName, w.cbxTXFontSize, w.chkTXBold,
                     w.chkTXItalic, w.chkTXUnderline, w.cmdTXColor, w.cbxTXRot, w.cmdTXDup, w.cmdTXDel}},
            {oShape, {w.cmdSHLineType, w.cmdSHLineColor, w.cmdSHDup, w.cmdSHDel}},
            {oImage, {w.lbxIMName, w.cmdIMFront, w.cmdIMBack, w.chkIMTransparent, w.cbxIMRot, w.cmdIMReset, w.cmdIMDup,
                      w.cmdIMDel}},
            {oBarcode, {w.txtBCMaker, w.txtBCGoods, w.chkBCAutoCalc, w.cmdBCGen, w.txtBCCheck}},
            {oBarcodeShown, {w.cbxBCMag, w.optBCHeight[0], w.optBCHeight[1], w.cmdBCDel, w.cbxBCRot}},
            {oQR, {w.txtQRInput, w.cmdQRGen}},
            {oQRShown, {w.cbxQRRot, w.cmdQRDel}},
        };
    }

    // Checks both directions: controls of the groups in the mask must be open and those of the
    // other groups closed. isEnabled() also takes the parents into account, so this works only
    // while the pane frames are enabled.
    void ExpectPanesOpen(unsigned opens, const std::string& strCase) const
    {
        for (const auto& [group, controls] : PaneControls())
            for (QWidget* control : controls)
                EXPECT_EQ(control->isEnabled(), (opens & group) != 0) << strCase << " group " << group;
        // isVisibleTo asks whether the label would show if its frame did, so the barcode pane need
        // not be the one in front.
        EXPECT_EQ(window->lblBCAlert->isVisibleTo(window->frBarCode), (opens & oBarcodeShown) != 0) << strCase;
    }

    // The tables fill this by position, so the order of the members is part of every row: {false,
    // true, true, false, true} means cut, copy and delete.
    struct EditState {
        bool undo, cut, copy, paste, del;
    };

    // A menu item and its toolbar button must agree, so both are held to the same value; delete is
    // compared on the menu alone.
    void ExpectEdit(const EditState& e, const std::string& strCase) const
    {
        EXPECT_EQ(window->IDM_EDIT_UNDO->isEnabled(), e.undo) << strCase;
        EXPECT_EQ(window->IDM_EDIT_CUT->isEnabled(), e.cut) << strCase;
        EXPECT_EQ(window->IDM_EDIT_COPY->isEnabled(), e.copy) << strCase;
        EXPECT_EQ(window->IDM_EDIT_PASTE->isEnabled(), e.paste) << strCase;
        EXPECT_EQ(window->IDM_EDIT_DEL->isEnabled(), e.del) << strCase;
        EXPECT_EQ(Button("Undo")->isEnabled(), e.undo) << strCase;
        EXPECT_EQ(Button("Cut")->isEnabled(), e.cut) << strCase;
        EXPECT_EQ(Button("Copy")->isEnabled(), e.copy) << strCase;
        EXPECT_EQ(Button("Paste")->isEnabled(), e.paste) << strCase;
    }
};

} // namespace

TEST_F(FMainCommandState, WithoutADocumentOnlyTheStartingCommandsAreOpen)
{
    window->UpdateControls();
    // Commands that can start work or change the grid need no document.
    for (QAction* item : {window->IDM_FILE_NEW, window->IDM_FILE_OPEN, window->IDM_FILE_EXIT, window->IDM_GRID_SHOW,
                          window->IDM_GRID_FIT, window->IDM_GRID_SETTING, Button("New"), Button("Open")})
        EXPECT_TRUE(item->isEnabled()) << item->text().toStdString();
    for (QAction* item : {window->IDM_FILE_CLOSE, window->IDM_FILE_SAVE, window->IDM_FILE_SAVEAS,
                          window->IDM_FILE_EXPORTIMG, window->IDM_FILE_PRINT, window->IDM_EDIT_ZOOMIN,
                          window->IDM_EDIT_ZOOMOUT, window->IDM_EDIT_AUTOZOOM, window->IDM_EDIT_CHGPAPER,
                          Button("Save"), Button("ExportImg"), Button("Print"), Button("ZoomIn"), Button("ZoomOut"),
                          Button("AutoZoom"), Button("ChgPaper")})
        EXPECT_FALSE(item->isEnabled()) << item->text().toStdString();
    EXPECT_FALSE(window->IDM_EDIT_AUTOZOOM->isChecked());
    ExpectEdit({false, false, false, false, false}, "no document");
    EXPECT_FALSE(window->wndDraw->isEnabled());
    // The casts give the list a single element type; without them the compiler could not deduce
    // one from different widget classes.
    for (QWidget* control : {static_cast<QWidget*>(window->tbTX), static_cast<QWidget*>(window->tbSH),
                             static_cast<QWidget*>(window->tbIM), static_cast<QWidget*>(window->cmdTXSelMS)})
        EXPECT_FALSE(control->isEnabled());
    ExpectPanesOpen(0, "no document");
    EXPECT_TRUE(window->wndTab->isEnabled());
    // The frames stay open without a document, so the closed controls checked above were disabled
    // themselves and not through their parent.
    for (QFrame* pane : window->m_frPanes)
        EXPECT_TRUE(pane->isEnabled());
}

TEST_F(FMainCommandState, ACanvasInteractionClosesTheCommandsButNotThePanesControls)
{
    AttachAll();
    // With a text selected the text controls would normally be open, which lets the loop tell a
    // closed frame from a closed control.
    Select(Only(2, potText));
    // These are the modes in which a press or drag is in progress; idle is restored after the
    // loop.
    for (const std::int32_t lMode : {mmPressed, mmDragging, mmPlacing, mmSizing, mmRubberBand}) {
        window->m_lMouseMode = lMode;
        window->UpdateControls();
        for (QAction* item : window->IDM_FILE->actions()) {
            if (!item->isSeparator()) {
                EXPECT_FALSE(item->isEnabled()) << lMode << " " << item->text().toStdString();
            }
        }
        for (QAction* item : {window->IDM_EDIT_ZOOMIN, window->IDM_EDIT_ZOOMOUT, window->IDM_EDIT_AUTOZOOM,
                              window->IDM_EDIT_CHGPAPER, window->IDM_GRID_SHOW, window->IDM_GRID_FIT,
                              window->IDM_GRID_SETTING})
            EXPECT_FALSE(item->isEnabled()) << lMode << " " << item->text().toStdString();
        ExpectEdit({false, false, false, false, false}, "busy");
        EXPECT_FALSE(window->wndTab->isEnabled());
        // In Qt a child of a disabled parent cannot be used, so closing the frame blocks its
        // controls without changing their own state, and they return as they were once the frame
        // reopens.
        for (QFrame* pane : window->m_frPanes)
            EXPECT_FALSE(pane->isEnabled());
        // The frames block them; the controls themselves keep following the selection.
        EXPECT_TRUE(window->txtTXInput->isEnabledTo(window->frText));
    }
    window->m_lMouseMode = mmIdle;
    // Changing the mode by itself opens nothing; the update has to run again.
    window->UpdateControls();
    EXPECT_TRUE(window->IDM_FILE_SAVE->isEnabled());
    EXPECT_TRUE(window->wndTab->isEnabled());
}

TEST_F(FMainCommandState, TheSelectionDecidesTheEditCommandsAndThePaneControls)
{
    AttachAll();
    const auto barcode = Objects(0).front();
    const auto code = Objects(1).front();
    // A selection of several objects is one collection object. It can be deleted as a whole, but
    // opens no pane and offers neither cut nor copy.
    auto multi = std::make_shared<CPlaxObjectCollection>();
    multi->Append(Only(2, potText));
    multi->Append(Only(3, potRect));

    struct Case {
        const char* name;
        std::shared_ptr<CPlaxObject> obj;
        bool bVisible;
        EditState edit;
        unsigned opens;
    };
    // Barcodes and QR codes can be deleted but not cut or copied, even when visible. Hiding one
    // keeps its input and generate button open, so it can be generated again, and closes the
    // controls that act on the shown symbol.
    const Case cases[] = {
        {"nothing", nullptr, true, {false, false, false, false, false}, 0},
        {"text", Only(2, potText), true, {false, true, true, false, true}, oText},
        {"rectangle", Only(3, potRect), true, {false, true, true, false, true}, oShape},
        {"picture", Only(3, potImage), true, {false, true, true, false, true}, oImage},
        {"barcode", barcode, true, {false, false, false, false, true}, oBarcode | oBarcodeShown},
        {"hidden barcode", barcode, false, {false, false, false, false, true}, oBarcode},
        {"QR code", code, true, {false, false, false, false, true}, oQR | oQRShown},
        {"hidden QR code", code, false, {false, false, false, false, true}, oQR},
        {"several", multi, true, {false, false, false, false, true}, 0},
    };
    for (const Case& c : cases) {
        window->ClearSelection(false);
        if (c.obj) {
            // Visibility is set before the object is selected, so the selection already meets it
            // in the state under test.
            c.obj->SetVisible(c.bVisible);
            Select(c.obj);
        }
        // The edit commands follow the focused field, so the canvas must have the focus for the
        // selected object to decide them.
        Focus(window->wndDraw);
        window->optBCHeight[1]->setChecked(true);
        // With the automatic check digit on, txtBCCheck would be closed and the barcode group
        // would not match its mask.
        window->chkBCAutoCalc->setChecked(false);
        // The pane's own handlers may have recorded these changes.
        window->m_undoInfo.SetUndoOp(uotNone, nullptr);
        // Runs last, so that undo reflects the cleared record and not a change noted while the
        // boxes were being set.
        window->UpdateControls();
        ExpectEdit(c.edit, c.name);
        ExpectPanesOpen(c.opens, c.name);
        EXPECT_TRUE(window->tbTX->isEnabled()) << c.name;
        EXPECT_TRUE(window->cmdTXSelMS->isEnabled()) << c.name;
    }
}

TEST_F(FMainCommandState, UndoAndPasteFromTheCanvasFollowTheRecordAndTheClipboard)
{
    AttachAll();
    const auto rect = Only(3, potRect);
    Select(rect);
    Focus(window->wndDraw);
    // A record for the selected object is what opens undo while the canvas has the focus.
    window->m_undoInfo.SetUndoOp(uotMove, rect);
    auto* mime = new QMimeData;
    // The content is only the word "record", so the command opens on the presence of the format
    // and not on readable object data.
    mime->setData(g_ClipFormat, QByteArray("record"));
    // The clipboard takes ownership of the mime object, so the test must not delete it.
    QGuiApplication::clipboard()->setMimeData(mime);
    window->UpdateControls();
    ExpectEdit({true, true, true, true, true}, "record and object on the clipboard");

    // setText replaces everything on the clipboard, so the object format is gone; plain text alone
    // does not open paste for the canvas.
    QGuiApplication::clipboard()->setText(QStringLiteral("text only"));
    window->UpdateControls();
    EXPECT_FALSE(window->IDM_EDIT_PASTE->isEnabled());
}

TEST_F(FMainCommandState, TheBarcodeBoxesFollowTheAutoCheckAndHeightChoices)
{
    AttachAll();
    const auto barcode = Objects(0).front();
    barcode->SetVisible(true);
    Select(barcode);
    // No UpdateControls call is needed before this check, because selecting an object already
    // refreshes the panes. The caption offers an update for a visible barcode and generation for a
    // hidden one.
    EXPECT_EQ(window->cmdBCGen->text(), QStringLiteral("バーコード更新"));

    window->chkBCAutoCalc->setChecked(true);
    window->optBCHeight[0]->setChecked(true);
    window->UpdateControls();
    EXPECT_FALSE(window->txtBCCheck->isEnabled());
    // A closed check digit box also takes the button face colour, so it looks unavailable; the
    // window background returns when it opens.
    EXPECT_EQ(window->txtBCCheck->palette().color(QPalette::Base), WindowColor(vbButtonFace));
    EXPECT_FALSE(window->txtBCHeight->isEnabled());

    window->chkBCAutoCalc->setChecked(false);
    window->optBCHeight[1]->setChecked(true);
    window->UpdateControls();
    // Opening takes both conditions: the automatic check digit off for this box, the second height
    // choice for the height box.
    EXPECT_TRUE(window->txtBCCheck->isEnabled());
    EXPECT_EQ(window->txtBCCheck->palette().color(QPalette::Base), WindowColor(vbWindowBackground));
    EXPECT_TRUE(window->txtBCHeight->isEnabled());

    barcode->SetVisible(false);
    // SetVisible changes only the object, so the controls need an explicit update.
    window->UpdateControls();
    EXPECT_EQ(window->cmdBCGen->text(), QStringLiteral("バーコード生成"));
    // The second height choice is still checked, yet the box closes: it needs a visible barcode
    // too.
    EXPECT_FALSE(window->txtBCHeight->isEnabled());

    // Another selection leaves the caption as it was.
    Select(Only(2, potText));
    EXPECT_EQ(window->cmdBCGen->text(), QStringLiteral("バーコード生成"));

    const auto code = Objects(1).front();
    code->SetVisible(true);
    Select(code);
    // The QR button follows the same rule as the barcode button, from the visibility of its own
    // object.
    EXPECT_EQ(window->cmdQRGen->text(), QStringLiteral("QRコード更新"));
    code->SetVisible(false);
    window->UpdateControls();
    EXPECT_EQ(window->cmdQRGen->text(), QStringLiteral("QRコード生成"));
}

TEST_F(FMainCommandState, ColourButtonsLoseTheirColourWithTheirKind)
{
    AttachAll();
    Select(Only(2, potText));
    // The colour is set by hand so that it differs from the button face; otherwise the reset after
    // the next selection could not be seen.
    window->SetButtonFace(*window->cmdTXColor, 0x0000FF);
    Select(Only(3, potRect));
    EXPECT_EQ(window->cmdTXColor->palette().color(QPalette::Button), WindowColor(vbButtonFace));
    window->SetButtonFace(*window->cmdSHLineColor, 0x0000FF);
    Select(Only(2, potText));
    EXPECT_EQ(window->cmdSHLineColor->palette().color(QPalette::Button), WindowColor(vbButtonFace));
}

TEST_F(FMainCommandState, ZoomCommandsCompareTheCurrentMagnification)
{
    AttachAll();
    struct Case {
        bool bAuto;
        double dZoom;
        bool bIn, bOut;
    };
    // Zooming in is closed from 4.0 upwards and zooming out from 0.1 downwards, in auto zoom as
    // well. A fit of 5.0 or 0.05, outside the steps, can therefore only move back towards them.
    const Case cases[] = {
        {true, 5.0, false, true}, {true, 4.0, false, true}, {false, 0.1, true, false},
        {false, 1.0, true, true}, {true, 0.05, true, false},
    };
    for (const Case& c : cases) {
        window->m_bAutoZoom = c.bAuto;
        window->m_dZoom = c.dZoom;
        window->UpdateControls();
        EXPECT_EQ(window->IDM_EDIT_ZOOMIN->isEnabled(), c.bIn) << c.dZoom;
        EXPECT_EQ(window->IDM_EDIT_ZOOMOUT->isEnabled(), c.bOut) << c.dZoom;
        EXPECT_EQ(Button("ZoomIn")->isEnabled(), c.bIn) << c.dZoom;
        EXPECT_EQ(Button("ZoomOut")->isEnabled(), c.bOut) << c.dZoom;
        // The check mark follows the mode alone, whatever the magnification is.
        EXPECT_EQ(window->IDM_EDIT_AUTOZOOM->isChecked(), c.bAuto) << c.dZoom;
        EXPECT_EQ(Button("AutoZoom")->isChecked(), c.bAuto) << c.dZoom;
    }
}

TEST_F(FMainCommandState, AFocusedFieldDecidesTheEditCommands)
{
    AttachAll();
    const auto barcode = std::static_pointer_cast<CPlaxBarcodeObject>(Objects(0).front());
    barcode->SetVisible(true);
    // The free height is needed later: the height box has to be open before it can take the focus.
    barcode->SetFreeHeightFlg(true);
    Select(barcode);
    // Plain text is enough to open paste in a text field, unlike on the canvas.
    QGuiApplication::clipboard()->setText(QStringLiteral("12"));

    // An empty edit buffer: the record of the box's own text undoes.
    window->txtBCMaker->setText(QStringLiteral("4901"));
    Focus(window->txtBCMaker);
    // setText cleared the field's own undo history, so only this record can open undo.
    window->m_undoInfo.SetTextUndoOp(uotJanMaker, QString(), barcode);
    // Position 4 is behind the last digit of "4901": nothing follows the caret and nothing is
    // selected, so there is nothing to delete, cut or copy.
    window->txtBCMaker->setCursorPosition(4);
    window->UpdateEditCommands();
    ExpectEdit({true, false, false, true, false}, "caret at the end");

    window->txtBCMaker->setCursorPosition(3);
    window->UpdateEditCommands();
    ExpectEdit({true, false, false, true, true}, "caret before the last digit");

    // A selection opens cut and copy, and delete acts on it wherever the caret is.
    window->txtBCMaker->setSelection(0, 2);
    window->UpdateEditCommands();
    ExpectEdit({true, true, true, true, true}, "two digits chosen");

    // The height box has no record of its own.
    window->optBCHeight[1]->setChecked(true);
    // Opens the height box for the second choice; a disabled widget cannot receive the focus.
    window->UpdateControls();
    window->txtBCHeight->setText(QStringLiteral("20"));
    Focus(window->txtBCHeight);
    // The record belongs to the maker box, so undo stays closed here although a record exists.
    window->m_undoInfo.SetTextUndoOp(uotJanMaker, QString(), barcode);
    window->txtBCHeight->setCursorPosition(0);
    window->UpdateEditCommands();
    ExpectEdit({false, false, false, true, true}, "height box");

    // A field's own state stays through a general update.
    window->UpdateControls();
    ExpectEdit({false, false, false, true, true}, "height box after UpdateControls");

    // A drop-down list offers undo of the record at most.
    Select(Only(2, potText));
    Focus(window->cbxTXFontName);
    // The selected text could be cut or copied from the canvas, but with the list focused just
    // undo is offered.
    window->m_undoInfo.SetUndoOp(uotBold, Only(2, potText));
    window->UpdateEditCommands();
    ExpectEdit({true, false, false, false, false}, "font list");

    // An editable combo takes undo from the record and the rest from its edit field.
    window->cbxTXFontSize->setEditText(QStringLiteral("12"));
    Focus(window->cbxTXFontSize);
    // Choosing the "1" of "12" opens cut, copy and delete; undo still comes from the uotBold
    // record set above.
    window->cbxTXFontSize->lineEdit()->setSelection(0, 1);
    window->UpdateEditCommands();
    ExpectEdit({true, true, true, true, true}, "font size");

    // The check box of the check digit undoes only its own change.
    Select(barcode);
    Focus(window->chkBCAutoCalc);
    // A selected barcode could be deleted from the canvas, but the focused check box closes delete
    // as well.
    window->UpdateControls();
    ExpectEdit({false, false, false, false, false}, "auto check without its record");
    // With a record of its own kind, undo is the one command that opens.
    window->m_undoInfo.SetUndoOp(uotAutoCalc, barcode);
    window->UpdateControls();
    ExpectEdit({true, false, false, false, false}, "auto check with its record");
}

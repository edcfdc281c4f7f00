/*
 * Runs the main window from loading to closing. Form_Load fills the settings and controls, Disp
 * chooses and loads the first document, and Form_QueryUnload settles unsaved changes before the
 * window goes. A document enters through SetDocument, which first calls CloseDocument so that the
 * selection, remembered objects and undo record of the old one are dropped. Switching tabs, by the
 * user or through SelectLayerTab, leads to wndTab_Click, which shows the matching pane and selects
 * an object on that tab's layer. The grid settings live in m_envStg and reach a document only
 * through ApplyGridSettings.
 */
#include "platform/CPrintInfo.h"
#include "dialogs/FQuerySaveChange.h"
#include "dialogs/FStartup.h"
#include "dialogs/SaveMethod.h"
#include "docmodel/CPlaxDocument.h"
#include "docmodel/DocumentOpening.h"
#include "docmodel/CPlaxLayer.h"
#include "docmodel/FileHeader.h"
#include "docmodel/FontCheck.h"
#include "docmodel/FontTable.h"
#include "docmodel/MMain.h"
#include "docmodel/MRUDir.h"
#include "docmodel/ProcessState.h"
#include "docmodel/ShowMsg.h"
#include "editor/CanvasWidget.h"
#include "editor/FMain.h"
#include "editor/HandlerGuard.h"
#include "objects/CPlaxImageObject.h"
#include "platform/MessageBox.h"
#include "platform/SettingsStore.h"
#include "platform/SysColor.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabBar>
#include <QToolBar>
#include <algorithm>
#include <functional>

namespace {

// The tab strip keeps this width in pixels, so any extra window width goes to the drawing area.
constexpr int kTabStripWidth = 280;
// Both minimums include the window frame; Form_Resize takes the frame off before it calls
// resize().
constexpr int kMinWindowWidth = 480;
constexpr int kMinWindowHeight = 360;
// 180 twips at 15 twips a pixel.
constexpr int kAddToolbarSlack = 12;

// A stored grid value: unreadable text counts as 0, then the value is brought within limits.
std::int32_t ReadGridValue(const char* key, const char* strDefault, std::int32_t lMin, std::int32_t lMax)
{
    bool ok = false;
    std::int32_t l = GetSetting(QStringLiteral("Grid"), QString::fromLatin1(key), QString::fromLatin1(strDefault))
                         .trimmed()
                         .toInt(&ok);
    if (!ok)
        l = 0;
    // Unreadable text for "GridSize" has become 0 here and ends as 100, the lower limit, not as
    // the default 1000. A stored 25000 ends as 10000.
    return std::clamp(l, lMin, lMax);
}

bool ReadGridFlag(const char* key)
{
    // Only the exact text "1" means on. The text isn't trimmed or converted, so " 1" and "true"
    // both count as off.
    return GetSetting(QStringLiteral("Grid"), QString::fromLatin1(key), QStringLiteral("0")) == QStringLiteral("1");
}

// The load handler goes on past a step that fails.
void SkippingErrors(const std::function<void()>& step)
{
    // A step cut short keeps what it had done up to the exception. Exceptions not derived from
    // std::exception still reach the caller.
    try {
        step();
    } catch (const std::exception&) {
    }
}

void Uncheck(const std::array<QRadioButton*, 2>& options)
{
    for (QRadioButton* option : options) {
        // Qt refuses to uncheck the checked button of an auto-exclusive group, so exclusivity is
        // lifted for the moment of clearing. Without this, one option would stay marked in an
        // empty pane.
        option->setAutoExclusive(false);
        option->setChecked(false);
        option->setAutoExclusive(true);
    }
}

} // namespace

void FMain::ConnectFrame()
{
    connect(wndTab, &QTabBar::currentChanged, this, [this] { RunGuarded([this] { wndTab_Click(); }); });
}

void FMain::Form_Load()
{
    m_dZoomTable = {0.1, 0.25, 0.33, 0.5, 0.75, 1.0, 1.5, 2.0, 3.0, 4.0};
    IDM_FILE_SAVETMPL->setVisible(false);
    // The controls are brought to their empty state before the steps below fill them. This call is
    // not wrapped, so an exception here ends the load.
    CloseDocument();
    SkippingErrors([this] {
        // These values only go into m_envStg; Disp passes them to the document once there is one.
        m_envStg.ShowGrid = ReadGridFlag("ShowGrid");
        m_envStg.FitToGrid = ReadGridFlag("FitToGrid");
        m_envStg.GridSize = ReadGridValue("GridSize", "1000", 100, 10000);
        m_envStg.KeyMoveAmount = ReadGridValue("KeyMove", "100", 100, 1000);
        m_envStg.MouseMoveAmount = ReadGridValue("MouseMove", "500", 100, 1000);
    });
    SkippingErrors([this] {
        IDM_GRID_SHOW->setChecked(m_envStg.ShowGrid);
        IDM_GRID_FIT->setChecked(m_envStg.FitToGrid);
    });
    SkippingErrors([this] {
        // The order has to agree with the Tag values of the layer tabs, because ShowCurrentPane
        // compares a tab's Tag with the index in this array.
        m_frPanes = {frText, frShape, frImg, frBarCode, frQRCode};
        ShowCurrentPane();
    });
    SkippingErrors([this] {
        cbxTXFontName->clear();
        for (const FontEntry& entry : g_Fonts)
            cbxTXFontName->addItem(entry.FontName);
        // Adding to an empty list picks its first face; the empty panes show none.
        cbxTXFontName->setCurrentIndex(-1);
    });
    SkippingErrors([this] {
        // Four characters leave room for the longest angle, "-180".
        cbxTXFontSize->lineEdit()->setMaxLength(3);
        cbxTXRot->lineEdit()->setMaxLength(4);
        cbxIMRot->lineEdit()->setMaxLength(4);
    });
    SkippingErrors([this] { Form_Resize(); });
    SkippingErrors([this] { UpdateControls(); });
}

void FMain::Disp(const QString& strFilename)
{
    CPrintInfo& pi = PrintInfo();
    pi.SetPrinterName(m_printerDriver.DefaultPrinterName());
    pi.SetPrintQuality(m_printerDriver.DefaultPrintQuality());
    pi.SetCopies(1);
    // The flag is compared as a number, so "1" and "1.0" both switch it on, while unreadable text
    // converts to 0 and leaves it off.
    pi.SetAdjustFlg(GetSetting(QStringLiteral("Print"), QStringLiteral("AdjustFlg"), QStringLiteral("0")).toDouble() == 1.0);
    pi.SetAdjustH(GetSetting(QStringLiteral("Print"), QStringLiteral("AdjustH"), QStringLiteral("0")).toInt());
    pi.SetAdjustV(GetSetting(QStringLiteral("Print"), QStringLiteral("AdjustV"), QStringLiteral("0")).toInt());

    std::int32_t lChoice = scNone;
    QString strPath = strFilename;
    if (!strFilename.isEmpty()) {
        const std::int32_t t = GetDocFileType(strFilename);
        const QString strQuoted = QStringLiteral("\"") + strFilename + QStringLiteral("\"");
        if (t == dftTemplate) {
            ShowMessageBox(strQuoted + QStringLiteral("はテンプレートファイルです。テンプレートファイルを直接開くことはできません。"),
                           MsgBoxTitle(), MB_ICONHAND);
            lChoice = scEmpty;
        } else if (t == dftForeign) {
            ShowMessageBox(strQuoted + QStringLiteral("は、") + MsgBoxTitle() + QStringLiteral("のファイルではありません。"),
                           MsgBoxTitle(), MB_ICONHAND);
            lChoice = scEmpty;
        } else {
            // The file type is used directly as a start choice, so the remaining dft values must
            // agree with the sc values tested below.
            lChoice = t;
        }
    } else {
        // strPath goes in empty, and the code below loads from whatever it holds after the dialog.
        lChoice = FStartup::Disp(strPath);
    }

    // The window is shown and pending events handled first, so that it can paint before loading
    // occupies the thread.
    show();
    QApplication::processEvents();

    if (lChoice == scFromTemplate || lChoice == scOpen) {
        m_bLoading = true;
        auto doc = std::make_shared<CPlaxDocument>();
        bool bOk = false;
        if (lChoice == scFromTemplate) {
            bOk = doc->CreateFromTemplate(strPath);
            if (!bOk)
                ShowMsg(doc->ErrMsg(), MB_ICONHAND);
        } else {
            bOk = OpenDocumentTelling(*doc, strPath);
            if (bOk)
                SaveMRUDir(QStringLiteral("Document"), strPath);
        }
        // SetDocument is reached only after a successful load, so a failure leaves m_doc as it
        // was.
        if (bOk)
            SetDocument(doc);
    } else if (lChoice == scEmpty) {
        CloseDocument();
    }

    if (m_doc) {
        // The order matters. Changing the tab can make wndTab_Click select an object, so the
        // selection is cleared afterwards, and the dirty mark is reset last so that none of this
        // setup counts as an edit.
        ApplyGridSettings(*m_doc);
        m_lMouseMode = mmIdle;
        SelectLayerTab(2);
        ClearSelection(false);
        m_doc->SetDirty(false);
    }
    m_bLoading = false;
    m_bResizing = false;
    wndDraw_Resize();
    wndDraw->update();
    UpdateControls();
}

void FMain::SetDocument(const std::shared_ptr<CPlaxDocument>& doc)
{
    // Closing comes first even when doc is null, which makes SetDocument(nullptr) the same as
    // closing, with one more control update.
    CloseDocument();
    m_doc = doc;
    UpdateControls();
    if (!doc)
        return;
    doc->SetObjActivateHandler(
        [this](const std::shared_ptr<CPlaxObject>& obj, bool bFromUndo) { m_doc_ObjActivate(obj, bFromUndo); });
    setWindowTitle(QString::fromUtf8(kCaption) + QStringLiteral("- ") + doc->GetDispFilename());
    lblPaperName->setText(doc->PaperName());
    PrintInfo().SetPaperSize(doc->PaperWidth(), doc->PaperHeight());

    if (const auto layer = doc->GetLayer(3)) {
        // Each list row carries the picture's object id, which lbxIMName_Click later uses to find
        // the object again.
        for (auto obj = layer->PlaxGetFirstObject(potImage); obj; obj = layer->PlaxGetNextObject(obj.get(), potImage)) {
            if (auto* image = dynamic_cast<CPlaxImageObject*>(obj.get()))
                AddImageListItem(image->ImgName(), image->ObjectId());
        }
    }

    // The font box was filled from g_Fonts at load time and serves here as the list of faces to
    // check the document against.
    QStringList fontList;
    for (int i = 0; i < cbxTXFontName->count(); ++i)
        fontList.append(cbxTXFontName->itemText(i));
    CheckDocumentFonts(*doc, fontList);

    IDM_EDIT_AUTOZOOM_Click();
}

void FMain::CloseDocument()
{
    // The selection is cleared while m_doc is still set. The function also works with no document
    // open, as Form_Load needs.
    ClearSelection(false);
    // The handler captures this window. The document is shared and may outlive the reset below, so
    // it must stop calling back before it is let go.
    if (m_doc)
        m_doc->SetObjActivateHandler(nullptr);
    m_doc.reset();
    setWindowTitle(QString::fromUtf8(kCaption));
    lblPaperName->clear();
    ResetPaneControls();
    // These are shared pointers; left in place they would keep objects of the closed document
    // alive and offer them again in wndTab_Click.
    m_objLastSel.fill(nullptr);
    EraseRubberBand();
    m_undoInfo.SetUndoOp(uotNone, nullptr);
    UpdateControls();
    // Laying out the container as well hides the scroll bars a fixed zoom left showing.
    wndDrawBack_Resize();
    wndDraw->update();
    update();
}

void FMain::SetDirty(bool bDirty, bool bSetFocus)
{
    if (!m_doc)
        return;
    m_doc->SetDirty(bDirty);
    // Callers changing something from a pane control pass false, so the focus stays there instead
    // of jumping to the canvas.
    if (bSetFocus)
        wndDraw->setFocus();
    UpdateControls();
}

void FMain::SetStatusText(const QString& strText)
{
    wndStatusPanel1->setText(strText);
}

void FMain::SelectLayerTab(std::int32_t lTab)
{
    // The search goes by TabNumber, not by position, and an unknown number changes nothing. If the
    // tab is already current, Qt sends no change signal and wndTab_Click does not run.
    for (int i = 0; i < wndTab->count(); ++i) {
        if (LayerTabAt(i)->TabNumber != lTab)
            continue;
        // The tab bar's own change signal runs the click handler.
        wndTab->setCurrentIndex(i);
        return;
    }
}

void FMain::ApplyGridSettings(CPlaxDocument& doc) const
{
    doc.SetShowGrid(m_envStg.ShowGrid);
    doc.SetFitToGrid(m_envStg.FitToGrid);
    doc.SetGridSize(m_envStg.GridSize);
    doc.SetKeyMoveAmount(m_envStg.KeyMoveAmount);
    doc.SetMouseMoveAmount(m_envStg.MouseMoveAmount);
}

void FMain::ResetPaneControls()
{
    for (PaneKind kind : {pkText, pkShape, pkImage, pkBarcode, pkQRCode})
        EmptyPane(kind);
}

void FMain::EmptyPane(PaneKind kind)
{
    // Face and Tag are reset together, so the button shows no colour and holds no value.
    auto emptyColorButton = [](QPushButton* button) {
        SetButtonFace(*button, vbButtonFace);
        button->setProperty("Tag", QString());
    };
    switch (kind) {
    case pkText:
        txtTXInput->clear();
        Uncheck(optTXDir);
        cbxTXFontName->setCurrentIndex(-1);
        // Clearing the edit text does not touch the combo's current index.
        for (QComboBox* combo : {cbxTXFontSize, cbxTXRot})
            combo->setEditText(QString());
        for (QCheckBox* check : {chkTXBold, chkTXItalic, chkTXUnderline})
            check->setChecked(false);
        emptyColorButton(cmdTXColor);
        break;
    case pkShape:
        emptyColorButton(cmdSHLineColor);
        cmdSHLineType->setIcon(QIcon());
        cmdSHLineType->setProperty("Tag", QString());
        break;
    case pkImage:
        lbxIMName->clear();
        cbxIMRot->setEditText(QString());
        chkIMTransparent->setChecked(false);
        break;
    case pkBarcode:
        for (QLineEdit* box : {txtBCMaker, txtBCGoods, txtBCCheck, txtBCHeight})
            box->clear();
        Uncheck(optBCHeight);
        for (QComboBox* list : {cbxBCMag, cbxBCRot})
            list->setCurrentIndex(-1);
        chkBCAutoCalc->setChecked(false);
        lblBCAlert->hide();
        break;
    case pkQRCode:
        txtQRInput->clear();
        cbxQRRot->setCurrentIndex(-1);
        break;
    default:
        break;
    }
}

void FMain::SetButtonFace(QPushButton& button, std::uint32_t lColor)
{
    QPalette palette = button.palette();
    palette.setColor(QPalette::Button, WindowColor(lColor));
    button.setPalette(palette);
}

void FMain::Form_Resize()
{
    if (isMinimized())
        return;
    // With a frame 16 pixels wide in total, the minimum of 480 becomes a resize() to 464. Each
    // correction returns at once, because the layout below would use sizes about to change.
    const int frameWidth = frameGeometry().width() - width();
    const int frameHeight = frameGeometry().height() - height();
    if (frameGeometry().width() < kMinWindowWidth) {
        resize(kMinWindowWidth - frameWidth, height());
        return;
    }
    if (frameGeometry().height() < kMinWindowHeight) {
        resize(width(), kMinWindowHeight - frameHeight);
        return;
    }

    // With a client area 1000 wide, the strip starts at 720 and the drawing area is 716 wide,
    // leaving a gap of 4.
    const int tabLeft = wndClient->width() - kTabStripWidth;
    const int tabHeight = wndClient->height();
    wndTabStrip->setGeometry(tabLeft, 0, kTabStripWidth, tabHeight);
    const int barHeight = wndTab->sizeHint().height();
    wndTab->setGeometry(0, 0, kTabStripWidth, barHeight);
    wndTabClient->setGeometry(0, barHeight, kTabStripWidth, std::max(0, tabHeight - barHeight));

    wndDrawBack->setGeometry(0, 0, std::max(0, tabLeft - 4), std::max(0, tabHeight - 4));

    for (QFrame* pane : m_frPanes)
        if (pane)
            pane->setGeometry(0, 0, wndTabClient->width(), wndTabClient->height());

    // The left margin of frTXAdd is repeated on the right and all three boxes take the result. In
    // a pane 280 wide, a margin of 8 gives boxes of 264 and toolbars of 252.
    const int addWidth = std::max(0, frText->width() - 2 * frTXAdd->x());
    const int addToolbarWidth = std::max(0, addWidth - kAddToolbarSlack);
    for (QFrame* box : {frTXAdd, frSHAdd, frIMAdd})
        box->resize(addWidth, box->height());
    for (QToolBar* bar : {tbTX, tbSH, tbIM})
        bar->resize(addToolbarWidth, bar->height());

    const QList<QAction*> buttons = tbMain->actions();
    const QWidget* lastButton = buttons.isEmpty() ? nullptr : tbMain->widgetForAction(buttons.last());
    // QRect::right() is the last pixel inside the button, hence the 1.
    const int buttonsRight = lastButton ? lastButton->geometry().right() + 1 : 0;
    // The strip's left edge is converted to toolbar coordinates so that the paper name lines up
    // with the strip, unless the buttons reach further; then it starts after them.
    const int tabLeftInToolbar = tabLeft + wndClient->mapTo(this, QPoint(0, 0)).x() - tbMain->x();
    pctPaperName->move(std::max(tabLeftInToolbar, buttonsRight), 0);
    pctPaperName->resize(std::max(0, tbMain->width() - pctPaperName->x()), tbMain->height());
    lblPaperName->resize(pctPaperName->width(), pctPaperName->height());

    UpdateControls();
}

void FMain::ShowCurrentPane()
{
    const LayerTab* tab = LayerTabAt(wndTab->currentIndex());
    // With no current tab, every pane is hidden.
    for (int i = 0; i < int(m_frPanes.size()); ++i)
        if (m_frPanes[size_t(i)])
            m_frPanes[size_t(i)]->setVisible(tab && tab->Tag == i);
}

void FMain::wndTab_Click()
{
    ShowCurrentPane();
    const LayerTab* tab = LayerTabAt(wndTab->currentIndex());
    // The pane has already been switched at this point; only the selection is left alone while a
    // pane update is running.
    if (m_bUpdatingPane || !tab)
        return;
    if (m_doc) {
        // Selecting an object through a tab change must not count as an edit, so the dirty state
        // is put back afterwards.
        const bool bDirty = m_doc->Dirty();
        std::shared_ptr<CPlaxObject> obj = m_objLastSel[size_t(tab->TabNumber)];
        // An object deleted since it was last selected is not offered again.
        const auto layer = m_doc->GetLayer(tab->Layer);
        if (obj && !(layer && layer->PlaxSelectObject(obj.get())))
            obj = nullptr;
        if (!obj)
            obj = m_doc->PlaxGetFirstObjectOfLayer(tab->Layer, tab->TypeFilter);
        if (obj) {
            // An object that is already selected is not selected a second time.
            if (!IsSameObj(obj.get(), m_objSelected.get()))
                m_doc->PlaxSelectObject(obj, false);
        } else {
            ClearSelection(false);
        }
        m_doc->SetDirty(bDirty);
    }
    UpdateControls();
    wndDraw->update();
}

void FMain::Form_QueryUnload(bool& Cancel, std::int32_t UnloadMode)
{
    // For other modes Cancel stays as it came in, and no question is asked.
    if (UnloadMode != 0 && UnloadMode != 2)
        return;
    if (!m_doc)
        return;
    // The selection and any unfinished placing or sizing are ended before Dirty() is read, so the
    // test sees the document after that work.
    ClearSelection(true);
    if (m_lMouseMode == mmPlacing || m_lMouseMode == mmSizing) {
        ReleaseCanvasMouse();
        SetMousePointer(vbDefault);
        SetStatusText(QString());
        m_lMouseMode = mmIdle;
    }
    UpdateControls();
    wndDraw->update();
    if (!m_doc->Dirty())
        return;
    if (isMinimized())
        showNormal();
    const std::int32_t method = FQuerySaveChange::Disp(*m_doc, this);
    if (method == smCancel) {
        Cancel = true;
        return;
    }
    // A save that fails or is given up keeps the window open, so the changes are not lost. Any
    // answer other than cancel and the two save choices lets it close unsaved.
    if ((method == smOverwrite || method == smSaveAs) && !SaveCurrentDocument(method == smOverwrite, QString())) {
        UpdateControls();
        Cancel = true;
    }
}

void FMain::Form_Unload()
{
    ReleaseSharedState();
}

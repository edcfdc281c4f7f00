/*
 * Builds the editor's main window in code and handles its teardown. The constructor makes the
 * menus, toolbar, status bar, canvas and tabbed panes, then runs the Connect methods, and calls
 * Form_Load last. Two tables drive the layout: kLayerTabs supplies the tabs and the answers of
 * LayerTabAt, and kButtons supplies the toolbar, whose keys become the object names TbMainButton
 * searches. Closing passes through closeEvent, where Form_QueryUnload may refuse before
 * Form_Unload runs.
 */
#include "editor/FMain.h"
#include "platform/CPrintInfo.h"
#include "docmodel/CPlaxDocument.h"
#include "docmodel/CPlaxObject.h"
#include "editor/CanvasWidget.h"
#include "editor/PaneBoxEvents.h"
#include "editor/ResizeWidget.h"
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QMenuBar>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabBar>
#include <QToolBar>

namespace {

// The five layer tabs in the order they stand.
constexpr std::array<LayerTab, 5> kLayerTabs{{
    {"文字", "TextLayer", 0, 2, 2, potText},
    {"線・図形", "ShapeLayer", 1, 3, 3, potLine},
    {"画像", "ImageLayer", 2, 4, 3, potImage},
    {"バーコード", "BarCodeLayer", 3, 0, 0, potBarcode},
    {"QRコード", "2DCodeLayer", 4, 1, 1, pot2DCode},
}};

} // namespace

// The driver is kept by reference, so it must outlive the window.
FMain::FMain(const PrinterDriver& printerDriver, QWidget* parent)
    : QMainWindow(parent), m_printerDriver(printerDriver)
{
    setWindowTitle(QString::fromUtf8(kCaption));
    BuildMenus();
    BuildToolbar();
    wndStatusBar = new QStatusBar(this);
    wndStatusPanel1 = new QLabel(wndStatusBar);
    wndStatusBar->addWidget(wndStatusPanel1, 1);
    setStatusBar(wndStatusBar);

    wndClient = new ResizeWidget([this] { Form_Resize(); }, this);
    setCentralWidget(wndClient);
    // Both builders parent their widgets to wndClient, so it has to exist by now.
    BuildCanvas();
    BuildTabStrip();

    // The control pointers start as nullptr and are filled by the Build methods, so connecting
    // comes after them.
    ConnectFrame();
    ConnectCanvasView();
    ConnectInteraction();
    ConnectSelection();
    ConnectActivation();
    ConnectCommandState();
    ConnectFile();
    ConnectEdit();
    ConnectUndo();
    ConnectTextPane();
    ConnectShapePane();
    ConnectImagePane();
    ConnectBarcodePane();
    ConnectQRPane();
    ConnectZOrder();

    resize(800, 600);
    Form_Load();
}

FMain::~FMain()
{
    // The controls are destroyed after this: the focus, signals and events they give up then
    // are no user's doing and must not reach the handlers of a window that is gone.
    wndDraw->Detach();
    const QList<QObject*> children = findChildren<QObject*>();
    // All children are silenced before the first PaneBoxEvents is deleted, so a deletion sets off
    // no signal from a sibling.
    for (QObject* child : children)
        child->blockSignals(true);
    // The cast gives nullptr for a child of another type, and deleting nullptr does nothing.
    for (QObject* child : children)
        delete dynamic_cast<PaneBoxEvents*>(child);
}

void FMain::BuildMenus()
{
    // The new action belongs to its menu. Left out, the shortcut is an empty key sequence, which
    // means none; the & in a caption marks the access key.
    auto item = [this](QMenu* menu, const char* caption, const QKeySequence& shortcut = {}) {
        QAction* action = menu->addAction(QString::fromUtf8(caption));
        action->setShortcut(shortcut);
        return action;
    };
    IDM_FILE = menuBar()->addMenu(QStringLiteral("ファイル(&F)"));
    IDM_FILE_NEW = item(IDM_FILE, "新規作成(&N)...", QKeySequence(Qt::CTRL | Qt::Key_N));
    IDM_FILE_OPEN = item(IDM_FILE, "開く(&O)...", QKeySequence(Qt::CTRL | Qt::Key_O));
    IDM_FILE_CLOSE = item(IDM_FILE, "閉じる(&C)");
    IDM_FILE_SEP1 = IDM_FILE->addSeparator();
    IDM_FILE_SAVE = item(IDM_FILE, "上書き保存(&S)", QKeySequence(Qt::CTRL | Qt::Key_S));
    IDM_FILE_SAVEAS = item(IDM_FILE, "名前を付けて保存(&A)...");
    IDM_FILE_SAVETMPL = item(IDM_FILE, "テンプレートとして保存(&T)...");
    IDM_FILE_SEP2 = IDM_FILE->addSeparator();
    IDM_FILE_EXPORTIMG = item(IDM_FILE, "画像として書き出す(&E)", QKeySequence(Qt::CTRL | Qt::Key_E));
    IDM_FILE_SEP3 = IDM_FILE->addSeparator();
    IDM_FILE_PRINT = item(IDM_FILE, "印刷(&P)...", QKeySequence(Qt::CTRL | Qt::Key_P));
    IDM_FILE_SEP4 = IDM_FILE->addSeparator();
    IDM_FILE_EXIT = item(IDM_FILE, "終了(&X)");

    IDM_EDIT = menuBar()->addMenu(QStringLiteral("編集(&E)"));
    IDM_EDIT_UNDO = item(IDM_EDIT, "元に戻す(&U)", QKeySequence(Qt::CTRL | Qt::Key_Z));
    IDM_EDIT_SEP1 = IDM_EDIT->addSeparator();
    IDM_EDIT_CUT = item(IDM_EDIT, "切り取り(&T)", QKeySequence(Qt::CTRL | Qt::Key_X));
    IDM_EDIT_COPY = item(IDM_EDIT, "コピー(&C)", QKeySequence(Qt::CTRL | Qt::Key_C));
    IDM_EDIT_PASTE = item(IDM_EDIT, "貼り付け(&P)", QKeySequence(Qt::CTRL | Qt::Key_V));
    IDM_EDIT_DEL = item(IDM_EDIT, "削除(&D)", QKeySequence(Qt::Key_Delete));
    IDM_EDIT_SEP2 = IDM_EDIT->addSeparator();
    IDM_EDIT_ZOOMIN = item(IDM_EDIT, "拡大(&I)");
    IDM_EDIT_ZOOMOUT = item(IDM_EDIT, "縮小(&O)");
    IDM_EDIT_AUTOZOOM = item(IDM_EDIT, "全体表示(&Z)");
    // A checkable action flips its own mark when triggered, before a handler connected to it runs.
    IDM_EDIT_AUTOZOOM->setCheckable(true);
    IDM_EDIT_SEP3 = IDM_EDIT->addSeparator();
    IDM_EDIT_CHGPAPER = item(IDM_EDIT, "用紙変更(&G)");

    IDM_GRID = menuBar()->addMenu(QStringLiteral("グリッド(&G)"));
    IDM_GRID_SHOW = item(IDM_GRID, "グリッド線を表示(&D)");
    IDM_GRID_SHOW->setCheckable(true);
    IDM_GRID_FIT = item(IDM_GRID, "グリッドに合わせる(&F)");
    IDM_GRID_FIT->setCheckable(true);
    IDM_GRID_SEP1 = IDM_GRID->addSeparator();
    IDM_GRID_SETTING = item(IDM_GRID, "グリッドの設定(&S)...");

    IDM_HELP = menuBar()->addMenu(QStringLiteral("ヘルプ(&H)"));
    IDM_HELP_ABOUT = item(IDM_HELP, "バージョン情報(&A)");
}

void FMain::BuildToolbar()
{
    // One row per toolbar position: 13 buttons and 5 separators make the 18. TbMainButton finds a
    // button by its Key, so the keys have to differ.
    struct Button {
        const char* Key;
        const char* ToolTip;
        const char* Icon;
    };
    // Empty keys are the separators. The pictures are named in the program's icon theme.
    static constexpr std::array<Button, 18> kButtons{{
        {"New", "新規作成", "document-new"},
        {"Open", "開く", "document-open"},
        {"Save", "保存", "document-save"},
        {"", "", ""},
        {"ExportImg", "画像として書き出す", "document-export"},
        {"", "", ""},
        {"Cut", "切り取り", "edit-cut"},
        {"Copy", "コピー", "edit-copy"},
        {"Paste", "貼り付け", "edit-paste"},
        {"Undo", "元に戻す", "edit-undo"},
        {"", "", ""},
        {"Print", "印刷", "document-print"},
        {"", "", ""},
        {"ZoomIn", "拡大", "zoom-in"},
        {"ZoomOut", "縮小", "zoom-out"},
        {"AutoZoom", "全体表示", "zoom-fit-best"},
        {"", "", ""},
        {"ChgPaper", "用紙変更", "document-page-setup"},
    }};
    tbMain = new QToolBar(this);
    tbMain->setObjectName(QStringLiteral("tbMain"));
    tbMain->setMovable(false);
    tbMain->setFloatable(false);
    // The main window's context menu lists this action for hiding the toolbar; making it invisible
    // takes the entry away.
    tbMain->toggleViewAction()->setVisible(false);
    // The theme's toolbar pictures are drawn for this size, so they are shown unscaled.
    tbMain->setIconSize(QSize(22, 22));
    for (const Button& button : kButtons) {
        if (*button.Key == '\0') {
            tbMain->addSeparator();
            continue;
        }
        QAction* action = tbMain->addAction(QIcon::fromTheme(QString::fromLatin1(button.Icon)),
                                            QString::fromUtf8(button.ToolTip));
        action->setObjectName(QString::fromLatin1(button.Key));
        action->setToolTip(QString::fromUtf8(button.ToolTip));
    }
    // This relies on kButtons holding the exact key; without it TbMainButton returns nullptr.
    TbMainButton(QStringLiteral("AutoZoom"))->setCheckable(true);
    addToolBar(Qt::TopToolBarArea, tbMain);

    // A plain child of the toolbar, not added with addWidget: it gets no action, so the 18
    // positions stay as they are and the toolbar does not lay it out.
    pctPaperName = new QWidget(tbMain);
    lblPaperName = new QLabel(pctPaperName);
    lblPaperName->setGeometry(4, 0, 400, 24);
    pctPaperName->resize(420, 24);
}

QAction* FMain::TbMainButton(const QString& strKey) const
{
    // A separator's object name is empty, so without the check an empty key would find the first
    // one.
    for (QAction* action : tbMain->actions())
        if (!action->isSeparator() && action->objectName() == strKey)
            return action;
    return nullptr;
}

void FMain::BuildTabStrip()
{
    wndTabStrip = new QWidget(wndClient);
    wndTab = new QTabBar(wndTabStrip);
    // All five tabs fit the strip's width side by side.
    wndTab->setExpanding(false);
    wndTab->setUsesScrollButtons(false);
    wndTab->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 4px 5px; }"));
    // Adding in table order keeps a tab's index equal to its index in kLayerTabs, which LayerTabAt
    // depends on.
    for (const LayerTab& tab : kLayerTabs)
        wndTab->addTab(QString::fromUtf8(tab.Caption));
    wndTabClient = new QWidget(wndTabStrip);

    auto pane = [this](const char* name) {
        auto* frame = new QFrame(wndTabClient);
        frame->setObjectName(QString::fromLatin1(name));
        frame->setFrameShape(QFrame::NoFrame);
        return frame;
    };
    frText = pane("frText");
    frShape = pane("frShape");
    frImg = pane("frImg");
    frBarCode = pane("frBarCode");
    frQRCode = pane("frQRCode");
    BuildTextPane();
    BuildShapePane();
    BuildImagePane();
    BuildBarcodePane();
    BuildQRPane();
}

// Frame and toolbar are handed back through the reference parameters and belong to pane by Qt
// parenting. The toolbar ends at 4 + 244 = 248 of the frame's 256 pixels across and at 4 + 32 = 36
// of 40 down.
void FMain::BuildAddBox(QFrame* pane, QFrame*& frAdd, QToolBar*& tbAdd)
{
    frAdd = new QFrame(pane);
    frAdd->setFrameShape(QFrame::StyledPanel);
    frAdd->setGeometry(8, 8, 256, 40);
    tbAdd = new QToolBar(frAdd);
    tbAdd->setGeometry(4, 4, 244, 32);
}

void FMain::BuildCanvas()
{
    wndDrawBack = new ResizeWidget([this] { wndDrawBack_Resize(); }, wndClient);
    wndDraw = new CanvasWidget(*this, wndDrawBack);
    scrDrawH = new QScrollBar(Qt::Horizontal, wndDrawBack);
    scrDrawV = new QScrollBar(Qt::Vertical, wndDrawBack);
    // No layout manages the bars here, so they are sized by hand; the hint supplies the thickness
    // the style wants.
    scrDrawH->resize(scrDrawH->sizeHint().width(), scrDrawH->sizeHint().height());
    scrDrawV->resize(scrDrawV->sizeHint().width(), scrDrawV->sizeHint().height());
    scrDrawH->hide();
    scrDrawV->hide();
}

const LayerTab* FMain::LayerTabAt(int i)
{
    // Index 2, the pictures, gives the row with tab number 4 and layer 3. QTabBar's -1 for no
    // current tab fails the first test and gives nullptr.
    return i >= 0 && i < int(kLayerTabs.size()) ? &kLayerTabs[size_t(i)] : nullptr;
}

CPrintInfo& FMain::PrintInfo()
{
    // The object is kept in m_printInfo, so later calls see settings changed by earlier ones.
    if (!m_printInfo)
        m_printInfo = std::make_unique<CPrintInfo>(m_printerDriver);
    return *m_printInfo;
}

void FMain::closeEvent(QCloseEvent* event)
{
    bool bCancel = false;
    // The mode is 1 once UnloadWindow has set the flag, otherwise 0; a refusal comes back through
    // bCancel.
    Form_QueryUnload(bCancel, m_bUnloading ? 1 : 0);
    if (bCancel) {
        event->ignore();
        return;
    }
    Form_Unload();
    event->accept();
}

void FMain::UnloadWindow()
{
    // Set before close(), which runs closeEvent, where the flag is read, before it returns.
    m_bUnloading = true;
    close();
}

#pragma once
#include "docmodel/CPlaxEnvStg.h"
#include "docmodel/CPoint.h"
#include "docmodel/CRect2.h"
#include "docmodel/CSize.h"
#include "docmodel/CUndoInfo.h"
#include "editor/PaneKind.h"
#include "platform/PrinterSystem.h"
#include <QImage>
#include <QMainWindow>
#include <QPixmap>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class CanvasWidget;
class CPlaxDocument;
class CPlaxObject;
class CPlaxTextObject;
class CPlaxBarcodeObject;
class CPlax2DCodeObject;
class CPlaxImageObject;
class CPrintInfo;
class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QStatusBar;
class QTimer;
class RubberBandOverlay;
class QTabBar;
class QToolBar;
class QToolButton;
class QWidget;

// What the start-up screen (and a command-line path) asks the editor to begin with.
enum StartChoice : std::int32_t {
    scNone = 0,
    scEmpty = 1,
    scOpen = 2,
    scFromTemplate = 3,
};

// The canvas interaction state kept in m_lMouseMode.
enum MouseMode : std::int32_t {
    mmIdle = 0,
    mmPressed = 1,
    mmDragging = 2,
    mmPlacing = 3,
    mmSizing = 4,
    mmRubberBand = 5,
};

// The kinds of object the panes' add buttons place (m_lAddType).
enum AddType : std::int32_t {
    typTextH = 0x10001,
    typTextV = 0x10002,
    typLine = 0x20000,
    typRect = 0x20001,
    typEllipse = 0x20002,
};

// A layer tab: its Tag names the pane frame it shows, its tab number the document layer and
// object kind behind it (pictures share layer 3 with the shapes but have a tab of their own).
struct LayerTab {
    const char* Caption;
    const char* Key;
    int Tag;
    std::int32_t TabNumber;
    std::int32_t Layer;
    std::int32_t TypeFilter;
};

// The editor's one top-level window. Its state is public: every area of the editor (one
// source file each, FMain<Area>.cpp) reads and writes it, and so do the tests. Each area keeps
// its members in its own block below.
class FMain : public QMainWindow {
public:
    // The printer driver answers for the default printer the run starts with.
    explicit FMain(const PrinterDriver& printerDriver = PrinterSystem::Instance(), QWidget* parent = nullptr);
    ~FMain() override;

    // frame
    static constexpr const char* kCaption = "ペルカ２ Ver.4.1 ";
    void Disp(const QString& strFilename);
    void SetDocument(const std::shared_ptr<CPlaxDocument>& doc);
    void CloseDocument();
    bool HasDocument() const { return m_doc != nullptr; }
    void SetDirty(bool bDirty, bool bSetFocus);
    void SetStatusText(const QString& strText);
    void SelectLayerTab(std::int32_t lTab);
    void ApplyGridSettings(CPlaxDocument& doc) const;
    void ResetPaneControls();
    // Empties the controls of one pane, kind, as ResetPaneControls does for all of them.
    void EmptyPane(PaneKind kind);
    // The face of a colour button: a window colour (a system colour or RGB).
    static void SetButtonFace(QPushButton& button, std::uint32_t lColor);
    void Form_Load();
    void Form_Resize();
    // Cancel is set when the close is refused; UnloadMode 0 close box, 1 the program, 2 the system.
    void Form_QueryUnload(bool& Cancel, std::int32_t UnloadMode);
    void Form_Unload();
    void wndTab_Click();
    // The printer settings of the run, made on first use.
    CPrintInfo& PrintInfo();
    void UnloadWindow();
    // The layer tab at index i (0-based) of the tab strip; nullptr outside 0 to 4.
    static const LayerTab* LayerTabAt(int i);
    std::shared_ptr<CPlaxDocument> m_doc;
    const PrinterDriver& m_printerDriver;
    std::unique_ptr<CPrintInfo> m_printInfo;
    CUndoInfo m_undoInfo;
    CPlaxEnvStg m_envStg;
    std::shared_ptr<CPlaxObject> m_objSelected;
    std::array<std::shared_ptr<CPlaxObject>, 5> m_objLastSel;
    std::array<QFrame*, 5> m_frPanes{};
    bool m_bUpdatingPane = false;
    bool m_bLoading = false;
    bool m_bResizing = false;
    QMenu* IDM_FILE = nullptr;
    QAction* IDM_FILE_NEW = nullptr;
    QAction* IDM_FILE_OPEN = nullptr;
    QAction* IDM_FILE_CLOSE = nullptr;
    QAction* IDM_FILE_SEP1 = nullptr;
    QAction* IDM_FILE_SAVE = nullptr;
    QAction* IDM_FILE_SAVEAS = nullptr;
    QAction* IDM_FILE_SAVETMPL = nullptr;
    QAction* IDM_FILE_SEP2 = nullptr;
    QAction* IDM_FILE_EXPORTIMG = nullptr;
    QAction* IDM_FILE_SEP3 = nullptr;
    QAction* IDM_FILE_PRINT = nullptr;
    QAction* IDM_FILE_SEP4 = nullptr;
    QAction* IDM_FILE_EXIT = nullptr;
    QMenu* IDM_EDIT = nullptr;
    QAction* IDM_EDIT_UNDO = nullptr;
    QAction* IDM_EDIT_SEP1 = nullptr;
    QAction* IDM_EDIT_CUT = nullptr;
    QAction* IDM_EDIT_COPY = nullptr;
    QAction* IDM_EDIT_PASTE = nullptr;
    QAction* IDM_EDIT_DEL = nullptr;
    QAction* IDM_EDIT_SEP2 = nullptr;
    QAction* IDM_EDIT_ZOOMIN = nullptr;
    QAction* IDM_EDIT_ZOOMOUT = nullptr;
    QAction* IDM_EDIT_AUTOZOOM = nullptr;
    QAction* IDM_EDIT_SEP3 = nullptr;
    QAction* IDM_EDIT_CHGPAPER = nullptr;
    QMenu* IDM_GRID = nullptr;
    QAction* IDM_GRID_SHOW = nullptr;
    QAction* IDM_GRID_FIT = nullptr;
    QAction* IDM_GRID_SEP1 = nullptr;
    QAction* IDM_GRID_SETTING = nullptr;
    QMenu* IDM_HELP = nullptr;
    QAction* IDM_HELP_ABOUT = nullptr;
    // Its actions are the 18 positions of the toolbar, separators included, each button's
    // objectName being its Key.
    QToolBar* tbMain = nullptr;
    QAction* TbMainButton(const QString& strKey) const;
    QWidget* pctPaperName = nullptr;
    QLabel* lblPaperName = nullptr;
    QStatusBar* wndStatusBar = nullptr;
    QLabel* wndStatusPanel1 = nullptr;
    // The tab strip: the tabs along its top, the pane frames on its client area below them.
    QWidget* wndTabStrip = nullptr;
    QTabBar* wndTab = nullptr;
    QWidget* wndTabClient = nullptr;
    QFrame* frText = nullptr;
    QFrame* frShape = nullptr;
    QFrame* frImg = nullptr;
    QFrame* frBarCode = nullptr;
    QFrame* frQRCode = nullptr;
    QWidget* wndClient = nullptr;

    // canvas view
    void wndDraw_Resize();
    void wndDrawBack_Resize();
    void wndDraw_Paint();
    CSize CalcFitExtent();
    void scrDrawH_Change();
    void scrDrawV_Change();
    void SetZoom(double d);
    void ScrollSelectionIntoView(const std::shared_ptr<CPlaxObject>& obj);
    void IDM_EDIT_ZOOMIN_Click();
    void IDM_EDIT_ZOOMOUT_Click();
    void IDM_EDIT_AUTOZOOM_Click();
    // The one place where canvas pixels and document units meet: the canvas's current mapping
    // offset by the view rectangle.
    CPoint PixelToDoc(double X, double Y) const;
    QPoint DocToPixel(const CPoint& pt) const;
    void ConnectCanvasView();
    QWidget* wndDrawBack = nullptr;
    CanvasWidget* wndDraw = nullptr;
    QScrollBar* scrDrawH = nullptr;
    QScrollBar* scrDrawV = nullptr;
    CRect2 m_rcPaper;
    std::array<double, 10> m_dZoomTable{};
    bool m_bAutoZoom = false;
    double m_dZoom = 0;
    std::int32_t m_lUnitsPerPixel = 0;
    CSize m_sizWindowExt;

    // canvas interaction
    void wndDraw_MouseDown(std::int32_t Button, std::int32_t Shift, double X, double Y);
    void wndDraw_MouseMove(std::int32_t Button, std::int32_t Shift, double X, double Y);
    void wndDraw_MouseUp(std::int32_t Button, std::int32_t Shift, double X, double Y);
    void wndDraw_KeyDown(std::int32_t& KeyCode, std::int32_t Shift);
    void wndDraw_GotFocus();
    void timerDrag_Timer();
    void DrawRubberBand(const CRect2& rc);
    void EraseRubberBand();
    void ConnectInteraction();
    std::int32_t m_lMouseMode = mmIdle;
    std::shared_ptr<CPlaxObject> m_objDragging;
    std::int32_t m_lHitCode = 0;
    CPoint m_ptDown;
    CPoint m_ptDownPx;
    std::int32_t m_lAddType = 0;
    QString m_strAddName;
    std::vector<CPoint> m_ptAdd;
    // Set once an outline of the object being placed has been worked out from the pointer.
    bool m_bAddOutlined = false;
    CRect2 m_rcBand;
    bool m_bBandShown = false;
    QTimer* timerDrag = nullptr;
    RubberBandOverlay* m_bandOverlay = nullptr;
    // The canvas's context menu; its commands move the selection in the stacking order.
    QMenu* RMenu_Top = nullptr;
    QAction* RM_TopMost = nullptr;
    QAction* RM_Front = nullptr;
    QAction* RM_Back = nullptr;
    QAction* RM_Bottom = nullptr;
    // Interaction steps (FMainInteraction.cpp).
    void LeftPress(std::int32_t Shift, double X, double Y);
    void RightPress(double X, double Y);
    void ShowContextMenu(double X, double Y);
    void PressOnObject(const std::shared_ptr<CPlaxObject>& obj, double X, double Y, const CPoint& p);
    void StartRubberBand(const CPoint& p);
    void AnchorPlacement(const CPoint& p);
    void CreatePlacedObject();
    void SizeOutline(const CPoint& p, std::int32_t Shift);
    void FollowRubberBand(const CPoint& p);
    void EndDrag(double X, double Y);
    void CancelDrag();
    void EndRubberBand();
    void EndInteraction();
    void MoveSelectionBy(std::int32_t dx, std::int32_t dy);
    void SelectNeighbour(bool bPrevious);
    void CaptureCanvasMouse();
    void ReleaseCanvasMouse();

    // selection and navigation
    void ClearSelection(bool bRefresh);
    void AddToSelection(const std::shared_ptr<CPlaxObject>& obj, bool bFromUndo, bool bRefresh);
    void DuplicateSelection();
    // Clears the selection and lets the document select obj.
    void ActivateObject(const std::shared_ptr<CPlaxObject>& obj);
    void tbTX_ButtonClick(const QString& Key);
    void tbSH_ButtonClick(const QString& Key);
    void tbTXMv_ButtonClick(const QString& Key);
    void tbSHMv_ButtonClick(const QString& Key);
    void ConnectSelection();
    QToolBar* tbTXMv = nullptr;
    QToolBar* tbSHMv = nullptr;
    // The pane values a dropped selection leaves, by the kind of object it was.
    void ResetPanesAfter(const CPlaxObject& obj);
    void StartPlacement(std::int32_t lAddType, const QString& strAddName, const QString& strPrompt);
    void StepThroughLayer(const QString& Key, std::int32_t lLayer, std::int32_t lKind);

    // activation and pane loading
    void m_doc_ObjActivate(const std::shared_ptr<CPlaxObject>& obj, bool bFromUndo);
    void ConnectActivation();

    // command state
    void UpdateControls();
    // The five Edit commands for the focused pane field; nothing when the focus is elsewhere.
    void UpdateEditCommands();
    void EnableUndoCommand(bool bEnabled);
    void EnableCutCommand(bool bEnabled);
    void EnableCopyCommand(bool bEnabled);
    void EnablePasteCommand(bool bEnabled);
    void EnableDeleteCommand(bool bEnabled);
    void EnableEditCommands(bool bUndo, bool bCut, bool bCopy, bool bPaste, bool bDelete);
    void ConnectCommandState();

    // file commands
    bool SaveCurrentDocument(bool bOverwrite, const QString& strDefName);
    void AddToMRU(const QString& strPath);
    void IDM_FILE_NEW_Click();
    void IDM_FILE_OPEN_Click();
    void IDM_FILE_CLOSE_Click();
    void IDM_FILE_SAVE_Click();
    void IDM_FILE_SAVEAS_Click();
    void IDM_FILE_SAVETMPL_Click();
    void IDM_FILE_EXPORTIMG_Click();
    void IDM_FILE_PRINT_Click();
    void IDM_FILE_EXIT_Click();
    void IDM_GRID_SHOW_Click();
    void IDM_GRID_FIT_Click();
    void IDM_GRID_SETTING_Click();
    void IDM_HELP_ABOUT_Click();
    // Show grid and Fit to grid: flips the setting, its check mark and its stored key.
    void ToggleGridFlag(bool CPlaxEnvStg::*flag, QAction* item, const QString& strKey);
    // Every button of tbMain comes here; all but "Save" run the menu command of their key.
    void tbMain_ButtonClick(const QString& strKey);
    // Asks about unsaved changes before the document would be dropped; false ends the command.
    bool QueryDropDocument();
    // Drops the selection and commits the pane entry being typed; false when it was refused.
    bool SettleForCommand();
    // The rest of File > New and Open once their document is attached.
    void FinishLoadingDocument();
    // Runs File > Save or Save as for a SaveMethod answer; a cancel does nothing.
    void SaveByMethod(std::int32_t lMethod);
    void ConnectFile();

    // edit commands and clipboard
    void IDM_EDIT_CUT_Click();
    void IDM_EDIT_COPY_Click();
    void IDM_EDIT_PASTE_Click();
    void IDM_EDIT_DEL_Click();
    void IDM_EDIT_CHGPAPER_Click();
    void ConnectEdit();

    // undo and pane text boxes
    void IDM_EDIT_UNDO_Click();
    void CommitActiveControl(bool& bRefused);
    void ValidateBarHeight();
    void UpdateCheckDigit();
    void EmptyTextBoxUndo();
    // The control that has the window's keyboard focus (an editable combo box rather than its
    // edit field); nullptr when there is none.
    QWidget* ActiveControl() const;
    // The operation a pane text box records before its text is replaced; uotNone for
    // txtBCHeight, which keeps none, and for a box whose object is not selected.
    std::int32_t PaneBoxTextOp(const QWidget* box) const;
    // The handlers the six pane text boxes share; txtTXInput has change and focus-leaving
    // handlers of its own.
    void PaneBox_GotFocus(QWidget* box);
    void PaneBox_Change(QWidget* box);
    void PaneBox_KeyDown(QWidget* box, std::int32_t& KeyCode);
    void PaneBox_KeyPress(QWidget* box, std::int32_t& KeyAscii);
    void PaneBox_LostFocus(QWidget* box);
    void txtTXInput_Change();
    void txtTXInput_LostFocus();
    void ConnectUndo();
    QString m_strFocusText;
    QString m_strLastText;
    bool m_bInTextChange = false;
    bool m_bValidateFailed = false;

    // text pane
    void BuildTextPane();
    void ConnectTextPane();
    void cbxTXFontName_Click();
    void cbxTXFontSize_Click();
    void cbxTXFontSize_Change();
    void cbxTXFontSize_KeyPress(std::int32_t& KeyAscii);
    void cbxTXFontSize_LostFocus();
    void cbxTXRot_Click();
    void cbxTXRot_Change();
    void cbxTXRot_KeyPress(std::int32_t& KeyAscii);
    void cbxTXRot_LostFocus();
    void chkTXBold_Click();
    void chkTXItalic_Click();
    void chkTXUnderline_Click();
    void cmdTXColor_Click();
    void optTXDir_Click(int Index);
    void cmdTXSelMS_Click();
    void cmdTXDel_Click();
    void cmdTXDup_Click();
    // The selected text box while the text pane may change it: not while a button is held
    // on an object in the canvas.
    CPlaxTextObject* TextPaneObject() const;
    // A pane changed the document: marks it changed and repaints the canvas.
    void RefreshAfterPaneChange();
    void SetTextStyle(std::int32_t uot, void (CPlaxTextObject::*setter)(bool), const QCheckBox* box);
    void RecordTextPaneTyping(std::int32_t uot);
    // Takes the whole number typed into the size or angle box as the text box's value times
    // lScale, or refuses it with strRefusal and keeps the focus in the box.
    void CommitTextPaneNumber(QComboBox* box, std::int32_t lMin, std::int32_t lMax, std::int32_t lScale,
                              std::int32_t uot, const QString& strRefusal);
    // The colour chosen in the palette dropped down from a colour button, which then shows it
    // and keeps it as its tag; "" when the palette was cancelled and nothing changed.
    QString PickButtonColor(QPushButton* button);
    // Deletes the selection (text, shape or picture pane) and selects what the document
    // offers next.
    void DeletePaneObject();
    QFrame* frTXAdd = nullptr;
    QToolBar* tbTX = nullptr;
    QPlainTextEdit* txtTXInput = nullptr;
    std::array<QRadioButton*, 2> optTXDir{};
    QComboBox* cbxTXFontName = nullptr;
    QComboBox* cbxTXFontSize = nullptr;
    QComboBox* cbxTXRot = nullptr;
    QCheckBox* chkTXBold = nullptr;
    QCheckBox* chkTXItalic = nullptr;
    QCheckBox* chkTXUnderline = nullptr;
    QPushButton* cmdTXColor = nullptr;
    QPushButton* cmdTXSelMS = nullptr;
    QPushButton* cmdTXDel = nullptr;
    QPushButton* cmdTXDup = nullptr;

    // shape pane
    void BuildShapePane();
    void ConnectShapePane();
    QFrame* frSHAdd = nullptr;
    QToolBar* tbSH = nullptr;
    QPushButton* cmdSHLineColor = nullptr;
    QPushButton* cmdSHLineType = nullptr;
    QPushButton* cmdSHDel = nullptr;
    QPushButton* cmdSHDup = nullptr;
    // The gradient prepared in the pane for a rectangle or ellipse.
    std::uint8_t m_byGraPattern = 0;
    std::int32_t m_crGraColor1 = 0;
    std::int32_t m_crGraColor2 = 0;
    // Sets the fill controls from the selection.
    void UpdateShapePane();
    void RefreshGradientPreview();
    void pctSHGraPreview_Paint();
    void cmdSHLineType_Click();
    void cmdSHLineColor_Click();
    void optSHBkMode_Click(int Index);
    void cmdSHFillColor_Click();
    void imgSHGraPtn_Click(int Index);
    void cmdSHGraColor1_Click();
    void cmdSHGraColor2_Click();
    void cmdSHGraApply_Click();
    void cmdSHDel_Click();
    void cmdSHDup_Click();
    // The selected rectangle or ellipse while the fill controls may change it: not while a
    // button is held on an object in the canvas.
    CPlaxObject* FillPaneObject() const;
    void PickGradientColor(QPushButton* button, std::int32_t& crColor);
    void ShowPatternBoxDisabled();
    // A box of size pixels in back, filled inside with the gradient as a shape of that size
    // draws it.
    static QImage GradientImage(QSize size, const QColor& back, std::uint8_t byPattern, std::int32_t crColor1,
                                std::int32_t crColor2);
    std::array<QRadioButton*, 3> optSHBkMode{};
    QPushButton* cmdSHFillColor = nullptr;
    QFrame* pctSHGraPtn = nullptr;
    std::array<QToolButton*, 10> imgSHGraPtn{};
    QFrame* shSHGraSel = nullptr;
    QPushButton* cmdSHGraColor1 = nullptr;
    QPushButton* cmdSHGraColor2 = nullptr;
    QPushButton* cmdSHGraApply = nullptr;
    QLabel* pctSHGraPreview = nullptr;
    // The pattern pictures: 0 to 9 the patterns in blue, 10 to 19 the same in grey.
    std::array<QPixmap, 20> ilGraPtn;

    // image pane
    void BuildImagePane();
    void ConnectImagePane();
    QFrame* frIMAdd = nullptr;
    QToolBar* tbIM = nullptr;
    QComboBox* cbxIMRot = nullptr;
    QCheckBox* chkIMTransparent = nullptr;
    QListWidget* lbxIMName = nullptr;
    QPushButton* cmdIMFront = nullptr;
    QPushButton* cmdIMBack = nullptr;
    QPushButton* cmdIMReset = nullptr;
    QPushButton* cmdIMDel = nullptr;
    QPushButton* cmdIMDup = nullptr;
    void tbIM_ButtonClick(const QString& Key);
    // Rebuilds lbxIMName from the document's pictures unless it already lists them in order.
    void RefreshImageList();
    void lbxIMName_Click();
    void cmdIMFront_Click();
    void cmdIMBack_Click();
    void chkIMTransparent_Click();
    void cbxIMRot_Click();
    void cbxIMRot_Change();
    void cbxIMRot_KeyPress(std::int32_t& KeyAscii);
    void cbxIMRot_LostFocus();
    void cmdIMReset_Click();
    void cmdIMDel_Click();
    void cmdIMDup_Click();
    // The selected picture while the pane may change it: not while a button is held on an
    // object in the canvas.
    CPlaxImageObject* ImagePaneObject() const;
    // One entry of lbxIMName: the picture's file name, with its ObjectId as the item's data.
    // Appends the picture list's row for the picture of that name and object number.
    QListWidgetItem* AddImageListItem(const QString& strImgName, std::int32_t lObjectId);
    // Moves the selected picture past the nearest picture in front of or behind it.
    void MoveImageInStack(bool bFront);
    // The file last chosen in the picture dialog.
    QString m_strImagePath;

    // barcode pane
    void BuildBarcodePane();
    void ConnectBarcodePane();
    QLineEdit* txtBCMaker = nullptr;
    QLineEdit* txtBCGoods = nullptr;
    QLineEdit* txtBCCheck = nullptr;
    QLineEdit* txtBCHeight = nullptr;
    std::array<QRadioButton*, 2> optBCHeight{};
    QComboBox* cbxBCMag = nullptr;
    QComboBox* cbxBCRot = nullptr;
    QCheckBox* chkBCAutoCalc = nullptr;
    QLabel* lblBCAlert = nullptr;
    QPushButton* cmdBCGen = nullptr;
    QPushButton* cmdBCDel = nullptr;
    void cmdBCGen_Click();
    void cmdBCDel_Click();
    void chkBCAutoCalc_Click();
    void cbxBCMag_Click();
    void optBCHeight_Click(int Index);
    void cbxBCRot_Click();
    void cbxBCRot_KeyPress(std::int32_t& KeyAscii);
    // The selection when it is the barcode; nullptr otherwise.
    std::shared_ptr<CPlaxBarcodeObject> SelectedBarcode() const;
    // Shared by the barcode and QR-code panes (FMainSymbolPanes.cpp). The rotation lists:
    // the chosen angle goes to the selection, or is refused and the list under the layer tab
    // lTab gets the focus back.
    void ChooseListRotation(QComboBox* list, std::int32_t lTab);
    // A rotation entry refused: says so and gives box the focus back under the layer tab
    // lTab (the picture pane's rotation box too).
    void RefuseRotation(QWidget* box, std::int32_t lTab);
    // Records uot, then hides the selected code with empty() emptying it and its boxes; the
    // code stays selected.
    void HideSymbol(std::int32_t uot, const std::function<void()>& empty);
    // Says why the entry in box was refused and puts the focus back into the box.
    void RefuseSymbolEntry(const QString& strMsg, std::int32_t lStyle, QWidget* box);

    // QR-code pane
    void BuildQRPane();
    void ConnectQRPane();
    QPlainTextEdit* txtQRInput = nullptr;
    QComboBox* cbxQRRot = nullptr;
    QPushButton* cmdQRGen = nullptr;
    QPushButton* cmdQRDel = nullptr;
    void cmdQRGen_Click();
    void cmdQRDel_Click();
    void cbxQRRot_Click();
    // The selection when it is the QR code; nullptr otherwise.
    std::shared_ptr<CPlax2DCodeObject> SelectedQRCode() const;

    // stacking order
    void RM_TopMost_Click();
    void RM_Bottom_Click();
    void RM_Front_Click();
    void RM_Back_Click();
    // Moves the selection in its layer with move, which answers by how many places, and
    // records the move as uot for Undo.
    void MoveInStack(std::int32_t uot, std::int32_t (*move)(CPlaxDocument&, const CPlaxObject*));
    void ConnectZOrder();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildMenus();
    void BuildToolbar();
    void BuildTabStrip();
    void BuildCanvas();
    // Only the pane frame of the current tab is visible.
    void ShowCurrentPane();
    // The "add" box at the top of a pane, holding the pane's toolbar of things to add.
    void BuildAddBox(QFrame* pane, QFrame*& frAdd, QToolBar*& tbAdd);
    void ConnectFrame();
    // Set while the window closes itself, so the nested close request passes without a prompt.
    bool m_bUnloading = false;
};

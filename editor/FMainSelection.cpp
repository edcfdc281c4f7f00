/*
 * Keeps m_objSelected and the panes in step: it clears, replaces, extends, duplicates and steps
 * the selection, and starts placements from the toolbars. Toolbar actions carry a key as their
 * object name, and the click handlers look up by that key what to do. Clearing drops the selection
 * first and resets the panes afterwards, so their handlers find no object to change.
 * StartPlacement hands over to the canvas mouse handlers through m_lMouseMode, m_lAddType and the
 * mouse grab.
 */
#include "docmodel/CPlaxDocument.h"
#include "docmodel/CPlaxObjectCollection.h"
#include "docmodel/ProcessState.h"
#include "editor/CanvasWidget.h"
#include "editor/FMain.h"
#include "editor/HandlerGuard.h"
#include "editor/PaneKind.h"
#include "objects/Bounds.h"
#include "objects/CPlaxImageObject.h"
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QIcon>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QToolBar>
#include <array>
#include <typeinfo>

namespace {

// An add button of the text or shape pane and the placement it starts.
struct AddButton {
    const char* Caption;
    // Becomes the action's object name and is what FindAddButton matches, so it must be unique
    // within its table.
    const char* Key;
    const char* ToolTip;
    std::int32_t AddType;
    // Starts the status text that asks for the size after the anchor click; a line has a text of
    // its own there.
    const char* AddName;
    // Status text shown until the anchor is clicked.
    const char* Prompt;
};

constexpr std::array<AddButton, 2> kTextAddButtons{{
    {"\u3000横書き\u3000", "AddTextH", "横書きの文字入力欄を追加します。", typTextH, "文字入力欄（横書き）",
     "文字入力欄（横書き）を配置する位置をクリックしてください。"},
    {"\u3000縦書き\u3000", "AddTextV", "縦書きの文字入力欄を追加します。", typTextV, "文字入力欄（縦書き）",
     "文字入力欄（縦書き）を配置する位置をクリックしてください。"},
}};

constexpr std::array<AddButton, 3> kShapeAddButtons{{
    {"直線", "AddLine", "直線を追加します。", typLine, "線", "線の始点をクリックしてください。"},
    {"四角形", "AddRect", "長方形・正方形を追加します。", typRect, "四角形", "四角形を配置する位置をクリックしてください。"},
    {"円・楕円", "AddEllipse", "円・楕円を追加します。", typEllipse, "円・楕円", "円・楕円の中心をクリックしてください。"},
}};

// The result points into the table, which lasts as long as the program. An unknown key gives null,
// and the click handlers then do nothing.
template <std::size_t N>
const AddButton* FindAddButton(const std::array<AddButton, N>& buttons, const QString& Key)
{
    for (const AddButton& b : buttons)
        if (Key == QLatin1String(b.Key))
            return &b;
    return nullptr;
}

template <std::size_t N>
void AddButtons(QToolBar* bar, const std::array<AddButton, N>& buttons)
{
    for (const AddButton& b : buttons) {
        QAction* action = bar->addAction(QString::fromUtf8(b.Caption));
        action->setObjectName(QString::fromLatin1(b.Key));
        action->setToolTip(QString::fromUtf8(b.ToolTip));
    }
}

// The previous and next buttons, at the right end of a pane's add box.
QToolBar* MoveButtons(QFrame* frAdd)
{
    auto* bar = new QToolBar(frAdd);
    bar->setIconSize(QSize(16, 16));
    struct Button {
        const char* Key;
        const char* ToolTip;
        const char* Icon;
    };
    // StepThroughLayer compares these keys literally, so they must change together.
    for (const Button& b : {Button{"Prev", "前の項目", "go-previous"}, Button{"Next", "次の項目", "go-next"}}) {
        QAction* action = bar->addAction(QIcon::fromTheme(QString::fromLatin1(b.Icon)), QString());
        action->setObjectName(QString::fromLatin1(b.Key));
        action->setToolTip(QString::fromUtf8(b.ToolTip));
    }
    // 60 wide from 64 before the right edge leaves a margin of 4. The place is worked out once,
    // from the frame's width at this moment.
    bar->setGeometry(frAdd->width() - 64, 4, 60, 32);
    // Keeps the buttons above whatever else in the frame overlaps them.
    bar->raise();
    return bar;
}

} // namespace

// The toolbars and add frames must exist already. The action lists are filled here, with one
// connection per toolbar serving all its buttons.
void FMain::ConnectSelection()
{
    AddButtons(tbTX, kTextAddButtons);
    AddButtons(tbSH, kShapeAddButtons);
    tbTXMv = MoveButtons(frTXAdd);
    tbSHMv = MoveButtons(frSHAdd);
    connect(tbTX, &QToolBar::actionTriggered, this, [this](QAction* a) { RunGuarded([this, a] { tbTX_ButtonClick(a->objectName()); }); });
    connect(tbSH, &QToolBar::actionTriggered, this, [this](QAction* a) { RunGuarded([this, a] { tbSH_ButtonClick(a->objectName()); }); });
    connect(tbTXMv, &QToolBar::actionTriggered, this, [this](QAction* a) { RunGuarded([this, a] { tbTXMv_ButtonClick(a->objectName()); }); });
    connect(tbSHMv, &QToolBar::actionTriggered, this, [this](QAction* a) { RunGuarded([this, a] { tbSHMv_ButtonClick(a->objectName()); }); });
}

void FMain::ClearSelection(bool bRefresh)
{
    // Holds the object while m_objSelected is emptied, as ResetPanesAfter still needs it to tell
    // which pane to reset.
    const std::shared_ptr<CPlaxObject> old = m_objSelected;
    if (old) {
        old->SetShowResizeBox(false);
        m_objSelected.reset();
        // The selection is gone before the panes change, so their handlers find nothing to
        // change.
        ResetPanesAfter(*old);
    }
    if (bRefresh)
        wndDraw->update();
}

// Puts back the defaults of the pane that showed obj, or of all panes for a multi-selection, which
// has no single pane.
void FMain::ResetPanesAfter(const CPlaxObject& obj)
{
    const bool bMulti = IsCollection(&obj);
    const PaneKind kind = PaneKindOf(&obj);
    if (bMulti || kind == pkText) {
        txtTXInput->setPlainText(QString());
        optTXDir[0]->setChecked(true);
        cbxTXFontName->setCurrentText(QStringLiteral("MS UI Gothic"));
        cbxTXFontSize->setCurrentText(QStringLiteral("8"));
        chkTXBold->setChecked(false);
        chkTXItalic->setChecked(false);
        chkTXUnderline->setChecked(false);
        cbxTXRot->setCurrentText(QStringLiteral("0"));
    }
    if (bMulti || kind == pkImage) {
        lbxIMName->setCurrentRow(-1);
        cbxIMRot->setCurrentText(QStringLiteral("0"));
    }
    if (bMulti || kind == pkBarcode) {
        cbxBCMag->setCurrentText(QString::number(1.0, 'f', 1));
        optBCHeight[0]->setChecked(true);
        txtBCHeight->setText(QStringLiteral("23"));
        cbxBCRot->setCurrentText(QStringLiteral("0"));
    }
    if (bMulti || kind == pkQRCode)
        cbxQRRot->setCurrentText(QStringLiteral("0"));
    if (bMulti || kind == pkShape)
        UpdateShapePane();
}

void FMain::ActivateObject(const std::shared_ptr<CPlaxObject>& obj)
{
    ClearSelection(false);
    m_doc->PlaxSelectObject(obj, false);
}

// Merges obj into the selection. Either side may be a single object or a collection, and the
// existing collection is reused where there is one; two different single objects are wrapped in a
// new one.
void FMain::AddToSelection(const std::shared_ptr<CPlaxObject>& obj, bool bFromUndo, bool bRefresh)
{
    const std::shared_ptr<CPlaxObject> S = m_objSelected;
    if (!S) {
        if (!m_doc)
            return;
        m_doc->PlaxSelectObject(obj, bFromUndo);
    } else if (auto* multi = dynamic_cast<CPlaxObjectCollection*>(S.get())) {
        // A result above 0 means something was taken; otherwise the resize boxes stay as they are.
        if (multi->Append(obj) > 0)
            multi->SetShowResizeBox(true);
    } else if (auto* added = dynamic_cast<CPlaxObjectCollection*>(obj.get())) {
        // When the selected object is already among them, the others are not taken.
        if (added->Append(S) > 0) {
            // The collection passed in, such as the find of a rubber band, takes the old selection
            // and becomes the selection itself.
            m_objSelected = obj;
            obj->SetShowResizeBox(true);
        }
    } else if (!IsSameObj(S.get(), obj.get())) {
        auto multiNew = std::make_shared<CPlaxObjectCollection>();
        multiNew->Append(S);
        multiNew->Append(obj);
        m_objSelected = multiNew;
        multiNew->SetShowResizeBox(true);
    }
    // The panes no longer describe one object, so they go back to their defaults.
    if (IsCollection(m_objSelected.get()))
        ResetPanesAfter(*m_objSelected);
    UpdateControls();
    if (bRefresh)
        wndDraw->update();
}

void FMain::DuplicateSelection()
{
    const std::shared_ptr<CPlaxObject> S = m_objSelected;
    if (!S)
        return;
    const std::shared_ptr<CPlaxObject> c = S->Duplicate();
    // A copy of another class than the original is not used.
    if (!c || typeid(*c) != typeid(*S))
        return;
    CRect2 b;
    GetObjBounds(b, *c);
    // Taken before b is shifted, so that it is still the copy's present centre.
    const CPoint from{b.HCenter(), b.VCenter()};
    // The copy goes 2 mm left and up, unless that takes it out of sight: then to the middle.
    b.Offset(-200, 200);
    const bool bInView = b.Right <= m_rcPaper.Right && b.Left >= m_rcPaper.Left && b.Top <= m_rcPaper.Top
                         && b.Bottom >= m_rcPaper.Bottom;
    // On paper whose Left is 0, a copy with its bounds at 100 would land at -100, so it goes to
    // the middle of the paper instead.
    const CPoint to = bInView ? CPoint{b.HCenter(), b.VCenter()} : CPoint{m_rcPaper.HCenter(), m_rcPaper.VCenter()};
    Dc& dc = wndDraw->DC();
    // The copy is moved before it joins the document, so one undo step for the addition covers
    // both. Snapping is off with 0, which keeps the offset at exactly 2 mm.
    c->DragStart(&dc, from.X, from.Y, 1, 0);
    c->DragMouseMove(&dc, to.X, to.Y, m_rcPaper);
    c->DragEnd(&dc, to.X, to.Y);
    if (m_doc->AddObject(c)) {
        m_undoInfo.SetUndoOp(uotAdd, c);
        // A picture also has an entry in the image list, so its copy needs one too.
        if (const auto* image = dynamic_cast<const CPlaxImageObject*>(c.get()))
            AddImageListItem(image->ImgName(), image->ObjectId());
        ClearSelection(false);
        m_doc->PlaxSelectObject(c, false);
        SetDirty(true, false);
    }
    wndDraw->update();
}

void FMain::tbTX_ButtonClick(const QString& Key)
{
    if (const AddButton* button = FindAddButton(kTextAddButtons, Key))
        StartPlacement(button->AddType, QString::fromUtf8(button->AddName), QString::fromUtf8(button->Prompt));
}

void FMain::tbSH_ButtonClick(const QString& Key)
{
    if (const AddButton* button = FindAddButton(kShapeAddButtons, Key))
        StartPlacement(button->AddType, QString::fromUtf8(button->AddName), QString::fromUtf8(button->Prompt));
}

// Opens the placement that AnchorPlacement and CreatePlacedObject carry on. The type and name must
// be stored before the next click, which reads them.
void FMain::StartPlacement(std::int32_t lAddType, const QString& strAddName, const QString& strPrompt)
{
    ClearSelection(false);
    m_lMouseMode = mmPlacing;
    UpdateControls();
    SetStatusText(strPrompt);
    m_lAddType = lAddType;
    m_strAddName = strAddName;
    // The next click anywhere comes to the canvas: inside the view it anchors the object,
    // outside it gives the placement up.
    CaptureCanvasMouse();
    SetMousePointer(vbCrosshair);
    wndDraw->update();
}

void FMain::tbTXMv_ButtonClick(const QString& Key)
{
    // Makes sure there is a selection, which StepThroughLayer uses without a check.
    if (PaneKindOf(m_objSelected.get()) == pkText)
        StepThroughLayer(Key, 2, potText);
}

void FMain::tbSHMv_ButtonClick(const QString& Key)
{
    if (PaneKindOf(m_objSelected.get()) == pkShape)
        StepThroughLayer(Key, 3, potLine);
}

// Looks for a neighbour of the same type first, and past the end takes the last or first object of
// the layer.
void FMain::StepThroughLayer(const QString& Key, std::int32_t lLayer, std::int32_t lKind)
{
    const std::int32_t t = m_objSelected->ObjectType();
    std::shared_ptr<CPlaxObject> o;
    if (Key == QLatin1String("Prev")) {
        o = m_doc->PlaxGetPrevObject(m_objSelected.get(), t);
        if (!o)
            o = m_doc->PlaxGetLastObjectOfLayer(lLayer, lKind);
    } else if (Key == QLatin1String("Next")) {
        o = m_doc->PlaxGetNextObject(m_objSelected.get(), t);
        if (!o)
            o = m_doc->PlaxGetFirstObjectOfLayer(lLayer, lKind);
    }
    // Also the selected object itself, when it is the only one of its kind: activating it
    // again refills its pane and brings it into view.
    if (o && (o->ObjectType() & ~0xFFFF) == lKind)
        ActivateObject(o);
}

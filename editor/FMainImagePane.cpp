/*
 * Builds the picture pane and carries out its commands on the selected picture. Most handlers get
 * that picture from ImagePaneObject and do nothing when it returns null. List rows are tied to
 * objects by id, and RefreshImageList brings the rows back in step with the document. While
 * m_bUpdatingPane is set, changes to the controls come from code, and the handlers then make no
 * undo record. Rotation, transparency and reset record their undo step before touching the
 * picture, whereas a move in the stack records it afterwards because it needs the resulting count.
 */
#include "docmodel/CImgObjInfo.h"
#include "docmodel/CPlaxDocument.h"
#include "docmodel/MRUDir.h"
#include "docmodel/ProcessState.h"
#include "docmodel/ShowMsg.h"
#include "editor/CanvasWidget.h"
#include "editor/FMain.h"
#include "editor/HandlerGuard.h"
#include "editor/NumberBox.h"
#include "editor/PanePlacement.h"
#include "objects/CPlaxImageObject.h"
#include "objects/RotationGeometry.h"
#include "platform/Arith.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolBar>
#include <exception>

namespace {

// Long names, explorer style, the file must exist, the current folder stays, no read-only box.
constexpr int kOpenImageFlags =
    OFN_LONGNAMES | OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_NOCHANGEDIR | OFN_HIDEREADONLY;

// The natural size of a picture, or the largest of its proportions that fits the label cell
// when it is larger than the cell.
CSize SizeInCell(const CPlaxDocument& doc, const CSize& natural)
{
    // Both sides must fit for the size to be kept, and a small picture is never enlarged. In a
    // cell of 5000 by 3000, a picture of 10000 by 4000 is halved to 5000 by 2000.
    if (doc.CellHeight() >= natural.CY && doc.CellWidth() >= natural.CX)
        return natural;
    CSize fitted;
    FitSizeKeepAspect(fitted, CSize{doc.CellWidth(), doc.CellHeight()}, natural);
    return fitted;
}

// The longest side a box on the label may have.
constexpr std::int32_t kMaxSide = 70000;

// Reads the picture file into image and gives it its size on the label. False when the file
// holds no picture that can stand on the label: unreadable or undecodable, or with a stored
// resolution or proportions that leave it no extent, or that would stretch it, fitted into the
// cell, beyond the longest box side.
bool LoadPictureForCell(CPlaxImageObject& image, const QString& strPath, const CPlaxDocument& doc)
{
    // Reading can fail by returning false or by throwing; callers see the same false for both.
    try {
        if (!image.ReplaceImage(strPath))
            return false;
    } catch (const std::exception&) {
        return false;
    }
    if (image.Width() < 1 || image.Height() < 1)
        return false;
    const CSize size = SizeInCell(doc, CSize{image.Width(), image.Height()});
    // The check is repeated after fitting because a thin side can vanish: 20000 by 1 in a cell
    // 5000 wide would be left with a height of 0.25. The size is written to the image only once it
    // has passed.
    if (size.CX < 1 || size.CY < 1 || size.CX > kMaxSide || size.CY > kMaxSide)
        return false;
    image.SetWidth(size.CX);
    image.SetHeight(size.CY);
    return true;
}

} // namespace

void FMain::BuildImagePane()
{
    BuildAddBox(frImg, frIMAdd, tbIM);
    QAction* add = tbIM->addAction(QStringLiteral("　画像　"));
    // The object name is the key that tbIM_ButtonClick compares, so the two texts must stay the
    // same.
    add->setObjectName(QStringLiteral("AddImage"));
    add->setToolTip(QStringLiteral("画像を追加します。"));
    // The box's caption sits on its top edge, as a group box's title does.
    QLabel* addCaption = PaneCaption(frImg, QStringLiteral("追加"), frIMAdd->x() + 8, 0, 0);
    addCaption->setAutoFillBackground(true);
    // The caption starts at 0 and is twice as high as the box's offset, so its middle falls on the
    // box's top edge: an offset of 10 gives a height of 20. The filled background and raise() keep
    // the edge from showing through the text.
    addCaption->resize(addCaption->sizeHint().width() + 4, frIMAdd->y() * 2);
    addCaption->setAlignment(Qt::AlignCenter);
    addCaption->raise();

    QWidget* pane = frImg;
    PaneCaption(pane, QStringLiteral("画像ファイル名"), 8, 56, 256);
    lbxIMName = PanePlace(new QListWidget, pane, 8, 78, 256, 96);
    PaneCaption(pane, QStringLiteral("画像の重ね順"), 8, 182, 256);
    cmdIMFront = PanePlace(new QPushButton(QStringLiteral("選択画像を前面に移動")), pane, 8, 204, 180, 26);
    cmdIMBack = PanePlace(new QPushButton(QStringLiteral("選択画像を背面に移動")), pane, 8, 234, 180, 26);
    chkIMTransparent = PanePlace(new QCheckBox(QStringLiteral("画像を透過する")), pane, 8, 268, 256);
    PaneCaption(pane, QStringLiteral("回転角度"), 8, 298, 72);
    cbxIMRot = PanePlace(new QComboBox, pane, 84, 298, 64);
    cbxIMRot->setEditable(true);
    // A typed angle is used but not added to the drop-down list.
    cbxIMRot->setInsertPolicy(QComboBox::NoInsert);
    cbxIMRot->addItems(PaneRotationAngles());
    PaneCaption(pane, QStringLiteral("度"), 154, 298, 24);
    cmdIMReset = PanePlace(new QPushButton(QStringLiteral("大きさ・回転角度を初期に戻す")), pane, 8, 330, 220, 26);
    cmdIMDel = PanePlace(new QPushButton(QStringLiteral("削除")), pane, 8, 366, 72, 26);
    cmdIMDup = PanePlace(new QPushButton(QStringLiteral("コピーを作成")), pane, 88, 366, 100, 26);
}

void FMain::ConnectImagePane()
{
    connect(tbIM, &QToolBar::actionTriggered, this,
            [this](QAction* a) { RunGuarded([this, a] { tbIM_ButtonClick(a->objectName()); }); });
    // This signal also fires when code fills or clears the list, which is why lbxIMName_Click
    // checks m_bUpdatingPane and the current item.
    connect(lbxIMName, &QListWidget::currentRowChanged, this, [this] { RunGuarded([this] { lbxIMName_Click(); }); });
    connect(cmdIMFront, &QPushButton::clicked, this, [this] { RunGuarded([this] { cmdIMFront_Click(); }); });
    connect(cmdIMBack, &QPushButton::clicked, this, [this] { RunGuarded([this] { cmdIMBack_Click(); }); });
    // Unlike clicked, toggled also fires when code sets the box, so the handler has to tell the
    // two apart through m_bUpdatingPane.
    connect(chkIMTransparent, &QCheckBox::toggled, this, [this] { RunGuarded([this] { chkIMTransparent_Click(); }); });
    connect(cmdIMReset, &QPushButton::clicked, this, [this] { RunGuarded([this] { cmdIMReset_Click(); }); });
    connect(cmdIMDel, &QPushButton::clicked, this, [this] { RunGuarded([this] { cmdIMDel_Click(); }); });
    connect(cmdIMDup, &QPushButton::clicked, this, [this] { RunGuarded([this] { cmdIMDup_Click(); }); });

    PaneBoxEvents::Handlers rot;
    rot.GotFocus = [this] { UpdateEditCommands(); };
    rot.LostFocus = [this] { RunGuarded([this] { cbxIMRot_LostFocus(); }); };
    rot.KeyPress = [this](std::int32_t& KeyAscii) { cbxIMRot_KeyPress(KeyAscii); };
    // Choosing an angle from the list applies it at once. Typing only prepares an undo entry, and
    // the typed angle is applied when the box loses the focus.
    NumberBox::Attach(cbxIMRot, [this] { cbxIMRot_Click(); }, [this] { cbxIMRot_Change(); }, rot);
}

CPlaxImageObject* FMain::ImagePaneObject() const
{
    // During a mouse press on the canvas the pane has no object to work on, so its handlers leave
    // the picture alone.
    if (m_lMouseMode == mmPressed)
        return nullptr;
    return dynamic_cast<CPlaxImageObject*>(m_objSelected.get());
}

QListWidgetItem* FMain::AddImageListItem(const QString& strImgName, std::int32_t lObjectId)
{
    // Given the list as parent, the item appends itself and belongs to the list, so callers must
    // not delete it.
    auto* item = new QListWidgetItem(strImgName, lbxIMName);
    item->setData(Qt::UserRole, lObjectId);
    return item;
}

void FMain::tbIM_ButtonClick(const QString& Key)
{
    if (Key != QStringLiteral("AddImage") || !m_doc)
        return;
    FileDialogRequest request;
    request.strFilter = QStringLiteral("画像ファイル(*.bmp;*.jpg;*.gif)|*.bmp;*.jpg;*.gif|すべてのファイル(*.*)|*.*");
    request.strInitDir = GetMRUDir(QStringLiteral("Image"), ProgramFolder());
    request.lFlags = kOpenImageFlags;
    const FileDialogResult chosen = ShowFileDialog(request);
    if (chosen.bCancelled)
        return;
    // The path and folder are stored before loading, so the next dialog starts in this folder even
    // if the picture turns out to be unreadable.
    m_strImagePath = chosen.strFileName;
    SaveMRUDir(QStringLiteral("Image"), m_strImagePath);

    auto image = std::make_shared<CPlaxImageObject>();
    SetMousePointer(vbHourglass);
    try {
        if (!LoadPictureForCell(*image, m_strImagePath, *m_doc)) {
            // The pointer is restored before the message, so the hourglass does not stay up while
            // the box waits.
            SetMousePointer(vbDefault);
            ShowMsg(QStringLiteral("画像ファイルを読み込めませんでした。"), MB_ICONHAND);
            m_lMouseMode = mmIdle;
            UpdateControls();
            return;
        }
        // The picture's bottom-right corner goes a little up and left of the canvas's middle.
        const CPoint p = PixelToDoc(rnd(0.45 * wndDraw->width()), rnd(0.45 * wndDraw->height()));
        image->SetLeft(ckSub(p.X, image->Width()));
        // Document heights grow upwards, so the top lies above the point by the picture's height.
        image->SetTop(ckAdd(p.Y, image->Height()));
        image->SetVisible(true);
        image->SetPrintable(true);
        AddImageListItem(image->ImgName(), image->ObjectId());
        SetStatusText(QString());
        // The undo record, the selection and the dirty mark follow only if the document accepted
        // the picture.
        if (m_doc->AddObject(image)) {
            m_undoInfo.SetUndoOp(uotAdd, image);
            m_doc->PlaxSelectObject(image, false);
            EmptyTextBoxUndo();
            SetDirty(true, false);
        }
    } catch (const std::exception& e) {
        SetMousePointer(vbDefault);
        ShowMsg(QString::fromUtf8(e.what()), MB_ICONHAND);
        return;
    }
    UpdateControls();
    UpdateEditCommands();
    wndDraw->update();
    SetMousePointer(vbDefault);
}

void FMain::RefreshImageList()
{
    const auto pictures = m_doc ? m_doc->GetImgObjList() : std::nullopt;
    if (!pictures) {
        lbxIMName->clear();
        return;
    }
    // Count and ids are compared row by row, so a change in stacking order also causes a rebuild.
    // An unchanged list is left alone and keeps its current row.
    bool bSame = lbxIMName->count() == int(pictures->size());
    for (int i = 0; bSame && i < lbxIMName->count(); ++i)
        bSame = lbxIMName->item(i)->data(Qt::UserRole).toInt() == (*pictures)[size_t(i)].ObjectId;
    if (bSame)
        return;

    // The former value is restored at the end instead of false, since this may run inside another
    // pane update. Without the flag, setCurrentItem would make lbxIMName_Click select the object
    // again.
    const bool bUpdating = m_bUpdatingPane;
    m_bUpdatingPane = true;
    lbxIMName->clear();
    for (const CImgObjInfo& info : *pictures) {
        QListWidgetItem* item = AddImageListItem(info.ImgName, info.ObjectId);
        if (dynamic_cast<const CPlaxImageObject*>(m_objSelected.get()) && m_objSelected->ObjectId() == info.ObjectId)
            lbxIMName->setCurrentItem(item);
    }
    m_bUpdatingPane = bUpdating;
}

void FMain::lbxIMName_Click()
{
    const QListWidgetItem* item = lbxIMName->currentItem();
    if (!m_doc || m_lMouseMode == mmPressed || m_bUpdatingPane || !item)
        return;
    // The lookup goes by id, so a row whose object can no longer be found does nothing.
    if (const auto obj = m_doc->GetObjectById(item->data(Qt::UserRole).toInt()))
        m_doc->PlaxSelectObject(obj, false);
}

void FMain::MoveImageInStack(bool bFront)
{
    if (!m_doc || !ImagePaneObject())
        return;
    const int i = lbxIMName->currentRow();
    // Row 0 is the front. Of three rows, 1 and 2 can move forward and 0 and 1 can move back; a
    // picture with no row can't move at all.
    if (bFront ? i <= 0 : (i < 0 || i >= lbxIMName->count() - 1))
        return;
    const std::int32_t n = bFront ? m_doc->BringFront(m_objSelected.get(), 1, true)
                                  : m_doc->BringBack(m_objSelected.get(), 1, true);
    // Nothing moved, so there is nothing to undo or redraw. Otherwise n goes into the undo record.
    if (n <= 0)
        return;
    m_undoInfo.SetUndoOp(bFront ? uotImageFront : uotImageBack, m_objSelected, n);
    RefreshImageList();
    RefreshAfterPaneChange();
}

void FMain::cmdIMFront_Click() { MoveImageInStack(true); }

void FMain::cmdIMBack_Click() { MoveImageInStack(false); }

void FMain::chkIMTransparent_Click()
{
    CPlaxImageObject* image = ImagePaneObject();
    if (!image)
        return;
    // Recorded before the change so that the record can take the old state.
    if (!m_bUpdatingPane)
        m_undoInfo.SetUndoOp(uotTransparent, m_objSelected);
    if (chkIMTransparent->isChecked()) {
        image->SetTrans(true);
        // White becomes the transparent colour. Switching transparency off leaves this value as it
        // is.
        image->SetTransColor(0xFFFFFF);
    } else {
        image->SetTrans(false);
    }
    RefreshAfterPaneChange();
}

// The picture's angle box lets through what the text box's angle box does.
void FMain::cbxIMRot_KeyPress(std::int32_t& KeyAscii) { cbxTXRot_KeyPress(KeyAscii); }

void FMain::cbxIMRot_Change()
{
    if (!ImagePaneObject())
        return;
    // Typing does not turn the picture yet; it only notes which object the coming text undo
    // belongs to.
    if (!m_bUpdatingPane)
        m_undoInfo.SetTextUndoObjId(m_objSelected->ObjectId(), uotTypingImageRotation);
    UpdateEditCommands();
}

void FMain::cbxIMRot_Click()
{
    CPlaxImageObject* image = ImagePaneObject();
    if (!image)
        return;
    std::int32_t n = 0;
    switch (NumberBox::ReadWhole(cbxIMRot->currentText(), -180, 180, n)) {
    case NumberBox::nbEmpty:
        // An empty box leaves the rotation as it is, while text that is no whole number from -180
        // to 180 goes to RefuseRotation.
        return;
    case NumberBox::nbRefused:
        RefuseRotation(cbxIMRot, 4);
        return;
    case NumberBox::nbValue:
        break;
    }
    // The object stores hundredths of a degree, so 45 is compared as 4500. Leaving the box without
    // a change ends here, with no undo record and no dirty mark.
    if (n * 100 == image->Rotation())
        return;
    if (!m_bUpdatingPane)
        m_undoInfo.SetUndoOp(uotRotation, m_objSelected);
    // Turning the picture's bitmap takes a while.
    SetMousePointer(vbHourglass);
    image->SetRotation(n * 100);
    SetDirty(true, false);
    // repaint() draws immediately, where update() would wait for the event loop, so the hourglass
    // covers the drawing too.
    wndDraw->repaint();
    SetMousePointer(vbDefault);
}

void FMain::cbxIMRot_LostFocus() { cbxIMRot_Click(); }

void FMain::cmdIMReset_Click()
{
    CPlaxImageObject* image = ImagePaneObject();
    if (!m_doc || !image)
        return;
    const CSize s = SizeInCell(*m_doc, CSize{image->OrgWidth(), image->OrgHeight()});
    // The centre is kept while the size returns to the original. With left 1000, width 2000, top
    // 5000 and height 1000 the centre is (2000, 4500); a reset size of 3000 by 2000 then gives
    // left 500 and top 5500.
    const std::int32_t cx = rnd(image->Left() + image->Width() / 2.0);
    const std::int32_t cy = rnd(image->Top() - image->Height() / 2.0);
    m_undoInfo.SetUndoOp(uotMoveResize, m_objSelected);
    image->SetLeft(rnd(cx - s.CX / 2.0));
    image->SetTop(rnd(cy + s.CY / 2.0));
    image->SetWidth(s.CX);
    image->SetHeight(s.CY);
    image->SetRotation(0);
    // The reset's own record stays the one to undo.
    m_bUpdatingPane = true;
    cbxIMRot->setEditText(QStringLiteral("0"));
    m_bUpdatingPane = false;
    RefreshAfterPaneChange();
}

void FMain::cmdIMDel_Click()
{
    // The selection is tested directly instead of through ImagePaneObject, so the mouse mode plays
    // no part here.
    if (!m_doc || !dynamic_cast<CPlaxImageObject*>(m_objSelected.get()))
        return;
    DeletePaneObject();
    RefreshImageList();
}

void FMain::cmdIMDup_Click() { DuplicateSelection(); }

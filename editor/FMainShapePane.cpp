/*
 * Builds, wires and refreshes the side pane that edits the outline and fill of the selected shape.
 * BuildShapePane has to run first, since ConnectShapePane and UpdateShapePane use the widgets it
 * creates. Line style, line colour, fill mode and solid colour go straight to the object after an
 * undo record, whereas the gradient pattern and its two colours wait in FMain members until the
 * apply button is clicked. UpdateShapePane carries data the other way, from object to widgets,
 * with m_bUpdatingPane raised so that the option buttons it sets do not write back.
 */
#include "dialogs/FLineTypePal.h"
#include "dialogs/WidgetColor.h"
#include "docmodel/CPlaxDocument.h"
#include "docmodel/ColorValue.h"
#include "docmodel/Conversions.h"
#include "editor/CanvasWidget.h"
#include "editor/ColorButton.h"
#include "editor/FMain.h"
#include "editor/HandlerGuard.h"
#include "editor/PanePlacement.h"
#include "objects/DrawGradient.h"
#include "platform/Arith.h"
#include "platform/Dc.h"
#include "platform/SysColor.h"
#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QToolButton>
#include <algorithm>

namespace {

constexpr int kLeft = 8;
constexpr int kFieldLeft = 100;
constexpr int kRowHeight = 22;
constexpr int kPatternPitch = 46;
constexpr int kPatternSide = 42;
constexpr int kPatternPicture = 40;
constexpr int kPreviewSide = 76;

// The colours of the pattern pictures: blue while the patterns can be chosen, grey while not.
constexpr std::int32_t kPatternBlue = 0xA00000;
constexpr std::int32_t kPatternGrey = 0x808080;
constexpr std::int32_t kPatternWhite = 0xFFFFFF;

void Caption(QWidget* pane, const QString& strText, int y)
{
    PaneCaption(pane, strText, kLeft, y, kFieldLeft - kLeft);
}

// The upper 16 bits of an object type give its family, and the outline handlers and the delete
// button accept the line family. A null object gives false, so callers pass the selection without
// a test of their own.
bool IsShape(const CPlaxObject* obj)
{
    return obj && (obj->ObjectType() & 0xFFFF0000) == potLine;
}

// Narrower than IsShape: a fill needs exactly a rectangle or an ellipse.
bool IsFillable(const CPlaxObject* obj)
{
    return obj && (obj->ObjectType() == potRect || obj->ObjectType() == potEllipse);
}

// Takes an option button out of its group's choice.
void Uncheck(QRadioButton* option)
{
    // Qt ignores setChecked(false) on the checked button of an auto-exclusive group, so
    // exclusivity is lifted for the call and then put back.
    option->setAutoExclusive(false);
    option->setChecked(false);
    option->setAutoExclusive(true);
}

} // namespace

// Draws one pattern into a new image; the pattern pictures and the preview both come from here.
// DrawGradient gets the centre first and then the corners: for 40 by 40 these are (20,-20), (0,0),
// (0,-40), (40,-40) and (40,0).
QImage FMain::GradientImage(QSize size, const QColor& back, std::uint8_t byPattern, std::int32_t crColor1,
                            std::int32_t crColor2)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(back);
    const std::int32_t w = size.width();
    const std::int32_t h = size.height();
    // Logical units are pixels with y growing upward from the top-left corner.
    const std::array<CPoint, 5> pt{{{rnd(w / 2.0), rnd(-h / 2.0)}, {0, 0}, {0, -h}, {w, -h}, {w, 0}}};
    Dc dc(image);
    dc.SetMapMode(MM_ISOTROPIC);
    dc.SetWindowExt(w, h);
    // The negative height turns the y axis over, so logical (0,-40) lands on pixel row 40. The
    // extents match in size, so the isotropic mode has no proportions to correct.
    dc.SetViewportExt(w, -h);
    // The clip takes device coordinates while DrawGradient takes logical ones, so the corners,
    // which start at pt[1], are converted once the mapping is in place.
    std::array<QPoint, 4> device;
    for (size_t i = 0; i < device.size(); ++i)
        device[i] = dc.LPtoDP(pt[i + 1].X, pt[i + 1].Y);
    dc.IntersectClipPolygon(device);
    DrawGradient(dc, pt, byPattern, crColor1, crColor2);
    return image;
}

// Lays the controls out from top to bottom with y as the running position. ShowPatternBoxDisabled
// stays last because it uses the option buttons, pattern pictures, colour buttons and preview made
// before it.
void FMain::BuildShapePane()
{
    BuildAddBox(frShape, frSHAdd, tbSH);
    QWidget* pane = frShape;

    int y = 56;
    Caption(pane, QStringLiteral("線の種類"), y);
    cmdSHLineType = PanePlace(new QPushButton, pane, kFieldLeft, y, 100);
    cmdSHLineType->setIconSize(FLineTypePal::StylePicture(1).size());
    y += 28;
    Caption(pane, QStringLiteral("線の色"), y);
    cmdSHLineColor = PanePlace(new ColorButton, pane, kFieldLeft, y, 64);
    y += 34;

    Caption(pane, QStringLiteral("塗りオプション"), y);
    const char* const modes[] = {"塗りつぶしなし", "塗りつぶし", "グラデーション"};
    for (size_t i = 0; i < optSHBkMode.size(); ++i) {
        optSHBkMode[i] = PanePlace(new QRadioButton(QString::fromUtf8(modes[i])), pane, kFieldLeft, y, 160);
        y += 24;
    }
    y += 4;
    Caption(pane, QStringLiteral("塗りつぶしの色"), y);
    cmdSHFillColor = PanePlace(new ColorButton, pane, kFieldLeft, y, 64);
    y += 34;

    Caption(pane, QStringLiteral("パターン"), y);
    y += kRowHeight;
    pctSHGraPtn = PanePlace(new QFrame, pane, kLeft, y, 5 * kPatternPitch + 4, 2 * kPatternPitch + 4);
    pctSHGraPtn->setFrameShape(QFrame::NoFrame);
    pctSHGraPtn->setAutoFillBackground(true);
    for (int i = 0; i < int(imgSHGraPtn.size()); ++i) {
        auto* picture = new QToolButton(pctSHGraPtn);
        picture->setAutoRaise(true);
        picture->setIconSize(QSize(kPatternPicture, kPatternPicture));
        // Pictures run in rows of five. Number 7 has column 2 and row 1, so it sits at (4 + 2 *
        // 46, 4 + 1 * 46) = (96, 50).
        picture->setGeometry(4 + (i % 5) * kPatternPitch, 4 + (i / 5) * kPatternPitch, kPatternSide, kPatternSide);
        imgSHGraPtn[size_t(i)] = picture;
    }
    shSHGraSel = new QFrame(pctSHGraPtn);
    shSHGraSel->setFrameShape(QFrame::Box);
    shSHGraSel->setLineWidth(1);
    shSHGraSel->resize(kPatternSide + 2, kPatternSide + 2);
    // The frame lies over a picture button, so clicks have to pass through it to the button
    // beneath.
    shSHGraSel->setAttribute(Qt::WA_TransparentForMouseEvents);
    shSHGraSel->hide();
    for (int i = 0; i < int(ilGraPtn.size()); ++i) {
        // Entries 0 to 9 are the blue pictures, and those from 10 on repeat the patterns in grey,
        // so entry 13 is pattern 3 in grey. ShowPatternBoxDisabled reaches them by adding
        // imgSHGraPtn.size(), which therefore has to stay 10.
        const bool bGrey = i >= 10;
        ilGraPtn[size_t(i)] = QPixmap::fromImage(GradientImage(QSize(kPatternPicture, kPatternPicture), Qt::white,
                                                              std::uint8_t(i % 10),
                                                              bGrey ? kPatternGrey : kPatternBlue, kPatternWhite));
    }
    y += 2 * kPatternPitch + 10;

    Caption(pane, QStringLiteral("色１"), y);
    cmdSHGraColor1 = PanePlace(new ColorButton, pane, kFieldLeft, y, 64);
    y += 28;
    Caption(pane, QStringLiteral("色２"), y);
    cmdSHGraColor2 = PanePlace(new ColorButton, pane, kFieldLeft, y, 64);
    // Moves back up 28 pixels so that the preview stands beside the two colour rows.
    auto* preview = PanePlace(new QGroupBox(QStringLiteral("プレビュー")), pane, 176, y - 28, 96, 104);
    pctSHGraPreview = PanePlace(new QLabel, preview, 10, 20, kPreviewSide, kPreviewSide);
    pctSHGraPreview->setFrameShape(QFrame::Panel);
    pctSHGraPreview->setFrameShadow(QFrame::Sunken);
    y += 28;
    cmdSHGraApply = PanePlace(new QPushButton(QStringLiteral("適用")), pane, kFieldLeft, y, 64, 26);
    y += 46;

    cmdSHDel = PanePlace(new QPushButton(QStringLiteral("削除")), pane, kLeft, y, 72, 26);
    cmdSHDup = PanePlace(new QPushButton(QStringLiteral("コピーを作成")), pane, kLeft + 80, y, 96, 26);

    // The gradient controls start as a disabled pattern box shows them.
    pctSHGraPtn->setEnabled(true);
    ShowPatternBoxDisabled();
}

void FMain::ConnectShapePane()
{
    connect(cmdSHLineType, &QPushButton::clicked, this, [this] { RunGuarded([this] { cmdSHLineType_Click(); }); });
    connect(cmdSHLineColor, &QPushButton::clicked, this, [this] { RunGuarded([this] { cmdSHLineColor_Click(); }); });
    for (int i = 0; i < int(optSHBkMode.size()); ++i)
        connect(optSHBkMode[size_t(i)], &QRadioButton::toggled, this, [this, i](bool bOn) {
            // toggled fires for the button going off as well as the one going on, and also when
            // code sets a button. The first case is dropped here, the second by the
            // m_bUpdatingPane test in optSHBkMode_Click.
            if (bOn)
                RunGuarded([this, i] { optSHBkMode_Click(i); });
        });
    connect(cmdSHFillColor, &QPushButton::clicked, this, [this] { RunGuarded([this] { cmdSHFillColor_Click(); }); });
    for (int i = 0; i < int(imgSHGraPtn.size()); ++i)
        connect(imgSHGraPtn[size_t(i)], &QToolButton::clicked, this, [this, i] { RunGuarded([this, i] { imgSHGraPtn_Click(i); }); });
    connect(cmdSHGraColor1, &QPushButton::clicked, this, [this] { RunGuarded([this] { cmdSHGraColor1_Click(); }); });
    connect(cmdSHGraColor2, &QPushButton::clicked, this, [this] { RunGuarded([this] { cmdSHGraColor2_Click(); }); });
    connect(cmdSHGraApply, &QPushButton::clicked, this, [this] { RunGuarded([this] { cmdSHGraApply_Click(); }); });
    connect(cmdSHDel, &QPushButton::clicked, this, [this] { RunGuarded([this] { cmdSHDel_Click(); }); });
    connect(cmdSHDup, &QPushButton::clicked, this, [this] { RunGuarded([this] { cmdSHDup_Click(); }); });
}

// Gate for the fill handlers: null while m_lMouseMode is mmPressed, and when nothing fillable is
// selected. The result is a plain pointer; m_objSelected keeps the object alive.
CPlaxObject* FMain::FillPaneObject() const
{
    return m_lMouseMode != mmPressed && IsFillable(m_objSelected.get()) ? m_objSelected.get() : nullptr;
}

void FMain::cmdSHLineType_Click()
{
    if (!IsShape(m_objSelected.get()))
        return;
    // The button's Tag holds the current style index and is handed to the palette. A result of -1
    // leaves the button, the undo record and the object as they were.
    const std::int32_t n = FLineTypePal::SelLineType(cmdSHLineType->property("Tag").toInt(), cmdSHLineType);
    if (n == -1)
        return;
    cmdSHLineType->setIcon(FLineTypePal::StylePicture(n));
    cmdSHLineType->setProperty("Tag", QString::number(n));
    std::int32_t lType = 0;
    std::int32_t lWidth = 0;
    IndexToLineStyle(n, lType, lWidth);
    // One undo record, made while the old values are still in place, covers type and width
    // together, because a single index decides both.
    m_undoInfo.SetUndoOp(uotLineStyle, m_objSelected);
    m_objSelected->SetLineType(lType);
    m_objSelected->SetLineWidth(lWidth);
    RefreshAfterPaneChange();
}

void FMain::cmdSHLineColor_Click()
{
    // PickButtonColor shows the palette, so it is tested last and not reached when the colour
    // could not be applied. After a choice the new colour is already in Tag, where it is read
    // below.
    if (m_lMouseMode == mmPressed || !IsShape(m_objSelected.get()) || PickButtonColor(cmdSHLineColor).isEmpty())
        return;
    m_undoInfo.SetUndoOp(uotEdgeColor, m_objSelected);
    m_objSelected->SetEdgeColor(HexToColor(cmdSHLineColor->property("Tag").toString()));
    RefreshAfterPaneChange();
}

void FMain::optSHBkMode_Click(int Index)
{
    CPlaxObject* obj = FillPaneObject();
    if (!obj || m_bUpdatingPane)
        return;
    // The low 24 bits are the colour and the fill mode sits above them. Only the mode is swapped,
    // so a shape with 0x123456 that is set to no fill and then back to solid has 0x123456 again.
    const std::int32_t c = obj->BackColor() & 0xFFFFFF;
    const std::int32_t crNew = Index == 0 ? c | cfNoColor : Index == 2 ? c | cfGradient : c;
    m_undoInfo.SetUndoOp(uotFillMode, m_objSelected);
    obj->SetBackColor(crNew);
    RefreshAfterPaneChange();
}

void FMain::cmdSHFillColor_Click()
{
    CPlaxObject* obj = FillPaneObject();
    if (!obj || PickButtonColor(cmdSHFillColor).isEmpty())
        return;
    m_undoInfo.SetUndoOp(uotBackColor, m_objSelected);
    obj->SetBackColor(HexToColor(cmdSHFillColor->property("Tag").toString()));
    RefreshAfterPaneChange();
}

// Changes the pending pattern and the preview; the object keeps its gradient until
// cmdSHGraApply_Click. The offset of one pixel centres the 44-pixel frame on the 42-pixel button.
void FMain::imgSHGraPtn_Click(int Index)
{
    const QPoint at = imgSHGraPtn[size_t(Index)]->pos();
    shSHGraSel->move(at.x() - 1, at.y() - 1);
    m_byGraPattern = std::uint8_t(Index);
    RefreshGradientPreview();
}

// The colour goes into the member passed by reference, not into the object, so no undo record is
// made here. FillPaneObject just keeps the palette shut when there is nothing to fill.
void FMain::PickGradientColor(QPushButton* button, std::int32_t& crColor)
{
    if (!FillPaneObject() || PickButtonColor(button).isEmpty())
        return;
    crColor = HexToColor(button->property("Tag").toString());
    RefreshGradientPreview();
}

void FMain::cmdSHGraColor1_Click() { PickGradientColor(cmdSHGraColor1, m_crGraColor1); }

void FMain::cmdSHGraColor2_Click() { PickGradientColor(cmdSHGraColor2, m_crGraColor2); }

void FMain::cmdSHGraApply_Click()
{
    CPlaxObject* obj = FillPaneObject();
    if (!obj)
        return;
    // A single undo record covers the four setters. The old colour stays beneath the gradient
    // flag, so a later switch to solid fill finds it.
    m_undoInfo.SetUndoOp(uotGradient, m_objSelected);
    obj->SetBackColor((obj->BackColor() & 0xFFFFFF) | cfGradient);
    obj->SetBackGraPattern(m_byGraPattern);
    obj->SetBackGraColor1(m_crGraColor1);
    obj->SetBackGraColor2(m_crGraColor2);
    RefreshAfterPaneChange();
    RefreshGradientPreview();
}

void FMain::cmdSHDel_Click()
{
    // DeletePaneObject uses m_doc and m_objSelected without testing them, so both are checked
    // here.
    if (m_doc && IsShape(m_objSelected.get()))
        DeletePaneObject();
}

void FMain::cmdSHDup_Click() { DuplicateSelection(); }

// Sets the option buttons first, because the colour section, the gradient section and the preview
// read the fill mode from the buttons rather than from the object. Without a fillable selection
// the buttons are unchecked and both sections take their disabled look.
void FMain::UpdateShapePane()
{
    const CPlaxObject* obj = m_objSelected.get();
    const bool f = IsFillable(obj);

    // The former value is restored at the end instead of false, so a caller that had already
    // raised the flag keeps it raised.
    const bool bUpdating = m_bUpdatingPane;
    m_bUpdatingPane = true;
    // Qt moves the focus away from a widget that gets disabled; handing it to the tabs beforehand
    // decides where it goes.
    QWidget* focus = QApplication::focusWidget();
    if (!f && std::find(optSHBkMode.begin(), optSHBkMode.end(), focus) != optSHBkMode.end())
        wndTab->setFocus(Qt::OtherFocusReason);
    for (QRadioButton* option : optSHBkMode) {
        option->setEnabled(f);
        if (!f)
            Uncheck(option);
    }
    if (f) {
        switch (GetColorFlags(obj->BackColor())) {
        case cfNoColor: optSHBkMode[0]->setChecked(true); break;
        case cfRGB: optSHBkMode[1]->setChecked(true); break;
        case cfGradient: optSHBkMode[2]->setChecked(true); break;
        default:
            // Flags other than these three leave no option chosen, which disables both sections
            // below.
            for (QRadioButton* option : optSHBkMode)
                Uncheck(option);
            break;
        }
    }
    m_bUpdatingPane = bUpdating;

    if (f && optSHBkMode[1]->isChecked()) {
        const QString strTag = ColorToHex(obj->BackColor());
        cmdSHFillColor->setEnabled(true);
        cmdSHFillColor->setProperty("Tag", strTag);
        SetButtonFace(*cmdSHFillColor, std::uint32_t(HexToColor(strTag)));
    } else {
        cmdSHFillColor->setEnabled(false);
        cmdSHFillColor->setProperty("Tag", QString());
        SetButtonFace(*cmdSHFillColor, vbButtonFace);
    }

    if (f && optSHBkMode[2]->isChecked()) {
        // The box's enabled state doubles as a record of the look now shown. If it is already
        // enabled, the pictures, frame and buttons are left alone; pattern and colour changes
        // redraw the preview in their own handlers.
        if (pctSHGraPtn->isEnabled())
            return;
        pctSHGraPtn->setEnabled(true);
        SetWidgetBackColor(*pctSHGraPtn, vbWindowBackground);
        for (size_t i = 0; i < imgSHGraPtn.size(); ++i)
            imgSHGraPtn[i]->setIcon(ilGraPtn[i]);
        // The remainder keeps the index inside the array: with ten pictures, a stored 12 selects
        // picture 2.
        const QPoint at = imgSHGraPtn[m_byGraPattern % imgSHGraPtn.size()]->pos();
        shSHGraSel->move(at.x() - 1, at.y() - 1);
        shSHGraSel->show();
        shSHGraSel->raise();
        for (auto [button, crColor] : {std::pair{cmdSHGraColor1, m_crGraColor1}, std::pair{cmdSHGraColor2, m_crGraColor2}}) {
            const QString strTag = ColorToHex(crColor);
            button->setEnabled(true);
            button->setProperty("Tag", strTag);
            SetButtonFace(*button, std::uint32_t(HexToColor(strTag)));
        }
        cmdSHGraApply->setEnabled(true);
        RefreshGradientPreview();
    } else if (pctSHGraPtn->isEnabled()) {
        ShowPatternBoxDisabled();
    }
}

// Leaves m_byGraPattern and the two colours untouched, so the enabled look can return with the
// same choice. The preview comes last and is blank while the gradient option is unchecked.
void FMain::ShowPatternBoxDisabled()
{
    pctSHGraPtn->setEnabled(false);
    SetWidgetBackColor(*pctSHGraPtn, vbButtonFace);
    for (size_t i = 0; i < imgSHGraPtn.size(); ++i)
        imgSHGraPtn[i]->setIcon(ilGraPtn[i + imgSHGraPtn.size()]);
    shSHGraSel->hide();
    for (QPushButton* button : {cmdSHGraColor1, cmdSHGraColor2}) {
        button->setEnabled(false);
        SetButtonFace(*button, vbButtonFace);
    }
    cmdSHGraApply->setEnabled(false);
    RefreshGradientPreview();
}

void FMain::RefreshGradientPreview() { pctSHGraPreview_Paint(); }

void FMain::pctSHGraPreview_Paint()
{
    // contentsRect leaves out the sunken frame, so the image fits inside it uncut.
    const QSize size = pctSHGraPreview->contentsRect().size();
    const QColor back = pctSHGraPreview->palette().color(QPalette::Window);
    if (!optSHBkMode[2]->isChecked()) {
        QImage empty(size, QImage::Format_RGB32);
        empty.fill(back);
        pctSHGraPreview->setPixmap(QPixmap::fromImage(empty));
        return;
    }
    pctSHGraPreview->setPixmap(
        QPixmap::fromImage(GradientImage(size, back, m_byGraPattern, m_crGraColor1, m_crGraColor2)));
}

/*
 * Builds and serves the pane that generates, deletes and rotates the QR code. The handlers work on
 * the selected object and do nothing when it is not a QR code. Generating checks the text and the
 * symbol version first, records the undo step, and only then changes the object; deleting hides
 * the symbol and empties its text, so a later generation can show it again. BuildQRPane has to run
 * before ConnectQRPane, which connects the widgets it creates.
 */
#include "docmodel/CPlaxDocument.h"
#include "docmodel/Conversions.h"
#include "editor/CanvasWidget.h"
#include "editor/EditControl.h"
#include "editor/FMain.h"
#include "editor/HandlerGuard.h"
#include "editor/PanePlacement.h"
#include "objects/CPlax2DCodeObject.h"
#include "objects/TwoDCodeLib.h"
#include "platform/MessageBox.h"
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

constexpr std::int32_t kLevelM = 1;
// Larger symbols do not fit a label.
constexpr std::int32_t kMaxVersion = 10;
// A symbol shown for the first time has modules of 0.3 mm.
constexpr std::int32_t kNewModuleSize = 30;

// The smallest version that holds strText at level M; 0 when none does or there is no
// library to ask.
std::int32_t VersionFor(const QString& strText)
{
    // The version is asked for the text's ANSI bytes, so characters that take two bytes fill a
    // symbol faster.
    ByteArray bytes;
    StrToAnsiArray(bytes, strText, std::int32_t(strText.size()));
    const auto lib = g_h2DCodeLib;
    if (!lib)
        return 0;
    return lib->CalcVersion(QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())), kLevelM);
}

} // namespace

void FMain::BuildQRPane()
{
    QWidget* pane = frQRCode;
    PaneCaption(pane, QStringLiteral("QRコードに埋め込む情報"), 8, 8, 256);
    txtQRInput = PaneTextBox(pane, 8, 30, 256, 120);
    cmdQRGen = PanePlace(new QPushButton(QStringLiteral("QRコード生成")), pane, 8, 158, 130, 26);
    cmdQRDel = PanePlace(new QPushButton(QStringLiteral("削除")), pane, 146, 158, 72, 26);
    PaneCaption(pane, QStringLiteral("回転角度"), 8, 196, 72);
    cbxQRRot = PanePlace(new QComboBox, pane, 84, 196, 64);
    cbxQRRot->addItems(PaneRotationAngles());
    PaneCaption(pane, QStringLiteral("度"), 154, 196, 24);

    const QString notes[] = {
        QStringLiteral("QRコードに埋め込める情報は漢字130文字程度です。"),
        QStringLiteral("シールの材質によって読み取りができない場合がありますので、読み取りテストをおすすめします。"),
        QStringLiteral("QRコードは登録商標です。"),
    };
    int y = 232;
    for (const QString& strNote : notes) {
        QLabel* note = PanePlace(new QLabel(strNote), pane, 8, y, 256, 40);
        note->setWordWrap(true);
        note->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // Labels 40 high with a gap of 4, at 232, 276 and 320.
        y += 44;
    }
}

void FMain::ConnectQRPane()
{
    connect(cmdQRGen, &QPushButton::clicked, this, [this] { RunGuarded([this] { cmdQRGen_Click(); }); });
    connect(cmdQRDel, &QPushButton::clicked, this, [this] { RunGuarded([this] { cmdQRDel_Click(); }); });
    connect(cbxQRRot, &QComboBox::currentIndexChanged, this, [this] { RunGuarded([this] { cbxQRRot_Click(); }); });
}

// Null when nothing is selected, and also for another kind of object or a multi-selection.
std::shared_ptr<CPlax2DCodeObject> FMain::SelectedQRCode() const
{
    return std::dynamic_pointer_cast<CPlax2DCodeObject>(m_objSelected);
}

void FMain::cmdQRGen_Click()
{
    const auto qr = SelectedQRCode();
    if (!qr)
        return;
    const QString strText = EditControl(txtQRInput).Text();
    if (strText.isEmpty()) {
        // The refusals come before the undo step, so a rejected entry leaves the symbol and the
        // undo state as they were.
        RefuseSymbolEntry(QStringLiteral("QRコードに埋め込む情報を入力してください。"), MB_ICONEXCLAMATION, txtQRInput);
        return;
    }
    const std::int32_t v = VersionFor(strText);
    if (v == 0) {
        RefuseSymbolEntry(QStringLiteral("QRコードを生成できませんでした。"), MB_ICONHAND, txtQRInput);
        return;
    }
    if (v > kMaxVersion) {
        RefuseSymbolEntry(QStringLiteral("入力された文面が長すぎてQRコードを生成できません。文面を短くしてください。"),
                          MB_ICONEXCLAMATION, txtQRInput);
        return;
    }

    m_undoInfo.SetUndoOp(uot2DCode, qr);
    qr->SetText(strText);
    // A symbol already on the label keeps its place, size, colours and rotation; only one that was
    // hidden is laid out anew.
    if (!qr->Visible()) {
        // A QR symbol of version v has 4v + 17 modules a side, and 8 more leave a quiet zone of
        // four on both sides. Version 1 gives 29 * 30 = 870, or 8.7 mm; version 10 gives 1950.
        const std::int32_t lSide = (4 * v + 25) * kNewModuleSize;
        qr->SetWidth(lSide);
        qr->SetHeight(qr->Width());
        // Centres the symbol on the origin: a side of 870 gives Left -435 and Top 435.
        qr->SetLeft(-qr->Width() / 2);
        qr->SetTop(qr->Height() / 2);
        qr->SetForeColor(0);
        qr->SetBackColor(0xFFFFFF);
        qr->SetRotation(0);
        qr->SetVisible(true);
        qr->SetPrintable(true);
    }
    SetDirty(true, false);
    UpdateControls();
    wndDraw->update();
}

void FMain::cmdQRDel_Click()
{
    const auto qr = SelectedQRCode();
    if (!qr)
        return;
    HideSymbol(uot2DCode, [this, qr] {
        qr->SetText(QString());
        txtQRInput->clear();
    });
}

void FMain::cbxQRRot_Click()
{
    // The box also signals when code changes it. ClearSelection drops the selection before it
    // resets the box, so no QR code is found here then.
    if (SelectedQRCode() && m_lMouseMode != mmPressed)
        ChooseListRotation(cbxQRRot, 1);
}

/*
 * Holds the controls and the flow that print dialogs have in common: printer, count and
 * start-position offset. LoadPrinters and LoadAdjust copy the settings in m_pi to the controls,
 * and the frame functions arrange those controls. A chosen printer and a changed count go to m_pi
 * along the way, the offset only through ReadAdjust when the user prints or switches to the other
 * dialog. PrintAndClose checks the input, fills m_pi, calls PrintDoc and closes; done then puts
 * the copies back to one.
 */
#include "dialogs/PrintDialogBase.h"
#include "platform/CPrintInfo.h"
#include "dialogs/NoInputMethod.h"
#include "dialogs/PdfFileName.h"
#include "dialogs/UiFont.h"
#include "dialogs/UpDown.h"
#include "docmodel/CPlaxDocument.h"
#include "docmodel/Conversions.h"
#include "docmodel/ProcessState.h"
#include "docmodel/ShowMsg.h"
#include "platform/PrinterDriver.h"
#include "platform/PrinterSystem.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>
#include <cstdlib>

namespace {

const QString kNoPrinterMsg = QStringLiteral("プリンタを選択してください。");
const QString kCountMsg = QStringLiteral("印刷枚数は1～999の整数で指定してください。");
const QString kAdjustMsg = QStringLiteral("ずれ調整の値は 0～30 の整数で入力してください");
const QString kPrintFailedMsg = QStringLiteral("印刷できませんでした。");

constexpr int kMaxCount = 999;
constexpr int kMaxAdjustMm = 30;

QLineEdit* NumberBox(const QString& strText, int nMaxLength)
{
    auto* box = new QLineEdit(strText);
    box->setMaxLength(nMaxLength);
    box->setFixedWidth(nMaxLength * 10 + 16);
    box->setAlignment(Qt::AlignRight);
    DisableInputMethod(*box);
    return box;
}

// A box and its arrows side by side, with the unit after them.
QHBoxLayout* NumberRow(QLineEdit* box, UpDown* spin, const QString& strUnit)
{
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    row->addWidget(box);
    row->addWidget(spin);
    row->addSpacing(4);
    row->addWidget(new QLabel(strUnit));
    row->addStretch();
    return row;
}

// The digits of a box that holds digits only; anything else counts as none.
int BoxNumber(const QLineEdit* box)
{
    return IsDigitsOnly(box->text(), true) ? box->text().toInt() : 0;
}

bool IsWholeNumberIn(const QString& strText, int lMin, int lMax)
{
    return IsDigitsOnly(strText, true) && strText.toInt() >= lMin && strText.toInt() <= lMax;
}

// Keys that edit or leave the box pass; a typed character passes only when it is a digit or
// Backspace, so neither letters nor the clipboard's control characters reach the box.
bool IsAcceptedKey(const QKeyEvent& key)
{
    switch (key.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
        return true;
    default:
        break;
    }
    const QString text = key.text();
    // Arrow keys, Home and End carry no text, so they pass here.
    return text.isEmpty() || IsDigitsOnly(text, true);
}

} // namespace

// Members are initialised in the order the class declares them, not the order of this list, so
// each box has to be declared before the arrows built on it. The boxes and buttons are created
// without a parent and get one from the layout they are put in. cmdOK, unlike cmdCancel, gets no
// click handler here.
PrintDialogBase::PrintDialogBase(CPrintInfo& pi, const CPlaxDocument& doc, const PrinterDriver& driver,
                                 QWidget* parent)
    : QDialog(parent)
    , cbxPrinterName(new QComboBox)
    , txtCount(NumberBox(QStringLiteral("1"), 3))
    , spinCount(new UpDown(txtCount, 1, kMaxCount, 1))
    , chkAdjust(new QCheckBox(QStringLiteral("ずれ調整")))
    , optHAdjust{new QRadioButton(QStringLiteral("左へ")), new QRadioButton(QStringLiteral("右へ"))}
    , txtHAdjust(NumberBox(QStringLiteral("0"), 2))
    , spinHAdjust(new UpDown(txtHAdjust, 0, kMaxAdjustMm, 0))
    , optVAdjust{new QRadioButton(QStringLiteral("上へ")), new QRadioButton(QStringLiteral("下へ"))}
    , txtVAdjust(NumberBox(QStringLiteral("0"), 2))
    , spinVAdjust(new UpDown(txtVAdjust, 0, kMaxAdjustMm, 0))
    , cmdResetAdjust(new QPushButton(QStringLiteral("リセット")))
    , cmdOK(new QPushButton(QStringLiteral("印刷")))
    , cmdCancel(new QPushButton(QStringLiteral("キャンセル")))
    , m_pi(pi)
    , m_doc(doc)
    , m_driver(driver)
{
    setFont(UiFont());
    cbxPrinterName->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cbxPrinterName->setMinimumContentsLength(24);
    // Enter stays with cmdOK: an auto-default button would take it over while it has the focus, so
    // the others give that up.
    cmdOK->setDefault(true);
    cmdOK->setAutoDefault(false);
    cmdCancel->setAutoDefault(false);
    cmdResetAdjust->setAutoDefault(false);
    for (auto* box : {txtCount, txtHAdjust, txtVAdjust})
        box->installEventFilter(this);

    connect(cbxPrinterName, &QComboBox::currentIndexChanged, this, &PrintDialogBase::cbxPrinterName_Click);
    connect(chkAdjust, &QCheckBox::toggled, this, &PrintDialogBase::chkAdjust_Click);
    connect(cmdResetAdjust, &QPushButton::clicked, this, &PrintDialogBase::cmdResetAdjust_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &PrintDialogBase::cmdCancel_Click);
    spinCount->SetChangeHandler([this] { spinCount_Change(); });
}

QGroupBox* PrintDialogBase::PrinterFrame(QPushButton* cmdProperty)
{
    auto* frPrinter = new QGroupBox(QStringLiteral("プリンタ"));
    auto* layout = new QHBoxLayout(frPrinter);
    auto* label = new QLabel(QStringLiteral("名前(&M):"));
    label->setBuddy(cbxPrinterName);
    layout->addWidget(label);
    layout->addWidget(cbxPrinterName, 1);
    layout->addWidget(cmdProperty);
    cmdProperty->setAutoDefault(false);
    return frPrinter;
}

QGroupBox* PrintDialogBase::CountFrame(const QString& strCaption, const QString& strUnit)
{
    auto* frCount = new QGroupBox(strCaption);
    auto* layout = new QVBoxLayout(frCount);
    layout->addLayout(NumberRow(txtCount, spinCount, strUnit));
    return frCount;
}

QGroupBox* PrintDialogBase::AdjustFrame()
{
    auto* frAdjust = new QGroupBox;
    auto* layout = new QGridLayout(frAdjust);
    auto* head = new QHBoxLayout;
    head->addWidget(chkAdjust);
    head->addSpacing(12);
    head->addWidget(new QLabel(QStringLiteral("印刷開始位置を調整します")));
    head->addStretch();
    layout->addLayout(head, 0, 0, 1, 2);

    // In each pair index 0 is left or up and index 1 is right or down; LoadAdjust and ReadAdjust
    // rely on that order.
    const auto direction = [](const QString& strCaption, const std::array<QRadioButton*, 2>& opt, QLineEdit* box,
                              UpDown* spin) {
        // Radio buttons exclude one another among those with the same parent, so each direction
        // has a group box of its own; in a shared one, choosing up would release left.
        auto* frame = new QGroupBox(strCaption);
        auto* rows = new QVBoxLayout(frame);
        auto* buttons = new QHBoxLayout;
        buttons->addWidget(opt[0]);
        buttons->addWidget(opt[1]);
        rows->addLayout(buttons);
        rows->addLayout(NumberRow(box, spin, QStringLiteral("mm")));
        return frame;
    };
    layout->addWidget(direction(QStringLiteral("横方向"), optHAdjust, txtHAdjust, spinHAdjust), 1, 0);
    layout->addWidget(direction(QStringLiteral("縦方向"), optVAdjust, txtVAdjust, spinVAdjust), 1, 1);
    layout->addWidget(cmdResetAdjust, 2, 1, Qt::AlignRight);
    return frAdjust;
}

void PrintDialogBase::LoadPrinters()
{
    const QStringList names = m_driver.PrinterNames();
    {
        // Adding names to an empty list selects the first and reports it, which would overwrite
        // the printer name in m_pi before it is looked up. With signals held back the handler runs
        // once, below.
        const QSignalBlocker blocker(cbxPrinterName);
        cbxPrinterName->clear();
        cbxPrinterName->addItems(names);
        // A printer that is gone from the list gives -1 and the first one is taken instead. With
        // no printers at all the index stays -1 and the handler is not called.
        const int lFound = names.indexOf(m_pi.PrinterName());
        cbxPrinterName->setCurrentIndex(lFound >= 0 ? lFound : 0);
    }
    if (cbxPrinterName->currentIndex() >= 0)
        cbxPrinterName_Click();
}

void PrintDialogBase::LoadAdjust()
{
    // m_pi keeps offsets in hundredths of a millimetre, positive to the right and upward: H -500
    // shows as left 5, V -300 as down 3. Zero selects left and up, and a part below a whole
    // millimetre is dropped, so 550 shows as 5.
    chkAdjust->setChecked(m_pi.AdjustFlg());
    optHAdjust[m_pi.AdjustH() > 0 ? 1 : 0]->setChecked(true);
    optVAdjust[m_pi.AdjustV() < 0 ? 1 : 0]->setChecked(true);
    txtHAdjust->setText(QString::number(std::abs(m_pi.AdjustH()) / 100));
    txtVAdjust->setText(QString::number(std::abs(m_pi.AdjustV()) / 100));
    // Setting the check box to the state it already has emits no toggled signal, so the controls
    // are brought in line here.
    EnableAdjust();
}

void PrintDialogBase::cbxPrinterName_Click()
{
    m_pi.SetPrinterName(cbxPrinterName->currentText());
    m_pi.SetPaperSize(m_doc.PaperWidth(), m_doc.PaperHeight());
}

void PrintDialogBase::chkAdjust_Click()
{
    EnableAdjust();
}

void PrintDialogBase::EnableAdjust()
{
    const bool bOn = chkAdjust->isChecked();
    // chkAdjust is left out, or it could not be turned on again.
    const std::initializer_list<QWidget*> controls{cmdResetAdjust, optHAdjust[0], optHAdjust[1], optVAdjust[0],
                                                   optVAdjust[1], txtHAdjust, txtVAdjust, spinHAdjust,
                                                   spinVAdjust};
    for (QWidget* control : controls)
        control->setEnabled(bOn);
}

void PrintDialogBase::cmdResetAdjust_Click()
{
    // Only the controls change; m_pi keeps the old offset until ReadAdjust.
    optHAdjust[0]->setChecked(true);
    optVAdjust[0]->setChecked(true);
    txtHAdjust->setText(QStringLiteral("0"));
    txtVAdjust->setText(QStringLiteral("0"));
}

void PrintDialogBase::spinCount_Change()
{
    // The box holds three characters at most, so the number fits 16 bits; an empty box gives 0.
    m_pi.SetCopies(static_cast<std::int16_t>(BoxNumber(txtCount)));
}

void PrintDialogBase::txtCount_LostFocus()
{
    const QString strText = txtCount->text();
    // An empty box is let go here; CheckCount refuses it when printing.
    if (strText.isEmpty())
        return;
    bool ok = false;
    const double dValue = strText.trimmed().toDouble(&ok);
    // Text such as 1.5 is refused. The finite test is needed because inf reads as a number and
    // equals its own truncation.
    if (!ok || !std::isfinite(dValue) || std::trunc(dValue) != dValue) {
        ShowMsg(kCountMsg, 48);
        txtCount->setFocus();
        return;
    }
    // A whole number out of range, such as 0, is not stored and brings no message here; CheckCount
    // reports it when printing.
    if (dValue >= 1 && dValue <= kMaxCount)
        m_pi.SetCopies(static_cast<std::int16_t>(dValue));
}

bool PrintDialogBase::CheckCount()
{
    if (IsWholeNumberIn(txtCount->text(), 1, kMaxCount))
        return true;
    ShowMsg(kCountMsg, 48);
    txtCount->setFocus();
    return false;
}

bool PrintDialogBase::CheckAdjustBox(QLineEdit* box)
{
    if (IsWholeNumberIn(box->text(), 0, kMaxAdjustMm))
        return true;
    ShowMsg(kAdjustMsg, 48);
    box->setFocus();
    return false;
}

bool PrintDialogBase::InputCheck(bool bCheckCount)
{
    // The first failure ends the check, so the user gets one message at a time, with the focus on
    // the control it is about.
    if (cbxPrinterName->currentText().isEmpty()) {
        ShowMsg(kNoPrinterMsg, 48);
        cbxPrinterName->setFocus();
        return false;
    }
    if (bCheckCount && !CheckCount())
        return false;
    if (!chkAdjust->isChecked())
        return true;
    return CheckAdjustBox(txtVAdjust) && CheckAdjustBox(txtHAdjust);
}

// With the adjustment off its boxes are not checked and may have been emptied; an empty box
// then counts as no offset.
void PrintDialogBase::ReadAdjust()
{
    m_pi.SetAdjustFlg(chkAdjust->isChecked());
    // The reverse of LoadAdjust: 5 to the left becomes -500 and 3 down becomes -300. The negative
    // button is the first for H but the second for V.
    m_pi.SetAdjustH(BoxNumber(txtHAdjust) * (optHAdjust[0]->isChecked() ? -1 : 1) * 100);
    m_pi.SetAdjustV(BoxNumber(txtVAdjust) * (optVAdjust[1]->isChecked() ? -1 : 1) * 100);
}

void PrintDialogBase::OpenPrinterProperties()
{
    // The properties dialog can change the copies in m_pi, so the box is refreshed from there.
    if (m_pi.OpenPropertyDlg(this))
        txtCount->setText(QString::number(m_pi.Copies()));
}

void PrintDialogBase::PrintAndClose()
{
    if (!InputCheck(true))
        return;
    // The PDF printer writes where the user says, asked afresh for each print; giving up
    // there gives up the print and leaves this dialog as it was.
    QString strPdfFile;
    if (cbxPrinterName->currentText() == PdfPrinterName) {
        strPdfFile = AskPdfFileName(m_doc);
        if (strPdfFile.isEmpty())
            return;
        PrinterSystem::SetPdfOutputPath(strPdfFile);
    }
    CPoint ptOffset{0, 0};
    m_pi.SetPrinterName(cbxPrinterName->currentText());
    // Enter prints without the focus leaving the box, so a count just typed may not have reached
    // m_pi yet.
    m_pi.SetCopies(static_cast<std::int16_t>(BoxNumber(txtCount)));
    ReadAdjust();
    // Switched off, the offset is still kept in m_pi, but the print gets 0, 0.
    if (m_pi.AdjustFlg())
        ptOffset = CPoint{m_pi.AdjustH(), m_pi.AdjustV()};

    SetMousePointer(vbHourglass);
    const bool bPrinted = PrintDoc(ptOffset);
    SetMousePointer(vbDefault);
    if (!bPrinted) {
        const QString strReason = m_doc.ErrMsg();
        ShowMsg(strReason.isEmpty() ? kPrintFailedMsg : kPrintFailedMsg + QStringLiteral("\r\n") + strReason, 16);
    } else if (!strPdfFile.isEmpty()) {
        // Only a folder the file could be written to is worth starting the next print in.
        RememberPdfFolder(strPdfFile);
    }

    // This point is reached after a failed print too, so the dialog closes once the message has
    // been shown.
    m_bResult = true;
    m_pi.SetCopies(1);
    m_pi.SaveAdjustSettings();
    accept();
}

void PrintDialogBase::SwitchToOtherDialog()
{
    if (!InputCheck(false))
        return;
    // Accepted with m_bResult false is a third outcome, apart from a print (true) and Cancel
    // (rejected). The offset is handed on through m_pi; the count went unchecked, since done sets
    // the copies to one.
    m_bResult = false;
    ReadAdjust();
    accept();
}

void PrintDialogBase::cmdCancel_Click()
{
    reject();
}

// However the dialog closes, the copies go back to one: the count of a print or of a
// partial run never reaches the next job unasked.
void PrintDialogBase::done(int r)
{
    m_pi.SetCopies(1);
    QDialog::done(r);
}

bool PrintDialogBase::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress)
        return !IsAcceptedKey(*static_cast<QKeyEvent*>(event));
    if (watched == txtCount && event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Another window taking the focus (a message box among them) is no leaving of the box.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            // The box is examined once the focus has settled, so a click that moved it to a
            // button is not lost half-way, and a check the button itself made is not repeated.
            // Cancel is exempt: a wrong count never keeps the user from giving up.
            QTimer::singleShot(0, this, [this] {
                // Passing this as context drops the call if the dialog is destroyed first; the
                // tests drop it when the dialog was closed or the focus came back to the box.
                if (isVisible() && !txtCount->hasFocus() && QApplication::focusWidget() != cmdCancel &&
                    txtCount_Validate())
                    txtCount_LostFocus();
            });
    }
    return QDialog::eventFilter(watched, event);
}

/*
 * Builds and runs the whole-sheet print dialog on top of PrintDialogBase. Disp shows it modally
 * and hands back Result(), which tells the caller whether the partial print dialog was asked for.
 * The constructor assembles the frames and buttons, connects the clicks and ends with Form_Load,
 * which puts the run's settings into the fields. The click handlers pass straight on to the base
 * class, while PrintDoc and txtCount_Validate supply this dialog's own printing call and count
 * check.
 */
#include "dialogs/FPrintSheet.h"
#include "platform/CPrintInfo.h"
#include "dialogs/UpDown.h"
#include "docmodel/CPlaxDocument.h"
#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

bool FPrintSheet::Disp(CPrintInfo& pi, const CPlaxDocument& doc)
{
    bool bResult = true;
    {
        // The inner block destroys the dialog before processEvents runs, so its window is gone
        // when the one under it repaints; the result is copied out first.
        FPrintSheet form(pi, doc, PrinterSystem::Instance(), QApplication::activeWindow());
        form.exec();
        bResult = form.Result();
    }
    // The window under the dialog repaints before anything else happens.
    QCoreApplication::processEvents();
    return bResult;
}

FPrintSheet::FPrintSheet(CPrintInfo& pi, const CPlaxDocument& doc, const PrinterDriver& driver, QWidget* parent)
    : PrintDialogBase(pi, doc, driver, parent)
    , cmdProperty(new QPushButton(QStringLiteral("プロパティ(&R)...")))
    , cmdPart(new QPushButton(QStringLiteral("部分印刷(&S)≫")))
{
    setWindowTitle(QStringLiteral("シート印刷　〔用紙全体に印刷します。〕"));
    // A QPushButton in a dialog is auto-default unless told otherwise, and Enter could then switch
    // dialogs instead of printing.
    cmdPart->setAutoDefault(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PrinterFrame(cmdProperty));

    auto* middle = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(CountFrame(QStringLiteral("用紙枚数"), QStringLiteral("枚")));
    left->addWidget(new QLabel(QStringLiteral("用紙はタテ方向に\nセットしてください。")));
    left->addStretch();
    middle->addLayout(left);
    middle->addWidget(AdjustFrame(), 1);
    layout->addLayout(middle);

    auto* part = new QHBoxLayout;
    part->addWidget(new QLabel(QStringLiteral("用紙のうち、必要な分だけに\n印刷する場合はこちらへ　　　　　 ⇒")));
    part->addWidget(cmdPart);
    part->addStretch();
    layout->addLayout(part);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdProperty, &QPushButton::clicked, this, &FPrintSheet::cmdProperty_Click);
    connect(cmdOK, &QPushButton::clicked, this, &FPrintSheet::cmdOK_Click);
    connect(cmdPart, &QPushButton::clicked, this, &FPrintSheet::cmdPart_Click);
    Form_Load();
}

void FPrintSheet::Form_Load()
{
    LoadPrinters();
    txtCount->setText(QString::number(m_pi.Copies()));
    LoadAdjust();
    // The way to the partial print dialog is open just for a document whose Multi() is true.
    cmdPart->setEnabled(m_doc.Multi());
}

void FPrintSheet::cmdProperty_Click()
{
    OpenPrinterProperties();
}

void FPrintSheet::cmdOK_Click()
{
    PrintAndClose();
}

void FPrintSheet::cmdPart_Click()
{
    SwitchToOtherDialog();
}

bool FPrintSheet::PrintDoc(const CPoint& ptOffset)
{
    return m_doc.PrintDocument(m_pi, ptOffset);
}

bool FPrintSheet::txtCount_Validate()
{
    return CheckCount();
}

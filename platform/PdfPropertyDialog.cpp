/*
 * Runs a modal dialog for paper and orientation and writes the choice into the caller's settings
 * only after OK; on cancel they stay untouched. Each paper in the combo box carries its code as
 * item data, so the current choice is found and read back by code and not by position or text.
 */
#include "platform/PdfPropertyDialog.h"
#include "platform/Arith.h"
#include "platform/PaperCodes.h"
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// "A4 (210 × 297 mm)": the name and the portrait size to a tenth of a millimetre.
QString PaperText(const QString& strName, const QPageSize& size)
{
    const QSizeF mm = size.size(QPageSize::Millimeter);
    // Six significant digits in 'g' format drop trailing zeros: 297.0 shows as 297, while 215.9
    // keeps its tenth.
    const auto side = [](qreal value) { return QLocale::c().toString(rndD(value * 10) / 10, 'g', 6); };
    return QStringLiteral("%1 (%2 × %3 mm)").arg(strName, side(mm.width()), side(mm.height()));
}

// A side as the settings store it: 297 mm becomes 2970. Sixteen bits hold at most 3276.7 mm.
std::int16_t Tenths(qreal millimetres)
{
    return static_cast<std::int16_t>(rndD(millimetres * 10));
}

} // namespace

bool ShowPdfPropertyDialog(QWidget* parent, const QString& strPrinterName, PrinterSettings& settings)
{
    QDialog dialog(parent);
    dialog.setWindowTitle(strPrinterName + QStringLiteral(" のプロパティ"));

    auto* paper = new QComboBox;
    for (const auto& entry : kPaperCodes)
        paper->addItem(PaperText(QString::fromUtf8(entry.name), QPageSize(entry.id)), entry.code);
    const QPageSize current = PageSizeOf(settings);
    if (settings.dmPaperSize == DMPAPER_USER && current.isValid())
        paper->addItem(PaperText(QStringLiteral("ユーザー定義サイズ"), current), DMPAPER_USER);
    // findData answers -1 for a code not in the list, which max turns into the first entry, A3.
    paper->setCurrentIndex(std::max(0, paper->findData(settings.dmPaperSize)));
    auto* paperLabel = new QLabel(QStringLiteral("用紙サイズ(&Z):"));
    paperLabel->setBuddy(paper);

    auto* portrait = new QRadioButton(QStringLiteral("縦(&P)"));
    auto* landscape = new QRadioButton(QStringLiteral("横(&L)"));
    (settings.dmOrientation == DMORIENT_LANDSCAPE ? landscape : portrait)->setChecked(true);
    // The row's layout makes both buttons children of this box, and radio buttons of one parent
    // exclude each other.
    auto* orientation = new QGroupBox(QStringLiteral("印刷の向き"));
    auto* orientationRow = new QHBoxLayout(orientation);
    orientationRow->addWidget(portrait);
    orientationRow->addWidget(landscape);
    orientationRow->addStretch();

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("キャンセル"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);

    auto* paperRow = new QHBoxLayout;
    paperRow->addWidget(paperLabel);
    paperRow->addWidget(paper, 1);
    // Being the dialog's own layout, it gives the dialog ownership of the widgets made with new,
    // which go when the dialog does.
    auto* layout = new QVBoxLayout(&dialog);
    layout->addLayout(paperRow);
    layout->addWidget(orientation);
    layout->addWidget(buttons);

    if (dialog.exec() != QDialog::Accepted)
        return false;
    const auto code = static_cast<std::int16_t>(paper->currentData().toInt());
    // The user-defined entry stands for the size the settings already hold, so choosing it leaves
    // code and size alone.
    if (code != DMPAPER_USER) {
        // The code alone is enough here, since PageSizeOf searches the table before it looks at
        // any size.
        const QSizeF mm = PageSizeOf(PrinterSettings{.dmPaperSize = code}).size(QPageSize::Millimeter);
        settings.dmPaperSize = code;
        settings.dmPaperWidth = Tenths(mm.width());
        settings.dmPaperLength = Tenths(mm.height());
    }
    settings.dmOrientation = landscape->isChecked() ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    settings.dmFields |= DM_ORIENTATION | DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH;
    return true;
}

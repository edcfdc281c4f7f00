/*
 * Turns the settings block of a printer driver into Qt print jobs and back. Each request that
 * needs a printer builds a fresh QPrinter from its name, then either reads its settings out or
 * applies the caller's settings to it. The PDF printer is singled out by name before Qt is asked,
 * since Qt knows only the system's printers. Its output path is shared by the whole program and
 * copied into a printer as that printer is made, so it must be set before the job is created.
 */
#include "platform/PrinterSystem.h"
#include "platform/Arith.h"
#include "platform/PaperCodes.h"
#include "platform/PdfPropertyDialog.h"
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>
#include <cmath>

namespace {

QString& PdfOutputPathStore()
{
    static QString path;
    return path;
}

// A paper side held in a 16-bit field; a side beyond it is held as the largest value.
std::int16_t PaperSide(qreal tenthsOfMillimetre)
{
    // Clamping has to come before the cast: 40000 tenths becomes 32767 instead of wrapping round
    // to a negative side.
    return static_cast<std::int16_t>(std::clamp<qreal>(tenthsOfMillimetre, 0, 32767));
}

// A print job on the named printer with the printer's own defaults.
std::unique_ptr<QPrinter> NewPrinter(const QString& printerName)
{
    if (printerName == PdfPrinterName) {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        // An empty name would turn the job into one for the system's printer.
        if (!PrinterSystem::PdfOutputPath().isEmpty())
            printer->setOutputFileName(PrinterSystem::PdfOutputPath());
        printer->setPageSize(QPageSize(QPageSize::A4));
        // A file has no unprintable edge: the printable area is the whole paper.
        printer->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
        return printer;
    }
    // An unknown name gives a null info, and the null pointer returned for it becomes an empty
    // result, false or a null job in the callers.
    const QPrinterInfo info = QPrinterInfo::printerInfo(printerName);
    if (info.isNull())
        return nullptr;
    auto printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    if (!printer->isValid())
        return nullptr;
    return printer;
}

PrinterSettings SettingsOf(const QPrinter& printer)
{
    const QPageLayout layout = printer.pageLayout();
    const QPageSize pageSize = layout.pageSize();
    // The size is that of the upright sheet, whatever the orientation: landscape A4 still gives
    // 2100 by 2970 tenths, and only dmOrientation tells that it is turned.
    const QSizeF millimetres = pageSize.size(QPageSize::Millimeter);

    PrinterSettings settings;
    settings.dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH | DM_COPIES | DM_PRINTQUALITY;
    settings.dmOrientation = layout.orientation() == QPageLayout::Landscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    // Stands unless the table has a code for the page; the sides are filled in either way.
    settings.dmPaperSize = DMPAPER_USER;
    for (const auto& entry : kPaperCodes) {
        if (entry.id == pageSize.id())
            settings.dmPaperSize = entry.code;
    }
    settings.dmPaperWidth = PaperSide(rndD(millimetres.width() * 10));
    settings.dmPaperLength = PaperSide(rndD(millimetres.height() * 10));
    settings.dmCopies = static_cast<std::int16_t>(std::clamp(printer.copyCount(), 1, 32767));
    settings.dmPrintQuality = static_cast<std::int16_t>(std::clamp(printer.resolution(), 1, 32767));
    return settings;
}

// Fields the printer cannot take (no paper, no orientation, no copies) keep the printer's own.
void Apply(QPrinter& printer, const PrinterSettings& settings)
{
    const QPageSize pageSize = PageSizeOf(settings);
    if (pageSize.isValid())
        printer.setPageSize(pageSize);
    // Orientation, copies and quality are judged by their values alone; dmFields is not consulted
    // for them.
    if (settings.dmOrientation == DMORIENT_PORTRAIT)
        printer.setPageOrientation(QPageLayout::Portrait);
    else if (settings.dmOrientation == DMORIENT_LANDSCAPE)
        printer.setPageOrientation(QPageLayout::Landscape);
    if (settings.dmCopies >= 1)
        printer.setCopyCount(settings.dmCopies);
    // A negative quality such as DMRES_MEDIUM (-3) leaves the resolution the printer was made
    // with, while 600 sets 600 dots per inch.
    if (settings.dmPrintQuality > 0)
        printer.setResolution(settings.dmPrintQuality);
}

} // namespace

const PrinterSystem& PrinterSystem::Instance()
{
    static const PrinterSystem instance;
    return instance;
}

void PrinterSystem::SetPdfOutputPath(const QString& path)
{
    PdfOutputPathStore() = path;
}

QString PrinterSystem::PdfOutputPath()
{
    return PdfOutputPathStore();
}

QStringList PrinterSystem::PrinterNames() const
{
    QStringList names = QPrinterInfo::availablePrinterNames();
    names.append(PdfPrinterName);
    return names;
}

QString PrinterSystem::DefaultPrinterName() const
{
    const QString name = QPrinterInfo::defaultPrinterName();
    return name.isEmpty() ? PdfPrinterName : name;
}

std::optional<PrinterSettings> PrinterSystem::CurrentSettings(const QString& printerName) const
{
    // Read from a newly made printer, so these are its defaults, untouched by settings applied to
    // earlier jobs.
    const auto printer = NewPrinter(printerName);
    if (!printer)
        return std::nullopt;
    return SettingsOf(*printer);
}

bool PrinterSystem::MergeSettings(const QString& printerName, PrinterSettings& settings) const
{
    if (printerName == PdfPrinterName)
        return true;
    const QPrinterInfo info = QPrinterInfo::printerInfo(printerName);
    if (info.isNull())
        return false;
    const QPageSize largest = info.maximumPhysicalPageSize();
    // Only a custom size is cut down; a standard paper code passes unchanged, as does everything
    // when the printer reports no largest page.
    if (settings.dmPaperSize == DMPAPER_USER && largest.isValid()) {
        const QSizeF millimetres = largest.size(QPageSize::Millimeter);
        // Rounded down so that the limit never exceeds the real sheet: with a largest width of
        // 297.18 mm, a width of 3000 becomes 2971.
        settings.dmPaperWidth = std::min(settings.dmPaperWidth, PaperSide(std::floor(millimetres.width() * 10)));
        settings.dmPaperLength = std::min(settings.dmPaperLength, PaperSide(std::floor(millimetres.height() * 10)));
    }
    return true;
}

bool PrinterSystem::PromptSettings(QWidget* parent, const QString& printerName, PrinterSettings& settings) const
{
    if (printerName == PdfPrinterName)
        return ShowPdfPropertyDialog(parent, printerName, settings);
    const auto printer = NewPrinter(printerName);
    if (!printer)
        return false;
    Apply(*printer, settings);
    QPrintDialog dialog(printer.get(), parent);
    dialog.setOptions(QAbstractPrintDialog::PrintShowPageSize);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Reached only after OK, so cancelling leaves the caller's settings as they were. The whole
    // block is replaced, and a negative quality comes back as dots per inch.
    settings = SettingsOf(*printer);
    return true;
}

std::unique_ptr<QPrinter> PrinterSystem::CreatePrinter(const QString& printerName,
                                                       const PrinterSettings& settings) const
{
    auto printer = NewPrinter(printerName);
    if (printer)
        Apply(*printer, settings);
    return printer;
}

#pragma once
#include "platform/PrinterDriver.h"

// The printer that writes PDF files. A printer queue's name never holds a space, so this
// name never hides one of the system's printers.
inline const QString PdfPrinterName = QStringLiteral("PDF file");

// The machine's printers (through CUPS) and, always last, the PDF printer, so that a machine
// with no printer can still print.
class PrinterSystem final : public PrinterDriver {
public:
    static const PrinterSystem& Instance();

    // The file the PDF printer writes its next job to, chosen by the user for each print; a
    // PDF job cannot start before one is given.
    static void SetPdfOutputPath(const QString& path);
    static QString PdfOutputPath();

    QStringList PrinterNames() const override;
    QString DefaultPrinterName() const override;
    std::optional<PrinterSettings> CurrentSettings(const QString& printerName) const override;
    bool MergeSettings(const QString& printerName, PrinterSettings& settings) const override;
    bool PromptSettings(QWidget* parent, const QString& printerName, PrinterSettings& settings) const override;
    std::unique_ptr<QPrinter> CreatePrinter(const QString& printerName, const PrinterSettings& settings) const override;

private:
    PrinterSystem() = default;
};

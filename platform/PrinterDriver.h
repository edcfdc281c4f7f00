#pragma once
#include "platform/PrinterSettings.h"
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class QPrinter;
class QWidget;

// What the program asks of the printers: which there are, each one's current settings, the
// printer's check of changed settings, its properties dialog, and a print job made from
// settings. PrinterSystem answers for the machine's printers; tests put in printers of their own.
class PrinterDriver {
public:
    virtual ~PrinterDriver() = default;

    // Device names in the order the system lists them.
    virtual QStringList PrinterNames() const = 0;
    virtual QString DefaultPrinterName() const = 0;

    // The default printer's print quality; 0 when it has no settings.
    std::int16_t DefaultPrintQuality() const
    {
        const auto settings = CurrentSettings(DefaultPrinterName());
        return settings ? settings->dmPrintQuality : 0;
    }

    // The printer's current settings; empty when no printer has that name.
    virtual std::optional<PrinterSettings> CurrentSettings(const QString& printerName) const = 0;

    // Lets the printer take the fields of `settings` and bring them within what it can do;
    // false when it refuses them.
    virtual bool MergeSettings(const QString& printerName, PrinterSettings& settings) const = 0;

    // Shows the printer's properties dialog over `parent`, starting from `settings`; true after
    // OK, with `settings` holding what the user chose.
    virtual bool PromptSettings(QWidget* parent, const QString& printerName, PrinterSettings& settings) const = 0;

    // A print job on the printer, set up from a copy of `settings`; null when none can be made.
    virtual std::unique_ptr<QPrinter> CreatePrinter(const QString& printerName, const PrinterSettings& settings) const = 0;
};

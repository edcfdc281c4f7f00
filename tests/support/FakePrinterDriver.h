/*
 * Stands in for the system's printers, so that code using PrinterDriver can be tested with none
 * installed. A test fills the public fields and then calls the overrides, which look printers up
 * by name through Find. An unknown name makes each of those lookups fail: no settings, false or a
 * null printer.
 */
#pragma once
#include "platform/PrinterDriver.h"
#include <QPrinter>
#include <algorithm>
#include <functional>
#include <vector>

// Printers of the test's own making: each has its settings, the largest paper it takes and a
// scripted properties dialog.
class FakePrinterDriver final : public PrinterDriver {
public:
    struct Printer {
        QString name;
        PrinterSettings settings;
        // The largest 16-bit value, so by default MergeSettings cuts nothing.
        std::int16_t maxPaperWidth = 32767;
        std::int16_t maxPaperLength = 32767;
        bool refusesMerge = false;
    };

    std::vector<Printer> printers;
    QString defaultName;
    // Stands for the user in the properties dialog: changes the settings and answers OK (true).
    std::function<bool(PrinterSettings&)> userInDialog;
    // Mutable because MergeSettings is const; calls that fail are counted too.
    mutable int mergeCalls = 0;

    QStringList PrinterNames() const override
    {
        QStringList names;
        for (const auto& printer : printers)
            names.append(printer.name);
        return names;
    }

    QString DefaultPrinterName() const override { return defaultName; }

    std::optional<PrinterSettings> CurrentSettings(const QString& printerName) const override
    {
        const Printer* printer = Find(printerName);
        return printer ? std::optional(printer->settings) : std::nullopt;
    }

    bool MergeSettings(const QString& printerName, PrinterSettings& settings) const override
    {
        ++mergeCalls;
        const Printer* printer = Find(printerName);
        if (!printer || printer->refusesMerge)
            return false;
        // Oversized paper is cut to the limit instead of refused: 3000 against a limit of 2100
        // becomes 2100.
        settings.dmPaperWidth = std::min(settings.dmPaperWidth, printer->maxPaperWidth);
        settings.dmPaperLength = std::min(settings.dmPaperLength, printer->maxPaperLength);
        return true;
    }

    bool PromptSettings(QWidget*, const QString& printerName, PrinterSettings& settings) const override
    {
        // With no user scripted, the dialog counts as cancelled.
        return Find(printerName) && userInDialog && userInDialog(settings);
    }

    std::unique_ptr<QPrinter> CreatePrinter(const QString& printerName, const PrinterSettings&) const override
    {
        return Find(printerName) ? std::make_unique<QPrinter>() : nullptr;
    }

private:
    // The pointer goes into printers, so it holds only until that vector changes; of equal names
    // the first is found.
    const Printer* Find(const QString& printerName) const
    {
        const auto it = std::find_if(printers.begin(), printers.end(),
                                     [&](const Printer& printer) { return printer.name == printerName; });
        return it == printers.end() ? nullptr : &*it;
    }
};

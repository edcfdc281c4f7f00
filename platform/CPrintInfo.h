#pragma once
#include "platform/PrinterDc.h"
#include "platform/PrinterDriver.h"
#include "platform/PrinterSystem.h"
#include <QString>
#include <array>
#include <cstdint>
#include <memory>

class QWidget;

// A standard paper the program recognises, in hundredths of a millimetre, portrait.
struct PaperSizeEntry {
    std::int16_t PaperCode;
    std::int32_t Width;
    std::int32_t Height;
};

// The printer settings of the run: the chosen printer, its settings block, the paper and
// orientation taken from the document's sheet, the copies, and the print-offset adjustment,
// which is kept in the user's settings section "Print".
class CPrintInfo {
public:
    explicit CPrintInfo(const PrinterDriver& driver = PrinterSystem::Instance());
    CPrintInfo(const CPrintInfo&) = delete;
    CPrintInfo& operator=(const CPrintInfo&) = delete;

    void Dispose();

    std::int16_t PrintQuality() const;
    void SetPrintQuality(std::int16_t value);
    std::int16_t Copies() const;
    void SetCopies(std::int16_t value);
    QString PrinterName() const;
    void SetPrinterName(const QString& value);
    std::int16_t Orientation() const;
    void SetOrientation(std::int16_t value);
    bool AdjustFlg() const;
    void SetAdjustFlg(bool value);
    std::int32_t AdjustH() const;
    void SetAdjustH(std::int32_t value);
    std::int32_t AdjustV() const;
    void SetAdjustV(std::int32_t value);

    // Shows the printer's properties dialog; the paper and orientation stay the document's
    // whatever is chosen there. True after OK.
    bool OpenPropertyDlg(QWidget* hwnd);

    // A device context for a print job on the chosen printer, made from a copy of the current
    // settings block; null without a block or when the printer cannot be reached.
    std::unique_ptr<PrinterDc> CreatePrinterDC() const;

    void SetPaperSize(std::int32_t lWidth, std::int32_t lHeight);
    void GetPaperSize(std::int32_t& lWidth, std::int32_t& lHeight) const;

    void SaveAdjustSettings() const;
    // Reads the adjustment back from the section "Print"; a missing key reads as 0.
    void LoadAdjustSettings();

    // The settings block; null when there is none.
    const PrinterSettings* DevMode() const { return m_pDevMode.get(); }

private:
    std::int16_t GetDevModeInt(std::int16_t PrinterSettings::*field) const;
    void SetDevModeInt(std::int16_t PrinterSettings::*field, std::int16_t value);
    void AddDevModeFields(std::uint32_t bits);

    const PrinterDriver& m_Driver;
    QString m_strPrinterName;
    std::unique_ptr<PrinterSettings> m_pDevMode;
    std::array<PaperSizeEntry, 5> m_PaperTable;
    bool m_bAdjustFlg = false;
    std::int32_t m_lAdjustH = 0;
    std::int32_t m_lAdjustV = 0;
};

/*
 * Keeps one printer's settings block in step with the sheet the document needs, asking the driver
 * for it and correcting what the driver changes. Selecting a printer creates the block, and nearly
 * everything else works on it through small helpers that read 0 or do nothing while it is null.
 * Paper passes from hundredths of a millimetre to a table code or to tenths, is offered to the
 * driver, and is written back if the driver shrank it. The offset adjustment is separate state
 * that survives a printer change and goes to and from the stored settings.
 */
#include "platform/CPrintInfo.h"
#include "platform/Arith.h"
#include "platform/SettingsStore.h"
#include <QPrinter>
#include <algorithm>
#include <cmath>

namespace {

constexpr std::uint32_t kAllForcedFields = DM_ORIENTATION | DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH | DM_COPIES;
// The same set without the copies bit, for steps where the sheet alone is imposed on the driver.
constexpr std::uint32_t kPaperFields = DM_ORIENTATION | DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH;
constexpr std::int32_t kAdjustLimit = 3000;

const QString kPrintSection = QStringLiteral("Print");
const QString kAdjustFlgKey = QStringLiteral("AdjustFlg");
const QString kAdjustHKey = QStringLiteral("AdjustH");
const QString kAdjustVKey = QStringLiteral("AdjustV");

// Keeps an offset within -3000 to 3000, so 4500 becomes 3000.
std::int32_t ClampAdjust(std::int32_t value)
{
    return std::clamp(value, -kAdjustLimit, kAdjustLimit);
}

// Hundredths of a millimetre to the tenths a paper field holds; a side beyond the field's
// range is held as its largest value, and the printer then brings it within what it takes.
std::int16_t ToPaperTenths(std::int32_t hundredths)
{
    // The clamp comes before the cast, since a larger number would wrap in 16 bits: 21000 gives
    // 2100, while 400000 gives 40000 and is held at 32767.
    return static_cast<std::int16_t>(std::clamp(rnd(hundredths / 10.0), -32768, 32767));
}

// A stored number as the user's settings file holds it; text that is not a number reads as 0.
double StoredNumber(const QString& key)
{
    bool ok = false;
    const double value = GetSetting(kPrintSection, key, QStringLiteral("0")).trimmed().toDouble(&ok);
    // Text such as "inf" or "nan" converts successfully, so the finite test is needed too; a NaN
    // would otherwise pass through the clamp in StoredAdjust.
    return ok && std::isfinite(value) ? value : 0;
}

// A stored offset as an integer, brought within the adjustment's range.
std::int32_t StoredAdjust(const QString& key)
{
    // Clamped while still a double, because rounding a number beyond 32 bits raises an overflow
    // error.
    const double value = std::clamp<double>(StoredNumber(key), -kAdjustLimit, kAdjustLimit);
    return rnd(value);
}

} // namespace

// The driver is held by reference and must outlive this object. The printer is selected first,
// because the three values after it have no block to go into until then; if the driver gives none,
// they are dropped.
CPrintInfo::CPrintInfo(const PrinterDriver& driver)
    : m_Driver(driver)
    , m_PaperTable{{
          {DMPAPER_A3, 29700, 42000},
          {DMPAPER_A4, 21000, 29700},
          {DMPAPER_A5, 14800, 21000},
          {DMPAPER_B4, 25700, 36400},
          {DMPAPER_B5, 18200, 25700},
      }}
{
    SetPrinterName(m_Driver.DefaultPrinterName());
    SetDevModeInt(&PrinterSettings::dmCopies, 1);
    SetDevModeInt(&PrinterSettings::dmPaperSize, DMPAPER_A4);
    SetDevModeInt(&PrinterSettings::dmPrintQuality, DMRES_MEDIUM);
}

void CPrintInfo::Dispose()
{
    m_pDevMode.reset();
}

std::int16_t CPrintInfo::GetDevModeInt(std::int16_t PrinterSettings::*field) const
{
    return m_pDevMode ? (*m_pDevMode).*field : 0;
}

// Writes the value only; marking the field as set in dmFields is a separate step,
// AddDevModeFields.
void CPrintInfo::SetDevModeInt(std::int16_t PrinterSettings::*field, std::int16_t value)
{
    if (m_pDevMode)
        (*m_pDevMode).*field = value;
}

void CPrintInfo::AddDevModeFields(std::uint32_t bits)
{
    if (m_pDevMode)
        m_pDevMode->dmFields |= bits;
}

std::int16_t CPrintInfo::PrintQuality() const
{
    return GetDevModeInt(&PrinterSettings::dmPrintQuality);
}

void CPrintInfo::SetPrintQuality(std::int16_t value)
{
    SetDevModeInt(&PrinterSettings::dmPrintQuality, value);
}

std::int16_t CPrintInfo::Copies() const
{
    return GetDevModeInt(&PrinterSettings::dmCopies);
}

void CPrintInfo::SetCopies(std::int16_t value)
{
    SetDevModeInt(&PrinterSettings::dmCopies, value);
}

QString CPrintInfo::PrinterName() const
{
    return m_strPrinterName;
}

void CPrintInfo::SetPrinterName(const QString& value)
{
    if (value == m_strPrinterName)
        return;
    // Copies, paper and orientation go over to the new printer. Without a former block there
    // is nothing to carry, and the new printer keeps its own values.
    const bool carry = m_pDevMode != nullptr;
    // Copied by value, since Dispose frees the block before the carried values are written.
    const PrinterSettings former = carry ? *m_pDevMode : PrinterSettings{};
    const auto writeCarried = [this, &former] {
        SetDevModeInt(&PrinterSettings::dmPaperSize, former.dmPaperSize);
        SetDevModeInt(&PrinterSettings::dmPaperWidth, former.dmPaperWidth);
        SetDevModeInt(&PrinterSettings::dmPaperLength, former.dmPaperLength);
        SetDevModeInt(&PrinterSettings::dmOrientation, former.dmOrientation);
        SetDevModeInt(&PrinterSettings::dmCopies, former.dmCopies);
    };

    Dispose();
    // The name is kept even when the driver returns no settings, so a name can be present with a
    // null block.
    m_strPrinterName = value;
    const auto current = m_Driver.CurrentSettings(value);
    if (!current)
        return;
    m_pDevMode = std::make_unique<PrinterSettings>(*current);
    if (!carry)
        return;

    // The carried fields must be flagged and filled before the merge, which takes them from the
    // block and leaves its result there.
    AddDevModeFields(kAllForcedFields);
    writeCarried();
    // A printer that cannot take the paper shrinks it; the document's paper is kept all the
    // same, so the job goes out on the sheet the labels were laid out for.
    if (m_Driver.MergeSettings(value, *m_pDevMode)
        && (m_pDevMode->dmPaperWidth < former.dmPaperWidth || m_pDevMode->dmPaperLength < former.dmPaperLength)) {
        AddDevModeFields(kPaperFields);
        writeCarried();
    }
}

std::int16_t CPrintInfo::Orientation() const
{
    return GetDevModeInt(&PrinterSettings::dmOrientation);
}

void CPrintInfo::SetOrientation(std::int16_t value)
{
    SetDevModeInt(&PrinterSettings::dmOrientation, value);
}

bool CPrintInfo::AdjustFlg() const
{
    return m_bAdjustFlg;
}

void CPrintInfo::SetAdjustFlg(bool value)
{
    m_bAdjustFlg = value;
}

std::int32_t CPrintInfo::AdjustH() const
{
    return m_lAdjustH;
}

void CPrintInfo::SetAdjustH(std::int32_t value)
{
    m_lAdjustH = ClampAdjust(value);
}

std::int32_t CPrintInfo::AdjustV() const
{
    return m_lAdjustV;
}

void CPrintInfo::SetAdjustV(std::int32_t value)
{
    m_lAdjustV = ClampAdjust(value);
}

bool CPrintInfo::OpenPropertyDlg(QWidget* hwnd)
{
    if (!m_pDevMode)
        return false;
    // The paper and orientation follow the document's sheet, whatever is chosen in the dialog.
    const PrinterSettings before = *m_pDevMode;
    // The dialog edits a copy, so a cancelled or failed prompt leaves the block untouched.
    PrinterSettings chosen = before;
    if (!m_Driver.PromptSettings(hwnd, m_strPrinterName, chosen))
        return false;
    *m_pDevMode = chosen;
    AddDevModeFields(kPaperFields);
    m_pDevMode->dmPaperSize = before.dmPaperSize;
    m_pDevMode->dmPaperWidth = before.dmPaperWidth;
    m_pDevMode->dmPaperLength = before.dmPaperLength;
    m_pDevMode->dmOrientation = before.dmOrientation;
    return true;
}

std::unique_ptr<PrinterDc> CPrintInfo::CreatePrinterDC() const
{
    if (!m_pDevMode)
        return nullptr;
    auto printer = m_Driver.CreatePrinter(m_strPrinterName, *m_pDevMode);
    if (!printer)
        return nullptr;
    return std::make_unique<PrinterDc>(std::move(printer));
}

// Sets paper and orientation from a sheet's size. A table size matches either way round: 42000 by
// 29700 becomes A3 landscape. Other sizes are stored short side first, with the turn in the
// orientation: 10000 by 5000 gives width 500, length 1000, landscape. A square sheet is portrait.
void CPrintInfo::SetPaperSize(std::int32_t lWidth, std::int32_t lHeight)
{
    for (const auto& row : m_PaperTable) {
        if (lWidth == row.Width && lHeight == row.Height) {
            SetDevModeInt(&PrinterSettings::dmPaperSize, row.PaperCode);
            SetOrientation(DMORIENT_PORTRAIT);
            return;
        }
        if (lWidth == row.Height && lHeight == row.Width) {
            SetDevModeInt(&PrinterSettings::dmPaperSize, row.PaperCode);
            SetOrientation(DMORIENT_LANDSCAPE);
            return;
        }
    }

    const std::int16_t shortSide = ToPaperTenths(std::min(lWidth, lHeight));
    const std::int16_t longSide = ToPaperTenths(std::max(lWidth, lHeight));
    const std::int16_t ownOrientation = lWidth > lHeight ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    const auto writeSize = [&] {
        SetDevModeInt(&PrinterSettings::dmPaperSize, DMPAPER_USER);
        SetDevModeInt(&PrinterSettings::dmPaperWidth, shortSide);
        SetDevModeInt(&PrinterSettings::dmPaperLength, longSide);
    };
    AddDevModeFields(kPaperFields);
    writeSize();
    SetOrientation(ownOrientation);
    if (!m_pDevMode)
        return;
    // Only a smaller side counts as a refusal; the requested size and orientation are then
    // restored over the driver's.
    if (m_Driver.MergeSettings(m_strPrinterName, *m_pDevMode)
        && (m_pDevMode->dmPaperWidth < shortSide || m_pDevMode->dmPaperLength < longSide)) {
        writeSize();
        SetOrientation(ownOrientation);
    }
}

// Gives the portrait size whatever the orientation, so a landscape A3 sheet reads back as 29700 by
// 42000. The code is looked up first because a table match in SetPaperSize leaves the width and
// length fields as they were. Without a block both results are 0.
void CPrintInfo::GetPaperSize(std::int32_t& lWidth, std::int32_t& lHeight) const
{
    const std::int16_t code = GetDevModeInt(&PrinterSettings::dmPaperSize);
    for (const auto& row : m_PaperTable) {
        if (row.PaperCode == code) {
            lWidth = row.Width;
            lHeight = row.Height;
            return;
        }
    }
    lWidth = GetDevModeInt(&PrinterSettings::dmPaperWidth) * 10;
    lHeight = GetDevModeInt(&PrinterSettings::dmPaperLength) * 10;
}

void CPrintInfo::SaveAdjustSettings() const
{
    SaveSetting(kPrintSection, kAdjustFlgKey, m_bAdjustFlg ? QStringLiteral("1") : QStringLiteral("0"));
    SaveSetting(kPrintSection, kAdjustHKey, QString::number(m_lAdjustH));
    SaveSetting(kPrintSection, kAdjustVKey, QString::number(m_lAdjustV));
}

void CPrintInfo::LoadAdjustSettings()
{
    // Only a value equal to 1 switches the adjustment on; other numbers and unreadable text switch
    // it off.
    SetAdjustFlg(StoredNumber(kAdjustFlgKey) == 1);
    SetAdjustH(StoredAdjust(kAdjustHKey));
    SetAdjustV(StoredAdjust(kAdjustVKey));
}

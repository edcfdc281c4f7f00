#pragma once
#include "platform/PrinterSettings.h"
#include <QPageSize>

// A paper that has a code of its own, with the name the printer layer shows it by; any other
// paper travels as DMPAPER_USER with its size.
struct PaperCodeEntry {
    std::int16_t code;
    QPageSize::PageSizeId id;
    const char* name;
};

inline constexpr PaperCodeEntry kPaperCodes[] = {
    {DMPAPER_A3, QPageSize::A3, "A3"},           {DMPAPER_A4, QPageSize::A4, "A4"},
    {DMPAPER_A5, QPageSize::A5, "A5"},           {DMPAPER_B4, QPageSize::JisB4, "B4 (JIS)"},
    {DMPAPER_B5, QPageSize::JisB5, "B5 (JIS)"},  {DMPAPER_LETTER, QPageSize::Letter, "レター"},
    {DMPAPER_LEGAL, QPageSize::Legal, "リーガル"},
};

// The paper the settings name: a coded paper, else their own size; invalid when they have none.
QPageSize PageSizeOf(const PrinterSettings& settings);

#pragma once
#include <cstdint>

// The driver settings of one printer, in the fields and codes of a printer driver's settings
// block: the paper, orientation, copies and quality that a print job is made with. The
// printer layer fills it from the printer and makes print jobs from it.
struct PrinterSettings {
    std::uint32_t dmFields = 0;
    std::int16_t dmOrientation = 0;
    std::int16_t dmPaperSize = 0;
    std::int16_t dmPaperLength = 0; // tenths of a millimetre
    std::int16_t dmPaperWidth = 0; // tenths of a millimetre
    std::int16_t dmCopies = 0;
    std::int16_t dmPrintQuality = 0; // negative: a DMRES_ constant; positive: dots per inch

    bool operator==(const PrinterSettings&) const = default;
};

// dmFields bits: which fields the driver is told to take from the block.
inline constexpr std::uint32_t DM_ORIENTATION = 0x1;
inline constexpr std::uint32_t DM_PAPERSIZE = 0x2;
inline constexpr std::uint32_t DM_PAPERLENGTH = 0x4;
inline constexpr std::uint32_t DM_PAPERWIDTH = 0x8;
inline constexpr std::uint32_t DM_COPIES = 0x100;
inline constexpr std::uint32_t DM_PRINTQUALITY = 0x400;

inline constexpr std::int16_t DMORIENT_PORTRAIT = 1;
inline constexpr std::int16_t DMORIENT_LANDSCAPE = 2;

// Paper codes; DMPAPER_USER takes its size from dmPaperWidth and dmPaperLength.
inline constexpr std::int16_t DMPAPER_LETTER = 1;
inline constexpr std::int16_t DMPAPER_LEGAL = 5;
inline constexpr std::int16_t DMPAPER_A3 = 8;
inline constexpr std::int16_t DMPAPER_A4 = 9;
inline constexpr std::int16_t DMPAPER_A5 = 11;
inline constexpr std::int16_t DMPAPER_B4 = 12;
inline constexpr std::int16_t DMPAPER_B5 = 13;
inline constexpr std::int16_t DMPAPER_USER = 256;

// A print quality that leaves the resolution to the printer.
inline constexpr std::int16_t DMRES_MEDIUM = -3;

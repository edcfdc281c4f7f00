#pragma once
#include <cstdint>

// A colour value is 32 bits: the low 24 an RGB colour (red in the low byte), the high byte a
// flag. The low 24 bits keep the last colour when the flag says none, so switching a fill
// back on restores it.
inline constexpr std::int32_t cfRGB = 0;
inline constexpr std::int32_t cfNoColor = static_cast<std::int32_t>(0xFF000000u);
inline constexpr std::int32_t cfGradient = 0x10000000;
inline constexpr std::int32_t cfFlagMask = static_cast<std::int32_t>(0xFF000000u);

// The flag byte, kept in place.
constexpr std::int32_t GetColorFlags(std::int32_t crColor) { return crColor & cfFlagMask; }

// A plain RGB colour: the flag byte is 0.
constexpr bool IsRGBColor(std::int32_t crColor) { return GetColorFlags(crColor) == 0; }

#pragma once
#include <cstdint>

// The description a font is made from, field for field as the drawing code fills it. The
// face name is code-page text (see AnsiCodePage.h) ended by a zero byte; a leading "@" asks
// for the face's vertical variant.
struct LOGFONTA {
    std::int32_t lfHeight = 0; // < 0: em height in logical units; > 0: cell height; 0: default size
    std::int32_t lfWidth = 0;
    std::int32_t lfEscapement = 0; // tenths of a degree, see TextOut in DcFont.h
    std::int32_t lfOrientation = 0;
    std::int32_t lfWeight = 0; // 100 to 900; 0 is normal
    std::uint8_t lfItalic = 0;
    std::uint8_t lfUnderline = 0;
    std::uint8_t lfStrikeOut = 0;
    std::uint8_t lfCharSet = 0;
    std::uint8_t lfOutPrecision = 0;
    std::uint8_t lfClipPrecision = 0;
    std::uint8_t lfQuality = 0;
    std::uint8_t lfPitchAndFamily = 0;
    char lfFaceName[32] = {};
};

inline constexpr int LF_FACESIZE = 32;

enum LogFontValue : std::uint8_t {
    ANSI_CHARSET = 0,
    SHIFTJIS_CHARSET = 128,
    OUT_STRING_PRECIS = 1, // what bitmap faces report
    OUT_STROKE_PRECIS = 3, // what outline faces report
    CLIP_STROKE_PRECIS = 2,
    DRAFT_QUALITY = 1,
    FIXED_PITCH = 1,
    VARIABLE_PITCH = 2,
};

inline constexpr std::int32_t FW_NORMAL = 400;
inline constexpr std::int32_t FW_BOLD = 700;

#pragma once
#include <QColor>
#include <cstdint>

// Window colours as the forms store them: a value with the high bit set names a system colour
// by the index in its low byte; any other value is an RGB colour with red in the low byte.
enum SysColorValue : std::uint32_t {
    vbWindowBackground = 0x80000005u,
    vbWindowText = 0x80000008u,
    vbApplicationWorkspace = 0x8000000Cu,
    vbHighlight = 0x8000000Du,
    vbHighlightText = 0x8000000Eu,
    vbButtonFace = 0x8000000Fu,
    vbButtonText = 0x80000012u,
};

// The colour a window colour stands for: system colours from the application's palette.
QColor WindowColor(std::uint32_t lColor);

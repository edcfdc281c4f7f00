#pragma once
#include <cstdint>

// A box given by its upper-left corner and its extent.
struct CRect {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
};

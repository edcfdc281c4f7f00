#pragma once
#include <cstdint>

// A size, or the x and y offset of a drag.
struct CSize {
    std::int32_t CX = 0;
    std::int32_t CY = 0;
};

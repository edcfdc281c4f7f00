#pragma once
#include <cstdint>

// A point in document units (hundredths of a millimetre, y upward).
struct CPoint {
    std::int32_t X = 0;
    std::int32_t Y = 0;
};

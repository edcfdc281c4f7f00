#pragma once
#include <cstdint>

// A box given by its edges. In document units Top lies above Bottom (Top is the greater y).
// Sums and differences raise the overflow error when they leave 32 bits.
struct CRect2 {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Right = 0;
    std::int32_t Bottom = 0;

    std::int32_t Width() const;
    std::int32_t Height() const;
    std::int32_t HCenter() const;
    std::int32_t VCenter() const;
    // Moves the edges in the order Left, Right, Top, Bottom; on overflow the edges moved
    // before the failing one keep their new values.
    void Offset(std::int32_t lX, std::int32_t ly);
};

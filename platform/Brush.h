#pragma once
#include <cstdint>

// A brush as a value: solid in a colour (0x00BBGGRR) or hollow (fills nothing).
class Brush {
public:
    static constexpr Brush Solid(std::uint32_t crColor) { return Brush(false, crColor & 0xFFFFFFu); }
    static constexpr Brush Hollow() { return Brush(true, 0); }

    // A fresh device context fills with white.
    constexpr Brush() = default;

    constexpr bool IsHollow() const { return m_bHollow; }
    constexpr std::uint32_t Color() const { return m_crColor; }

    constexpr bool operator==(const Brush&) const = default;

private:
    constexpr Brush(bool bHollow, std::uint32_t crColor) : m_bHollow(bHollow), m_crColor(crColor) {}

    bool m_bHollow = false;
    std::uint32_t m_crColor = 0xFFFFFFu;
};

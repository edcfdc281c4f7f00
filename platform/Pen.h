#pragma once
#include <cstdint>

// Line styles by their stored numbers (an object's LineType is one of these).
enum PenStyle : std::int32_t {
    PS_SOLID = 0,
    PS_DASH = 1,
    PS_DOT = 2,
    PS_DASHDOT = 3,
    PS_DASHDOTDOT = 4,
    PS_NULL = 5,
};

// A pen as a value: style, width in logical units, colour as 0x00BBGGRR. Width 0 draws one
// device pixel whatever the mapping. Only the solid style takes a width: patterned styles
// are always one pixel wide. A style number outside 0 to 5 (a stored LineType can hold
// anything) draws nothing, as the null pen does.
class Pen {
public:
    constexpr Pen() = default;
    constexpr Pen(std::int32_t lStyle, std::int32_t lWidth, std::uint32_t crColor)
        : m_lStyle(lStyle >= PS_SOLID && lStyle <= PS_NULL ? lStyle : PS_NULL),
          m_lWidth(lWidth < 0 ? 0 : lWidth),
          m_crColor(crColor & 0xFFFFFFu)
    {
    }

    constexpr std::int32_t Style() const { return m_lStyle; }
    constexpr std::int32_t Width() const { return m_lWidth; }
    constexpr std::uint32_t Color() const { return m_crColor; }
    constexpr bool IsNull() const { return m_lStyle == PS_NULL; }

    constexpr bool operator==(const Pen&) const = default;

private:
    std::int32_t m_lStyle = PS_SOLID;
    std::int32_t m_lWidth = 0;
    std::uint32_t m_crColor = 0;
};

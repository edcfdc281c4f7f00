#pragma once
#include <cstdint>

// A counter handing out object ids; wraps from 2147483647 to -2147483648.
class CSeq {
public:
    std::int32_t GetNext()
    {
        const std::int32_t value = m_lValue;
        m_lValue = static_cast<std::int32_t>(static_cast<std::uint32_t>(m_lValue) + 1u);
        return value;
    }
    void Reset(std::int32_t lStart) { m_lValue = lStart; }

private:
    std::int32_t m_lValue = 0;
};

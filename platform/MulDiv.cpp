/*
 * Divides magnitudes and puts the sign back last, so that rounding is symmetric about zero.
 */
#include "platform/MulDiv.h"
#include <cstdlib>
#include <limits>

std::int32_t MulDiv(std::int32_t a, std::int32_t b, std::int32_t c)
{
    if (c == 0)
        return -1;
    const std::int64_t n = std::int64_t(a) * b;
    const bool bNegative = (n < 0) != (c < 0);
    const std::int64_t an = std::llabs(n);
    const std::int64_t ac = std::llabs(std::int64_t(c));
    // For 7 * 1 / 2 this is (7 + 1) / 2 = 4; -7 gives -4.
    const std::int64_t q = (an + ac / 2) / ac;
    const std::int64_t r = bNegative ? -q : q;
    if (r < std::numeric_limits<std::int32_t>::min() || r > std::numeric_limits<std::int32_t>::max())
        return -1;
    return std::int32_t(r);
}

/*
 * Rounds doubles, and does 32-bit arithmetic in 64 bits, where no result of 32-bit operands
 * overflows, so that ckNarrow alone tests the range: ckNeg(-2147483648) reaches it as 2147483648
 * and raises.
 */
#include "platform/Arith.h"
#include "platform/RuntimeError.h"
#include <cmath>
#include <limits>

double rndD(double value)
{
    // nearbyint follows the default rounding mode, which is to-nearest, ties-to-even.
    return std::nearbyint(value);
}

std::int32_t rnd(double value)
{
    const double r = std::nearbyint(value);
    // A negated test, so that NaN, which fails both comparisons, raises as well.
    if (!(r >= -2147483648.0 && r <= 2147483647.0))
        RaiseError(errOverflow);
    return static_cast<std::int32_t>(r);
}

std::int32_t ckNarrow(std::int64_t value)
{
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        RaiseError(errOverflow);
    return static_cast<std::int32_t>(value);
}

std::int32_t ckAdd(std::int32_t a, std::int32_t b) { return ckNarrow(std::int64_t(a) + b); }
std::int32_t ckSub(std::int32_t a, std::int32_t b) { return ckNarrow(std::int64_t(a) - b); }
std::int32_t ckMul(std::int32_t a, std::int32_t b) { return ckNarrow(std::int64_t(a) * b); }
std::int32_t ckNeg(std::int32_t a) { return ckNarrow(-std::int64_t(a)); }

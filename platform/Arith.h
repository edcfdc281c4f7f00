#pragma once
#include <cstdint>

// Integer conversions and 32-bit arithmetic with the model's rules: a floating-point result
// becomes an integer by rounding to the nearest, halves to the even neighbour, and a sum,
// difference or product that leaves the signed 32-bit range raises the overflow error.

// Nearest integer, halves to the even one; overflow error outside the 32-bit range.
std::int32_t rnd(double value);

// Nearest integer as a double, halves to the even one (for intermediate values).
double rndD(double value);

std::int32_t ckAdd(std::int32_t a, std::int32_t b);
std::int32_t ckSub(std::int32_t a, std::int32_t b);
std::int32_t ckMul(std::int32_t a, std::int32_t b);
std::int32_t ckNeg(std::int32_t a);

// A 64-bit intermediate brought back to 32 bits; overflow error when it does not fit.
std::int32_t ckNarrow(std::int64_t value);

#pragma once
#include <array>
#include <cstdint>

// Arithmetic in GF(256) with the primitive polynomial x^8 + x^4 + x^3 + x^2 + 1 and the
// primitive element 2, as the Reed-Solomon code of the symbol needs it.

struct GaloisTables
{
    // exp[i] = 2^i; doubled in length so that the sum of two logarithms needs no reduction.
    std::array<std::uint8_t, 510> exp;
    // log[a] for a = 1 to 255; log[0] is never read.
    std::array<std::uint8_t, 256> log;
};

constexpr GaloisTables kGalois = [] {
    GaloisTables t{};
    unsigned value = 1;
    for (int i = 0; i < 255; ++i) {
        t.exp[i] = static_cast<std::uint8_t>(value);
        t.exp[i + 255] = static_cast<std::uint8_t>(value);
        t.log[value] = static_cast<std::uint8_t>(i);
        value <<= 1;
        if (value & 0x100)
            value ^= 0x11D;
    }
    return t;
}();

constexpr std::uint8_t GFMul(std::uint8_t a, std::uint8_t b)
{
    if (a == 0 || b == 0)
        return 0;
    return kGalois.exp[kGalois.log[a] + kGalois.log[b]];
}

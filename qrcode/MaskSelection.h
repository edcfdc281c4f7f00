#pragma once
#include <cstdint>

// The eight data masks and the choice of the mask with the lowest penalty score. All work on
// the stored matrix of SymbolConstruction.h; i is the symbol row and j the symbol column.

constexpr bool MaskPattern0(int i, int j) { return (i + j) % 2 == 0; }
constexpr bool MaskPattern1(int i, int) { return i % 2 == 0; }
constexpr bool MaskPattern2(int, int j) { return j % 3 == 0; }
constexpr bool MaskPattern3(int i, int j) { return (i + j) % 3 == 0; }
constexpr bool MaskPattern4(int i, int j) { return (i / 2 + j / 3) % 2 == 0; }
constexpr bool MaskPattern5(int i, int j) { return (i * j) % 2 + (i * j) % 3 == 0; }
constexpr bool MaskPattern6(int i, int j) { return ((i * j) % 2 + (i * j) % 3) % 2 == 0; }
constexpr bool MaskPattern7(int i, int j) { return ((i + j) % 2 + (i * j) % 3) % 2 == 0; }

constexpr bool MaskCondition(int mask, int i, int j)
{
    switch (mask) {
    case 0: return MaskPattern0(i, j);
    case 1: return MaskPattern1(i, j);
    case 2: return MaskPattern2(i, j);
    case 3: return MaskPattern3(i, j);
    case 4: return MaskPattern4(i, j);
    case 5: return MaskPattern5(i, j);
    case 6: return MaskPattern6(i, j);
    case 7: return MaskPattern7(i, j);
    default: return false;
    }
}

// Inverts every module without the function flag whose position meets the mask's condition;
// applying the same mask twice restores the matrix.
void ApplyMask(std::uint8_t* cells, int version, int mask);

// The penalty score of the symbol (quiet zone left out) as it is masked now.
std::int32_t ScoreMask(const std::uint8_t* cells, int version);

// Scores masks 0 to 7 on the unmasked symbol, applies the one with the lowest score (the lower
// number of equal scores) and returns its number.
int ChooseMask(std::uint8_t* cells, int version);

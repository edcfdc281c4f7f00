#pragma once
#include <cstdint>

// The eight data masks, the penalty score of a masked symbol and the choice of the mask with the
// lowest score. All work on the stored matrix of SymbolConstruction.h.

// Inverts every module without the function flag whose symbol row i and column j meet the mask's
// condition; applying the same mask twice restores the matrix.
void ApplyMask(std::uint8_t* cells, int version, int mask);

// The penalty score of the symbol (quiet zone left out) as it is masked now.
std::int32_t ScoreMask(const std::uint8_t* cells, int version);

// Tries masks 0 to 7, applies the one with the lowest score (the lower number of equal scores)
// and returns its number.
int ChooseMask(std::uint8_t* cells, int version);

bool MaskPattern0(int i, int j);
bool MaskPattern1(int i, int j);
bool MaskPattern2(int i, int j);
bool MaskPattern3(int i, int j);
bool MaskPattern4(int i, int j);
bool MaskPattern5(int i, int j);
bool MaskPattern6(int i, int j);
bool MaskPattern7(int i, int j);

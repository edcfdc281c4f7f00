#pragma once
#include "BlockTable.h"
#include <cstdint>

// The module matrix of a symbol: function patterns, the codewords placed in their zigzag, the mask
// with the lowest penalty, and the format and version information. The matrix is stored with a
// quiet zone of four light modules on every side, row by row from the top.

enum ModuleFlag : std::uint8_t {
    mfDark = 0x01,
    mfData = 0x10,
    mfFunction = 0x80,
};

constexpr int kQuietZone = 4;

// Side of the stored matrix, quiet zone included: 29 for version 1 to 185 for version 40.
constexpr int MatrixSide(int version) { return SymbolSize(version) + 2 * kQuietZone; }

// Builds the symbol into cells, MatrixSide(version)² bytes that are zero on entry, from the
// version's total codeword count of final codewords. False when the version and level have no
// row in the block table.
bool BuildSymbol(std::uint8_t* cells, const std::uint8_t* finalCodewords, int version,
                 LevelIndicator level);

// The 15-bit format information of a level and mask, masked as the symbol carries it.
std::uint32_t FormatWord(LevelIndicator level, int mask);

// The 18-bit version information of versions 7 to 40.
std::uint32_t VersionWord(int version);

/*
 * Draws a complete symbol into a matrix of module bytes. BuildSymbol lays down the function
 * patterns and light placeholders first, streams the codeword bits into the cells still zero,
 * masks them, and then overwrites the placeholders with format and version bits. A zero byte means
 * a free cell, so the matrix must arrive zeroed and every function area must be marked before data
 * is placed.
 */
#include "SymbolConstruction.h"
#include "MaskSelection.h"
#include <array>

namespace {

struct AlignmentCentres
{
    int count;
    std::array<int, 7> at;
};

// The alignment pattern centres of a version, smallest first: none for version 1, then evenly
// spaced from 6 to N - 7 with an even step (version 32 has the one irregular step).
constexpr AlignmentCentres AlignmentCentresOf(int version)
{
    AlignmentCentres c{};
    if (version < 2)
        return c;
    c.count = version / 7 + 2;
    // Version 7 has 3 centres: (28 + 6 + 1) / 4 * 2 = 16, giving 38, 22 and 6. For version 32 the
    // formula would give 28 instead of 26.
    const int step = version == 32 ? 26 : (version * 4 + c.count * 2 + 1) / (c.count * 2 - 2) * 2;
    c.at[0] = 6;
    // Filled from the far end down, so any uneven gap falls between 6 and the second centre.
    for (int k = c.count - 1, pos = SymbolSize(version) - 7; k >= 1; --k, pos -= step)
        c.at[k] = pos;
    return c;
}

// The matrix seen in symbol coordinates: column x and row y of the symbol, quiet zone outside.
class WorkMatrix
{
public:
    WorkMatrix(std::uint8_t* cells, int version)
        : m_cells(cells), m_side(MatrixSide(version)), m_n(SymbolSize(version))
    {
    }

    int N() const { return m_n; }
    // Coordinates from -4 to N + 3 are valid and reach into the quiet zone, which lets a finder's
    // surrounding frame start at -1.
    std::uint8_t& At(int x, int y) { return m_cells[(y + kQuietZone) * m_side + x + kQuietZone]; }

    void SetModule(int x, int y, std::uint8_t value) { At(x, y) = value; }
    void SetFunction(int x, int y, bool bDark) { At(x, y) = bDark ? mfFunction | mfDark : mfFunction; }
    void SetIfFree(int x, int y, std::uint8_t value)
    {
        if (At(x, y) == 0)
            At(x, y) = value;
    }

    // The outline of the square of the given side whose top-left module is (x, y), on free cells.
    void FrameSquare(int x, int y, int size, std::uint8_t value)
    {
        if (size == 1) {
            SetModule(x, y, value);
            return;
        }
        for (int k = 0; k < size; ++k) {
            SetIfFree(x + k, y, value);
            SetIfFree(x + k, y + size - 1, value);
            SetIfFree(x, y + k, value);
            SetIfFree(x + size - 1, y + k, value);
        }
    }

    void FillBlock(int x, int y, int width, int height, std::uint8_t value)
    {
        for (int row = y; row < y + height; ++row)
            for (int col = x; col < x + width; ++col)
                SetIfFree(col, row, value);
    }

    void FillQuietZone()
    {
        for (int y = 0; y < m_side; ++y)
            for (int x = 0; x < m_side; ++x)
                if (x < kQuietZone || y < kQuietZone || x >= m_side - kQuietZone || y >= m_side - kQuietZone)
                    m_cells[y * m_side + x] = mfFunction;
    }

private:
    std::uint8_t* m_cells;
    int m_side;
    int m_n;
};

constexpr std::uint8_t kLight = mfFunction;
constexpr std::uint8_t kDark = mfFunction | mfDark;

void DrawFinderPatterns(WorkMatrix& m)
{
    const int n = m.N();
    for (const auto [x, y] : {std::array{0, 0}, std::array{n - 7, 0}, std::array{0, n - 7}}) {
        // The separator. Its sides beyond the symbol fall on quiet zone cells, already non-zero
        // and therefore kept.
        m.FrameSquare(x - 1, y - 1, 9, kLight);
        m.FrameSquare(x, y, 7, kDark);
        m.FrameSquare(x + 1, y + 1, 5, kLight);
        m.FillBlock(x + 2, y + 2, 3, 3, kDark);
    }
}

void DrawAlignmentPatterns(WorkMatrix& m, int version)
{
    const AlignmentCentres c = AlignmentCentresOf(version);
    const int last = c.count - 1;
    for (int row = 0; row < c.count; ++row)
        for (int col = 0; col < c.count; ++col) {
            // These three corners of the grid belong to finder patterns. Version 2 keeps one of
            // its 4 positions, version 7 keeps 6 of 9.
            const bool bOnFinder = (row == 0 && col == 0) || (row == 0 && col == last) || (row == last && col == 0);
            if (bOnFinder)
                continue;
            const int cx = c.at[col];
            const int cy = c.at[row];
            m.FrameSquare(cx - 2, cy - 2, 5, kDark);
            m.FrameSquare(cx - 1, cy - 1, 3, kLight);
            m.FrameSquare(cx, cy, 1, kDark);
        }
}

// Reserves the format and version information areas (written once the mask is known) and sets
// the dark module.
void ReserveInformationAreas(WorkMatrix& m, int version)
{
    const int n = m.N();
    // This also covers (6, 8) and (8, 6), which belong to the timing patterns; DrawTimingPatterns
    // must run later to make them dark again.
    for (int k = 0; k < 8; ++k) {
        m.SetModule(k, 8, kLight);
        m.SetModule(n - 8 + k, 8, kLight);
        m.SetModule(8, k, kLight);
        m.SetModule(8, n - 8 + k, kLight);
    }
    // Has to follow the loop, which has just made this module light. The format bits drawn later
    // start one row below it.
    m.SetModule(8, n - 8, kDark);
    m.SetModule(8, 8, kLight);
    if (version >= 7) {
        m.FillBlock(n - 11, 0, 3, 6, kLight);
        m.FillBlock(0, n - 11, 6, 3, kLight);
    }
}

void DrawTimingPatterns(WorkMatrix& m)
{
    const int n = m.N();
    // N is odd, so both ends, 8 and N - 9, are even and dark.
    for (int k = 8; k <= n - 9; ++k) {
        m.SetFunction(k, 6, k % 2 == 0);
        m.SetFunction(6, k, k % 2 == 0);
    }
}

// Places the codeword bits, most significant first, upward and downward in two-module columns
// from the bottom-right corner, skipping the vertical timing column and every function module.
void PlaceCodewords(WorkMatrix& m, const std::uint8_t* codewords, std::int32_t count)
{
    const int n = m.N();
    const std::int32_t totalBits = count * 8;
    std::int32_t bit = 0;
    for (int right = n - 1; right >= 1 && bit < totalBits; right -= 2) {
        // Moves the pair off the timing column: right goes 8, 5, 3, 1 at the left edge.
        if (right == 6)
            right = 5;
        // N - 1 is a multiple of 4, so the first pair runs upward and the direction then
        // alternates. The skip keeps this up: 8 is upward, 5 downward, 3 upward.
        const bool bUpward = ((right + 1) & 2) == 0;
        for (int step = 0; step < n && bit < totalBits; ++step) {
            const int y = bUpward ? n - 1 - step : step;
            for (int x = right; x >= right - 1 && bit < totalBits; --x) {
                std::uint8_t& cell = m.At(x, y);
                // An occupied cell uses up no bit. Cells left after the last bit stay 0 and are
                // still masked, because ApplyMask tests only the function flag.
                if (cell != 0)
                    continue;
                // Bit 10, for example, is bit 5 of codeword 1.
                const bool bDark = (codewords[bit >> 3] >> (7 - (bit & 7))) & 1;
                cell = bDark ? mfData | mfDark : mfData;
                ++bit;
            }
        }
    }
}

void DrawFormatInformation(WorkMatrix& m, LevelIndicator level, int mask)
{
    const int n = m.N();
    const std::uint32_t word = FormatWord(level, mask);
    const auto bitOf = [word](int k) { return ((word >> k) & 1) != 0; };
    for (int k = 0; k <= 5; ++k)
        m.SetFunction(8, k, bitOf(k));
    // The first copy jumps over row 6, and below over column 6, to leave the timing modules alone.
    m.SetFunction(8, 7, bitOf(6));
    m.SetFunction(8, 8, bitOf(7));
    // Bits 8 to 14 of the second copy, in rows N - 7 to N - 1; the next loop puts its bits 0 to 7
    // in row 8, leftward from the right edge.
    for (int k = 8; k <= 14; ++k)
        m.SetFunction(8, n - 15 + k, bitOf(k));
    for (int k = 0; k <= 7; ++k)
        m.SetFunction(n - 1 - k, 8, bitOf(k));
    m.SetFunction(7, 8, bitOf(8));
    for (int k = 9; k <= 14; ++k)
        m.SetFunction(14 - k, 8, bitOf(k));
}

void DrawVersionInformation(WorkMatrix& m, int version)
{
    if (version < 7)
        return;
    const int n = m.N();
    const std::uint32_t word = VersionWord(version);
    // Two mirrored copies: bit 4 goes to (N - 10, 1) and (1, N - 10).
    for (int i = 0; i < 18; ++i) {
        const bool bDark = (word >> i) & 1;
        m.SetFunction(n - 11 + i % 3, i / 3, bDark);
        m.SetFunction(i / 3, n - 11 + i % 3, bDark);
    }
}

} // namespace

std::uint32_t FormatWord(LevelIndicator level, int mask)
{
    const std::uint32_t data = (static_cast<std::uint32_t>(level) << 3) | static_cast<std::uint32_t>(mask);
    std::uint32_t rem = data;
    // Polynomial division, one bit a round: when bit 9 is set, the XOR cancels the bit shifted
    // into position 10, so rem stays below 1024. Data 1 leaves remainder 0x137.
    for (int k = 0; k < 10; ++k)
        rem = (rem << 1) ^ ((rem >> 9) * 0x537);
    // The final XOR keeps data 0 from giving an all-light word; it yields 0x5412.
    return ((data << 10) | rem) ^ 0x5412;
}

std::uint32_t VersionWord(int version)
{
    std::uint32_t rem = static_cast<std::uint32_t>(version);
    // The same division with 12 check bits: version 7 leaves 0xC94, so the word is 0x7C94.
    for (int k = 0; k < 12; ++k)
        rem = (rem << 1) ^ ((rem >> 11) * 0x1F25);
    return (static_cast<std::uint32_t>(version) << 12) | rem;
}

bool BuildSymbol(std::uint8_t* cells, const std::uint8_t* finalCodewords, int version,
                 LevelIndicator level)
{
    const BlockRow* row = FindBlockRow(version, level);
    if (!row)
        return false;
    WorkMatrix m(cells, version);
    m.FillQuietZone();
    DrawFinderPatterns(m);
    DrawAlignmentPatterns(m, version);
    ReserveInformationAreas(m, version);
    DrawTimingPatterns(m);
    PlaceCodewords(m, finalCodewords, row->lTotalCodewords);
    // Masks are scored while the format and version areas are still light, since the format word
    // needs the chosen mask. Both draws below overwrite their areas whatever they hold.
    const int mask = ChooseMask(cells, version);
    DrawFormatInformation(m, level, mask);
    DrawVersionInformation(m, version);
    return true;
}

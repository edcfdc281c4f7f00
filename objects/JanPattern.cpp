/*
 * Turns a 13-digit string into the bar patterns of its symbol, and separately computes a check
 * digit from the first 12 characters. Characters are tested before DigitAt is used, because it
 * subtracts '0' unchecked and its result indexes the tables. The segments are views into constant
 * tables, so a symbol does not depend on the string it came from.
 */
#include "objects/JanPattern.h"

namespace {

// Number sets A, B and C of each digit, and the sets of the six left characters chosen by
// the first digit ("O" set A, "E" set B).
constexpr std::string_view m_strLCode[10] = {"0001101", "0011001", "0010011", "0111101", "0100011",
                                             "0110001", "0101111", "0111011", "0110111", "0001011"};
constexpr std::string_view m_strGCode[10] = {"0100111", "0110011", "0011011", "0100001", "0011101",
                                             "0111001", "0000101", "0010001", "0001001", "0010111"};
constexpr std::string_view m_strRCode[10] = {"1110010", "1100110", "1101100", "1000010", "1011100",
                                             "1001110", "1010000", "1000100", "1001000", "1110100"};
constexpr std::string_view m_strParity[10] = {"OOOOOO", "OOEOEE", "OOEEOE", "OOEEEO", "OEOOEE",
                                              "OEEOOE", "OEEEOO", "OEOEOE", "OEOEEO", "OEEOEO"};

constexpr std::string_view kSideGuard = "101";
constexpr std::string_view kCentreGuard = "01010";

// Compares with ASCII only: QChar::isDigit also accepts digits of other scripts, which would index
// outside the tables.
bool IsAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

int DigitAt(const QString& s, int i) { return s.at(i).unicode() - '0'; }

} // namespace

bool IsJanCode(const QString& strJANCode)
{
    if (strJANCode.size() != 13)
        return false;
    for (const QChar c : strJANCode)
        if (!IsAsciiDigit(c))
            return false;
    return true;
}

std::optional<JanSymbol> JanSymbolPattern(const QString& strJANCode)
{
    if (!IsJanCode(strJANCode))
        return std::nullopt;
    JanSymbol symbol;
    symbol[0] = {kSideGuard, true};
    // The first digit gets no character of its own; it shows in the sets of the next six. A first
    // digit 4 gives "OEOOEE", so characters 1, 3 and 4 use set A and the rest set B.
    const std::string_view parity = m_strParity[DigitAt(strJANCode, 0)];
    for (int i = 1; i <= 6; ++i) {
        const int d = DigitAt(strJANCode, i);
        symbol[i] = {parity[i - 1] == 'O' ? m_strLCode[d] : m_strGCode[d], false};
    }
    symbol[7] = {kCentreGuard, true};
    // The centre guard holds slot 7, so digits 7 to 12 go one slot further, into 8 to 13.
    for (int i = 7; i <= 12; ++i)
        symbol[i + 1] = {m_strRCode[DigitAt(strJANCode, i)], false};
    symbol[14] = {kSideGuard, true};
    return symbol;
}

std::int16_t JanCheckDigit(const QString& strJANCode)
{
    if (strJANCode.size() < 12)
        return -1;
    int a = 0, b = 0;
    for (int i = 0; i < 12; ++i) {
        if (!IsAsciiDigit(strJANCode.at(i)))
            return -1;
        (i % 2 == 0 ? a : b) += DigitAt(strJANCode, i);
    }
    // The outer % 10 turns a 10 into 0. For 490123456789, a = 24 and b = 34, so the sum is 126 and
    // the digit 4.
    return std::int16_t((10 - (a + 3 * b) % 10) % 10);
}

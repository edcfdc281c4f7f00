#include "objects/CPlaxBarcodeObject.h"
#include "objects/JanPattern.h"
#include <gtest/gtest.h>
#include <string>

TEST(JanPatternTest, CheckDigits)
{
    struct Row {
        const char* code;
        std::int16_t digit;
    } rows[] = {
        {"4512345678906", 6}, {"4901234567894", 4}, {"123456789012", 8},   {"1234567890128", 8},
        {"5901234123457", 7}, {"0000000000000", 0}, {"12345678901", -1},   {"", -1},
        {"12345a789012", -1}, {"１23456789012", -1}, {"123456789012abc", 8}, // beyond the 12th nothing counts
    };
    for (const Row& r : rows)
        EXPECT_EQ(CPlaxBarcodeObject::CalcCheckDigit(QString::fromUtf8(r.code)), r.digit) << r.code;
}

TEST(JanPatternTest, CodesThatHaveASymbol)
{
    EXPECT_TRUE(IsJanCode(QStringLiteral("4512345678906")));
    EXPECT_TRUE(IsJanCode(QStringLiteral("4512345678900"))); // a wrong check digit is still a code
    for (const QString& bad : {QString(), QString(13, QChar(0)), QStringLiteral("451234567890"),
                               QStringLiteral("45123456789061"), QStringLiteral("45123456789O6"),
                               QString::fromUtf8("４512345678906")})
        EXPECT_FALSE(JanSymbolPattern(bad).has_value()) << bad.toStdString();
}

// The whole symbol of 4512345678906, module by module, from the number sets and the parity
// of the first digit 4 (A B A A B B).
TEST(JanPatternTest, SymbolOfAKnownCode)
{
    const auto symbol = JanSymbolPattern(QStringLiteral("4512345678906"));
    ASSERT_TRUE(symbol.has_value());
    std::string modules;
    int guards = 0;
    for (const JanSegment& s : *symbol) {
        modules += s.strPattern;
        guards += s.bGuard ? 1 : 0;
    }
    EXPECT_EQ(guards, 3);
    EXPECT_EQ(modules, "101"
                       "0110001" "0110011" "0010011" "0111101" "0011101" "0111001"
                       "01010"
                       "1010000" "1000100" "1001000" "1110100" "1110010" "1010000"
                       "101");
}

TEST(JanPatternTest, FirstDigitChoosesTheLeftSets)
{
    // With 0 every left character is in set A; with 1 the sets are A A B A B B.
    const auto zero = JanSymbolPattern(QStringLiteral("0000000000000"));
    const auto one = JanSymbolPattern(QStringLiteral("1000000000000"));
    ASSERT_TRUE(zero && one);
    for (int i = 1; i <= 6; ++i)
        EXPECT_EQ((*zero)[i].strPattern, "0001101");
    const char* sets = "AABABB";
    for (int i = 1; i <= 6; ++i)
        EXPECT_EQ((*one)[i].strPattern, sets[i - 1] == 'A' ? "0001101" : "0100111") << i;
    EXPECT_EQ((*one)[8].strPattern, "1110010");
}

#include "ValueCompare.h"
#include "objects/TextLayout.h"
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

constexpr std::int32_t h = 282;

struct Placed {
    CPoint pt;
    QString ch;
};

// Every character has the same cell unless the table says otherwise.
struct Layout {
    CSize cell{300, 300};
    std::vector<std::pair<QString, CSize>> cells;
    int nMeasured = 0;

    MeasureChar Measure()
    {
        return [this](const QString& ch) {
            ++nMeasured;
            for (const auto& [c, s] : cells)
                if (c == ch)
                    return s;
            return cell;
        };
    }

    std::vector<Placed> Run(const QString& text, bool bVertical, std::int32_t w, std::int32_t ht)
    {
        std::vector<Placed> placed;
        LayOutText(text, bVertical, w, ht, h, Measure(),
                   [&](const CPoint& pt, const QString& ch) { placed.push_back({pt, ch}); });
        return placed;
    }
};

QString Chars(const std::vector<Placed>& placed)
{
    QString s;
    for (const Placed& p : placed)
        s += p.ch;
    return s;
}

} // namespace

TEST(TextLayoutTest, HorizontalLinesBreakWhenTheNextCharacterWouldEndPastTheRightEdge)
{
    Layout layout;
    // Three 300-wide characters fit in 1000; a fourth line would end at -1128, below the box.
    const auto placed = layout.Run(QStringLiteral("ABCDEFGHIJKL"), false, 1000, 1000);
    ASSERT_EQ(Chars(placed), QStringLiteral("ABCDEFGHI"));
    const CPoint expected[] = {{0, 0},    {300, 0},    {600, 0},    {0, -282},   {300, -282},
                               {600, -282}, {0, -564}, {300, -564}, {600, -564}};
    for (std::size_t i = 0; i < placed.size(); ++i)
        EXPECT_EQ(placed[i].pt, expected[i]) << i;
}

TEST(TextLayoutTest, LineBreaksAndCarriageReturns)
{
    struct Row {
        const char16_t* text;
        const char16_t* drawn;
        std::vector<CPoint> pts;
    } rows[] = {
        {u"AB\r\nC", u"ABC", {{0, 0}, {300, 0}, {0, -282}}},
        {u"\rA", u"A", {{0, 0}}},
        {u"\nA", u"A", {{0, -282}}},
        {u"A\n\nB", u"AB", {{0, 0}, {0, -564}}},
        {u"", u"", {}},
    };
    for (const Row& r : rows) {
        Layout layout;
        const auto placed = layout.Run(QString::fromUtf16(r.text), false, 3000, 3000);
        EXPECT_EQ(Chars(placed), QString::fromUtf16(r.drawn));
        ASSERT_EQ(placed.size(), r.pts.size());
        for (std::size_t i = 0; i < placed.size(); ++i)
            EXPECT_EQ(placed[i].pt, r.pts[i]);
    }
}

TEST(TextLayoutTest, ABoxTooSmallForASecondLineShowsOnlyTheFirst)
{
    Layout layout;
    // Less than 2h high: the first line even when taller than the box, never a second one.
    EXPECT_EQ(Chars(layout.Run(QStringLiteral("AAAAAAA\nB"), false, 1000, 500)), QStringLiteral("AAA"));
    // Narrower than h: the test point of every new line lies right of the box.
    EXPECT_EQ(Chars(layout.Run(QStringLiteral("AB\nC"), false, 250, 5000)), QStringLiteral("A"));
    // A first character wider than the box is drawn on its own line.
    layout.cell = CSize{2000, 300};
    const auto placed = layout.Run(QStringLiteral("AB"), false, 1000, 1000);
    ASSERT_EQ(Chars(placed), QStringLiteral("AB"));
    EXPECT_EQ(placed[1].pt, (CPoint{0, -282}));
}

TEST(TextLayoutTest, VerticalColumnsRunDownFromTheRightAndBreakOnTheAdvance)
{
    Layout layout;
    // Advance 250 down the column: four fill the 1000 of the box, although the 400 cell of
    // the fourth reaches past its foot; the fifth starts the next column.
    layout.cell = CSize{250, 400};
    const auto placed = layout.Run(QStringLiteral("ABCDE\nFG"), true, 1000, 1000);
    ASSERT_EQ(Chars(placed), QStringLiteral("ABCDEFG"));
    const CPoint expected[] = {{1000, 0}, {1000, -250}, {1000, -500}, {1000, -750},
                               {718, 0},  {436, 0},     {436, -250}};
    for (std::size_t i = 0; i < placed.size(); ++i)
        EXPECT_EQ(placed[i].pt, expected[i]) << i;
}

TEST(TextLayoutTest, ANewColumnStandsOnlyWhereItFitsWhollyInTheBox)
{
    // Columns are h wide and lie left of their x; edges count as inside.
    struct Row {
        std::int32_t w, ht;
        const char16_t* drawn;
    } rows[] = {
        {600, 1000, u"AB"}, // a third column would reach from 36 to -246
        {2 * h, 1000, u"AB"},
        {2 * h - 1, 1000, u"A"},
        {3 * h, 1000, u"ABC"},
        {100, 1000, u"A"}, // the first column stands even when wider than the box
        {5000, 250, u"A"}, // and the first character even when taller
    };
    for (const Row& r : rows) {
        Layout layout;
        EXPECT_EQ(Chars(layout.Run(QStringLiteral("A\nB\nC\nD\nE"), true, r.w, r.ht)), QString::fromUtf16(r.drawn))
            << r.w << " x " << r.ht;
    }
}

TEST(TextLayoutTest, ASurrogatePairIsOneCharacter)
{
    Layout layout;
    const QString face = QString::fromUcs4(U"😀");
    const auto placed = layout.Run(face + QStringLiteral("A"), false, 3000, 3000);
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_EQ(placed[0].ch, face);
    EXPECT_EQ(placed[1].pt, (CPoint{300, 0}));
    EXPECT_EQ(layout.nMeasured, 2);
    EXPECT_EQ(TextChars(QStringLiteral("a") + face + QChar(0xD800)).size(), 3);
}

TEST(TextLayoutTest, MeasureNeverWraps)
{
    Layout layout;
    layout.cells = {{QStringLiteral("W"), CSize{500, 320}}};
    struct Row {
        const char16_t* text;
        bool bVertical;
        CSize expected;
    } rows[] = {
        {u"", false, {0, h}},
        {u"", true, {h, 0}},
        {u"A\r\nWW", false, {1000, 2 * h}},
        {u"AAAAAAAAAA", false, {3000, h}},
        {u"A\nW", true, {2 * h, 320}},
        {u"AW\n\nA", true, {3 * h, 620}},
    };
    for (const Row& r : rows)
        EXPECT_EQ(MeasureText(QString::fromUtf16(r.text), r.bVertical, h, layout.Measure()), r.expected)
            << QString::fromUtf16(r.text).toStdString();
}

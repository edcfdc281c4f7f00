/*
 * Tests the global table of font faces, which pairs a face's horizontal description with its
 * vertical one, marked by a leading @. Some tests pass made-up faces to EnumFontsProc and look at
 * the rows; others fill the table from the system and follow a name through FindFontEntry to the
 * font that is drawn. The last covers the limits of a name in a description. Since the table is
 * shared, the fixture saves it before each test and puts it back afterwards.
 */
#include "docmodel/FontTable.h"
#include "platform/FontFaces.h"
#include "platform/Font.h"
#include "support/SecondFoundry.h"
#include <QFontInfo>
#include <gtest/gtest.h>

namespace {

// The defaults describe an outline face. The tests use the character set as a marker that tells
// which enumerated description ended up in a row.
LOGFONTA Face(const QString& name, std::uint8_t byPrecision = OUT_STROKE_PRECIS, std::uint8_t byCharSet = 0)
{
    LOGFONTA lf;
    EXPECT_TRUE(SetFaceName(lf, name));
    lf.lfOutPrecision = byPrecision;
    lf.lfCharSet = byCharSet;
    return lf;
}

class FontTableTest : public ::testing::Test {
protected:
    // Restoring the table also invalidates pointers that FindFontEntry returned, so none may
    // outlive its test.
    void SetUp() override { m_saved = g_Fonts; }
    void TearDown() override { g_Fonts = m_saved; }

private:
    std::vector<FontEntry> m_saved;
};

} // namespace

TEST_F(FontTableTest, EnumeratedFacesBecomeRowsInOrder)
{
    g_Fonts.clear();
    EnumFontsProc(Face(QStringLiteral("@Only Vertical"), OUT_STROKE_PRECIS, 1));
    EnumFontsProc(Face(QStringLiteral("Both"), OUT_STROKE_PRECIS, 2));
    EnumFontsProc(Face(QStringLiteral("Bitmap"), OUT_STRING_PRECIS));
    EnumFontsProc(Face(QString()));
    EnumFontsProc(Face(QStringLiteral("@Both"), OUT_STROKE_PRECIS, 3));
    // A bitmap face of the same name as an outline one leaves the outline description alone.
    EnumFontsProc(Face(QStringLiteral("Both"), OUT_STRING_PRECIS, 4));
    // Names differing only in case get separate rows. The return value 1 tells the enumeration to
    // go on.
    EXPECT_EQ(EnumFontsProc(Face(QStringLiteral("both"))), 1);

    ASSERT_EQ(g_Fonts.size(), 3u);
    // Six of the eight calls leave no row of their own or share one: the bitmap faces and the
    // empty name add nothing, and @Both joins the row of Both.
    const FontEntry& v = g_Fonts[0];
    EXPECT_EQ(v.FontName, QStringLiteral("Only Vertical"));
    EXPECT_TRUE(v.HasVertical);
    EXPECT_FALSE(v.HasHorizontal);
    EXPECT_EQ(v.LogFontV.lfCharSet, 1);
    EXPECT_EQ(v.LogFontH.lfOutPrecision, 0); // never enumerated: all zero
    const FontEntry& both = g_Fonts[1];
    EXPECT_EQ(both.FontName, QStringLiteral("Both"));
    EXPECT_TRUE(both.HasHorizontal);
    EXPECT_TRUE(both.HasVertical);
    // Still 2 and not 4, because the later bitmap face was ignored.
    EXPECT_EQ(both.LogFontH.lfCharSet, 2);
    EXPECT_EQ(both.LogFontV.lfCharSet, 3);
    EXPECT_EQ(FaceNameOf(both.LogFontV), QStringLiteral("@Both"));
    EXPECT_EQ(g_Fonts[2].FontName, QStringLiteral("both"));
    EXPECT_EQ(FindFontEntry(QStringLiteral("Both")), &both);
    EXPECT_EQ(FindFontEntry(QStringLiteral("Bitmap")), nullptr);
}

TEST_F(FontTableTest, TheSystemsFacesAndTheDocumentFacesThatStandForThem)
{
    FillFontTable();
    // Japanese faces have their vertical variant, others do not.
    const struct {
        const char16_t* name;
        bool bVertical;
    } rows[] = {
        {u"IPAGothic", true},  {u"IPAMincho", true},     {u"MS UI Gothic", true},  {u"ＭＳ ゴシック", true},
        {u"ＭＳ 明朝", true},  {u"ＭＳ Ｐゴシック", true}, {u"ＭＳ Ｐ明朝", true},     {u"MS Gothic", true},
        {u"MS Mincho", true},  {u"DejaVu Sans", false},
    };
    for (const auto& r : rows) {
        const QString name = QString::fromUtf16(r.name);
        const FontEntry* entry = FindFontEntry(name);
        ASSERT_NE(entry, nullptr) << name.toStdString();
        EXPECT_TRUE(entry->HasHorizontal);
        EXPECT_EQ(entry->HasVertical, r.bVertical) << name.toStdString();
        EXPECT_EQ(entry->LogFontH.lfOutPrecision, OUT_STROKE_PRECIS);
        EXPECT_EQ(entry->LogFontH.lfCharSet, r.bVertical ? SHIFTJIS_CHARSET : ANSI_CHARSET);
    }
    // Each name once, and every name fits the description of a vertical face.
    for (std::size_t i = 0; i < g_Fonts.size(); ++i) {
        // The lookup must return this very row; of two rows with the same name, at least one would
        // fail.
        EXPECT_EQ(FindFontEntry(g_Fonts[i].FontName), &g_Fonts[i]);
        EXPECT_EQ(FaceNameOf(g_Fonts[i].LogFontH), g_Fonts[i].FontName);
    }
    // The document faces draw with the installed ones.
    const std::pair<const char16_t*, const char*> families[] = {
        {u"MS UI Gothic", "IPAGothic"}, {u"ＭＳ 明朝", "IPAMincho"}, {u"ＭＳ Ｐゴシック", "IPAPGothic"}};
    for (const auto& [face, family] : families) {
        const Font font(FindFontEntry(QString::fromUtf16(face))->LogFontH);
        // QFontInfo reports the family actually used, where the font itself would only repeat the
        // one requested.
        EXPECT_EQ(QFontInfo(font.QtFont()).family(), QLatin1String(family));
    }
    const Font vertical(FindFontEntry(kDefaultFontName)->LogFontV);
    EXPECT_TRUE(vertical.IsVertical());
    EXPECT_EQ(QFontInfo(vertical.QtFont()).family(), QLatin1String("IPAGothic"));
}

TEST_F(FontTableTest, AFamilyOfSeveralFoundriesIsListedOnceByItsPlainName)
{
    // Has to exist before the table is filled and stay alive while the font is resolved. With two
    // foundries for a family, Qt lists it with the foundry in brackets.
    const SecondFoundry foundries;
    ASSERT_TRUE(QFontDatabase::families().contains(QStringLiteral("DejaVu Sans [Tst2]")));
    FillFontTable();
    int nDejaVu = 0;
    for (const FontEntry& entry : g_Fonts) {
        EXPECT_FALSE(entry.FontName.contains(QLatin1Char('['))) << entry.FontName.toStdString();
        nDejaVu += entry.FontName == QLatin1String("DejaVu Sans");
    }
    EXPECT_EQ(nDejaVu, 1);
    const FontEntry* entry = FindFontEntry(QStringLiteral("DejaVu Sans"));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->LogFontH.lfOutPrecision, OUT_STROKE_PRECIS);
    // The plain name draws with one of the foundries, not with a substitute.
    EXPECT_TRUE(QFontInfo(Font(entry->LogFontH).QtFont()).family().startsWith(QLatin1String("DejaVu Sans [")));
}

TEST_F(FontTableTest, FaceNamesTheDescriptionCannotCarry)
{
    LOGFONTA lf;
    ASSERT_TRUE(SetFaceName(lf, QStringLiteral("Keep")));
    // A description has 32 bytes for the name including the closing zero, so 31 remain. This name
    // is one byte too long, as is the next with 16 characters of two bytes.
    EXPECT_FALSE(SetFaceName(lf, QString(32, QLatin1Char('n'))));
    EXPECT_FALSE(SetFaceName(lf, QString(16, QChar(0x3042)))); // 32 bytes in the code page
    // The accented letter does not exist in the Japanese code page.
    EXPECT_FALSE(SetFaceName(lf, QStringLiteral("caf\u00e9")));
    // A refused name leaves the earlier one in place.
    EXPECT_EQ(FaceNameOf(lf), QStringLiteral("Keep"));
    // The limit counts bytes, not characters: this name takes 11.
    EXPECT_TRUE(SetFaceName(lf, QStringLiteral("ＭＳ Ｐ明朝")));
    EXPECT_EQ(FaceNameOf(lf), QStringLiteral("ＭＳ Ｐ明朝"));
}

/*
 * Checks how MakeTextLogFont turns a face name, direction, size, styles and rotation into a
 * LOGFONTA. The fixture swaps the global g_Fonts for a small known set of faces before each test
 * and puts the old table back afterwards, so results don't depend on the fonts of the machine. The
 * tests then cover the numeric fields, the description taken from a registered face, and the names
 * that lead to the default face.
 */
#include "docmodel/FontTable.h"
#include "objects/TextLogFont.h"
#include "platform/FontFaces.h"
#include <gtest/gtest.h>

namespace {

class TextLogFontTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_saved = g_Fonts;
        g_Fonts.clear();
        LOGFONTA h;
        SetFaceName(h, QStringLiteral("Both"));
        h.lfCharSet = SHIFTJIS_CHARSET;
        h.lfOutPrecision = OUT_STROKE_PRECIS;
        h.lfPitchAndFamily = FIXED_PITCH;
        LOGFONTA v = h;
        SetFaceName(v, QStringLiteral("@Both"));
        // Apart from its name, the quality is all that sets "@Both" off from "Both", so a test can
        // tell which entry a description came from.
        v.lfQuality = DRAFT_QUALITY;
        EnumFontsProc(h);
        EnumFontsProc(v);
        LOGFONTA flat = h;
        SetFaceName(flat, QStringLiteral("Flat"));
        flat.lfCharSet = ANSI_CHARSET;
        EnumFontsProc(flat);
        LOGFONTA deflt = h;
        // Keeps the Shift-JIS charset of h, which tells the default face from an unregistered one,
        // whose charset comes out as 0.
        SetFaceName(deflt, kDefaultFontName);
        EnumFontsProc(deflt);
    }
    void TearDown() override { g_Fonts = m_saved; }

    // Fixes the size at 80 and leaves the styles off, so callers vary only face, direction and
    // rotation.
    static LOGFONTA Make(const QString& face, bool bVertical = false, std::int32_t lRotation = 0)
    {
        return MakeTextLogFont(face, bVertical, 80, false, false, false, lRotation);
    }

private:
    std::vector<FontEntry> m_saved;
};

} // namespace

TEST_F(TextLogFontTest, HeightIsTheEmInHundredthsOfAMillimetre)
{
    // Sizes are tenths of a point: 80 is 8 pt, and 80 * 2540 / 720 = 282.2 gives -282, while 100
    // gives 352.8 and rounds to -353.
    const std::pair<std::int32_t, std::int32_t> rows[] = {
        {80, -282}, {100, -353}, {120, -423}, {900, -3175}, {9000, -31750}, {10, -35}, {0, 0}};
    for (const auto& [lSize, lHeight] : rows)
        EXPECT_EQ(MakeTextLogFont(QStringLiteral("Both"), false, lSize, false, false, false, 0).lfHeight, lHeight)
            << lSize;
}

TEST_F(TextLogFontTest, EscapementFollowsDirectionAndRotation)
{
    // Rotation comes in hundredths of a degree and is negated into tenths, with 900 added for
    // vertical text: 4500 gives 900 - 450 = 450. The half in 1235 rounds away from zero, to -124.
    struct Row {
        bool bVertical;
        std::int32_t lRotation, lEscapement;
    } rows[] = {{false, 0, 0}, {true, 0, 900}, {false, 4500, -450}, {true, 4500, 450},
                {false, 1235, -124}, {false, -18000, 1800}, {true, 9000, 0}};
    for (const Row& r : rows) {
        const LOGFONTA lf = Make(QStringLiteral("Both"), r.bVertical, r.lRotation);
        EXPECT_EQ(lf.lfEscapement, r.lEscapement) << r.lRotation;
        EXPECT_EQ(lf.lfOrientation, r.lEscapement);
    }
}

TEST_F(TextLogFontTest, StylesAndTheFaceDescription)
{
    const LOGFONTA bold = MakeTextLogFont(QStringLiteral("Both"), false, 80, true, true, true, 0);
    EXPECT_EQ(bold.lfWeight, 700);
    EXPECT_EQ(bold.lfItalic, 1);
    EXPECT_EQ(bold.lfUnderline, 1);
    EXPECT_EQ(bold.lfStrikeOut, 0);
    const LOGFONTA plain = Make(QStringLiteral("Both"));
    EXPECT_EQ(plain.lfWeight, 400);
    EXPECT_EQ(plain.lfItalic, 0);
    EXPECT_EQ(plain.lfCharSet, SHIFTJIS_CHARSET);
    EXPECT_EQ(plain.lfOutPrecision, OUT_STROKE_PRECIS);
    EXPECT_EQ(plain.lfQuality, 0);
    EXPECT_EQ(FaceNameOf(plain), QStringLiteral("Both"));
    // Vertical writing takes the "@" variant's description and name.
    const LOGFONTA vertical = Make(QStringLiteral("Both"), true);
    EXPECT_EQ(FaceNameOf(vertical), QStringLiteral("@Both"));
    EXPECT_EQ(vertical.lfQuality, DRAFT_QUALITY);
    // Without one, the horizontal face, still turned for the column.
    const LOGFONTA flat = Make(QStringLiteral("Flat"), true);
    EXPECT_EQ(FaceNameOf(flat), QStringLiteral("Flat"));
    EXPECT_EQ(flat.lfEscapement, 900);
    // Names are compared exactly.
    const LOGFONTA missing = Make(QStringLiteral("both"), true);
    // The requested name stays, without an "@", and the zeros show that nothing was borrowed from
    // "Both".
    EXPECT_EQ(FaceNameOf(missing), QStringLiteral("both"));
    EXPECT_EQ(missing.lfCharSet, 0);
    EXPECT_EQ(missing.lfOutPrecision, 0);
    EXPECT_EQ(missing.lfPitchAndFamily, 0);
}

TEST_F(TextLogFontTest, ANameTheDescriptionCannotCarryFallsBackToTheDefaultFace)
{
    // A face name holds 31 bytes and a terminator. Sixteen U+3042 at two bytes each in Shift-JIS
    // make 32, and U+00E9 has no code there at all.
    const QString rows[] = {QString(32, QLatin1Char('x')), QString(16, QChar(0x3042)), QStringLiteral("caf\u00e9")};
    for (const QString& name : rows) {
        const LOGFONTA lf = MakeTextLogFont(name, false, 100, true, false, false, 0);
        EXPECT_EQ(FaceNameOf(lf), kDefaultFontName) << name.toStdString();
        EXPECT_EQ(lf.lfHeight, -353);
        EXPECT_EQ(lf.lfWeight, 700);
        EXPECT_EQ(lf.lfCharSet, SHIFTJIS_CHARSET);
    }
    // 31 bytes still fit.
    EXPECT_EQ(FaceNameOf(Make(QString(31, QLatin1Char('x')))), QString(31, QLatin1Char('x')));
}

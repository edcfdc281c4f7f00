/*
 * Checks the text object's geometry, fonts and byte stream. Setters that touch the face, size,
 * weight or direction show up in two fonts, one for drawing and one for measuring, which Draw
 * drops and CalcSize makes again. The record tests write an object through Record, parse it with
 * ReadBack and write it again, so that layout and reader check each other. Others feed in a
 * hand-built first release record and damaged copies. The suite needs the font table filled before
 * objects are made.
 */
#include "ValueCompare.h"
#include "docmodel/ByteStream.h"
#include "docmodel/FontTable.h"
#include "objects/CPlaxTextObject.h"
#include "platform/Dc.h"
#include "platform/FontFaces.h"
#include <QImage>
#include <gtest/gtest.h>

namespace {

// The version passed to the reader decides whether it expects the gradient fields in the common
// part: kVersion has them, kFirstRelease does not.
constexpr std::int32_t kVersion = 0x20000;
constexpr std::int32_t kFirstRelease = 0x10000;

// Sees the fonts the object holds.
class TextProbe : public CPlaxTextObject {
public:
    bool HoldsFonts() const { return m_hFont.has_value() && m_hMeasureFont.has_value(); }
    // Dereferences the optional unchecked, as does MeasureFont, so call it only while HoldsFonts()
    // is true, which it is not right after a Draw.
    const Font& DrawingFont() const { return *m_hFont; }
    const Font& MeasureFont() const { return *m_hMeasureFont; }
    std::int32_t FontHeight() const { return m_lFontHeight; }
};

class CPlaxTextObjectTest : public ::testing::Test {
protected:
    // The table is global, so one fill serves the whole suite.
    static void SetUpTestSuite() { FillFontTable(); }

    static void Place(CPlaxTextObject& t, std::int32_t l, std::int32_t top, std::int32_t w, std::int32_t ht)
    {
        t.SetLeft(l);
        t.SetTop(top);
        t.SetWidth(w);
        t.SetHeight(ht);
    }

    // Gives most properties a value unlike the default, so that a field lost or swapped in a
    // record shows. The text mixes double-byte characters, a line break and an accented letter
    // that the Japanese code page lacks. Vertical is set between the SetInInit calls because
    // otherwise the 3000 x 1600 box would turn to 1600 x 3000.
    static CPlaxTextObject Sample()
    {
        CPlaxTextObject t;
        t.SetVisible(true);
        t.SetPrintable(true);
        Place(t, -1500, 800, 3000, 1600);
        t.SetRotation(1234);
        t.SetForeColor(0x00123456);
        t.SetBackColor(0x000000FF);
        t.SetBackGraPattern(3);
        t.SetEdgeColor(0x0000FF00);
        t.SetLineType(2);
        t.SetLineWidth(25);
        t.SetText(QStringLiteral("ペルカ　ラベル\r\nJAN 4512345678906 \u00e9"));
        t.SetInInit(true);
        t.SetVertical(true);
        t.SetInInit(false);
        t.SetFontName(QStringLiteral("ＭＳ 明朝"));
        t.SetFontSize(145);
        t.SetBold(true);
        t.SetUnderline(true);
        return t;
    }

    static QByteArray Record(CPlaxTextObject& t)
    {
        QByteArray rec;
        EXPECT_TRUE(t.WriteToByteStream(rec, false));
        return rec;
    }

    // Reads a record as the layer does: the type code, then the object.
    static bool ReadBack(const QByteArray& rec, CPlaxTextObject& t, std::int32_t lFVer = kVersion)
    {
        // Stream positions count from 1, so a record read to its end leaves lPos at size + 1. That
        // is checked only on success, since a refused record stops somewhere inside.
        std::int32_t lPos = 1;
        EXPECT_EQ(ReadLong(rec, lPos), potText);
        const bool bOk = t.ReadFromByteStream(rec, lPos, lFVer);
        if (bOk) {
            EXPECT_EQ(lPos, rec.size() + 1);
        }
        return bOk;
    }
};

// The text body as a writer of the first release laid it out, after a common part without
// the gradient fields.
QByteArray FirstReleaseRecord(const QString& text)
{
    QByteArray rec;
    WriteLong(rec, potText);
    for (int b : {1, 1, 0, 1})
        WriteByte(rec, b);
    // Seven longs here and three below, with the type code and four flag bytes, make 4 + 4 + 28 +
    // 12 = 48 bytes before the text. The current common part has 57, the 9 extra being the
    // gradient fields.
    for (std::int32_t v : {-1000, 500, 2000, 1000, 0, 0x0000FF, 0x10FFFFFF})
        WriteLong(rec, v);
    for (std::int32_t v : {0, 5, 0})
        WriteLong(rec, v);
    WriteRawStr(rec, text, true);
    WriteBool(rec, false);
    WriteRawStr(rec, QStringLiteral("MS UI Gothic"), true);
    WriteInt(rec, 120);
    for (int b : {0, 1, 0})
        WriteBool(rec, b);
    return rec;
}

} // namespace

TEST_F(CPlaxTextObjectTest, ANewTextBox)
{
    TextProbe t;
    EXPECT_EQ(t.ObjectType(), 0x10000);
    EXPECT_EQ(t.ForeColor(), 0);
    // Compared unsigned because the set top byte makes the signed value negative.
    EXPECT_EQ(std::uint32_t(t.EdgeColor()), 0xFF000000u);
    EXPECT_EQ(t.LineType(), 5);
    EXPECT_EQ(t.FontName(), QStringLiteral("MS UI Gothic"));
    EXPECT_EQ(t.FontSize(), 80);
    EXPECT_FALSE(t.Vertical() || t.Bold() || t.Italic() || t.Underline() || t.InInit() || t.Visible());
    EXPECT_TRUE(t.Text().isEmpty());
    ASSERT_TRUE(t.HoldsFonts());
    // Sizes are tenths of a point and heights hundredths of a millimetre: 80 * 2540 / 720 = 282.2,
    // rounded to 282. The negative sign asks for a character height, without the internal leading.
    EXPECT_EQ(t.FontHeight(), -282);
    EXPECT_EQ(FaceNameOf(t.DrawingFont().LogFont()), QStringLiteral("MS UI Gothic"));
}

TEST_F(CPlaxTextObjectTest, ChangingTheDirectionTurnsTheBoxAQuarter)
{
    CPlaxTextObject t;
    Place(t, 0, 0, 3000, 1000);
    t.SetText(QStringLiteral("abc"));
    EXPECT_EQ(t.Width(), 3000); // the text leaves the box as it is
    t.SetVertical(true);
    // The box turns about its centre, with y growing upwards. The centre (1500, -500) stays, so
    // the 1000 x 3000 box starts at 1500 - 500 = 1000 and its top is -500 + 1500 = 1000.
    EXPECT_EQ((CPoint{t.Left(), t.Top()}), (CPoint{1000, 1000}));
    EXPECT_EQ((CSize{t.Width(), t.Height()}), (CSize{1000, 3000}));
    // Setting the direction it already has must not turn the box again.
    t.SetVertical(true);
    EXPECT_EQ(t.Left(), 1000);
    t.SetVertical(false);
    EXPECT_EQ((CPoint{t.Left(), t.Top()}), (CPoint{0, 0}));
    EXPECT_EQ((CSize{t.Width(), t.Height()}), (CSize{3000, 1000}));
    // Setting up, only the direction changes.
    t.SetInInit(true);
    t.SetVertical(true);
    EXPECT_TRUE(t.Vertical());
    EXPECT_EQ((CSize{t.Width(), t.Height()}), (CSize{3000, 1000}));
    // A turn that would leave the drawing area is pushed back in.
    CPlaxTextObject edge;
    Place(edge, 46000, 0, 4000, 20000);
    edge.SetVertical(true);
    // The centre is (48000, -10000), so a 20000 wide box would reach from 38000 to 58000. It is
    // moved left until its right edge is at 50000; the top, -10000 + 2000, needs no correction.
    EXPECT_EQ(edge.Left() + edge.Width(), 50000);
    EXPECT_EQ(edge.Top(), -8000);
}

TEST_F(CPlaxTextObjectTest, FontsFollowTheirPropertiesAndAreDroppedAfterDrawing)
{
    TextProbe t;
    t.SetVisible(true);
    Place(t, -1000, 500, 2000, 1000);
    t.SetVertical(true);
    EXPECT_EQ(FaceNameOf(t.DrawingFont().LogFont()), QStringLiteral("@MS UI Gothic"));
    EXPECT_EQ(t.DrawingFont().LogFont().lfEscapement, 900);
    t.SetRotation(4500);
    // Rotation is in hundredths of a degree and escapement in tenths: 4500 takes 450 off the 900
    // that vertical text starts with.
    EXPECT_EQ(t.DrawingFont().LogFont().lfEscapement, 450);
    // The measuring font stays level whatever the rotation, so that extents are those of the
    // unturned text.
    EXPECT_EQ(t.MeasureFont().LogFont().lfEscapement, 0);
    t.SetFontSize(120);
    EXPECT_EQ(t.FontHeight(), -423);
    t.SetBold(true);
    EXPECT_EQ(t.DrawingFont().LogFont().lfWeight, 700);

    QImage img(50, 50, QImage::Format_RGB32);
    Dc dc(img);
    t.Draw(dc, CPoint{});
    EXPECT_FALSE(t.HoldsFonts());
    t.CalcSize(dc);
    EXPECT_TRUE(t.HoldsFonts());
    // A face name the description cannot carry draws in the default face; the name stays.
    const QString longName(40, QLatin1Char('L'));
    t.SetFontName(longName);
    EXPECT_EQ(t.FontName(), longName);
    EXPECT_EQ(FaceNameOf(t.DrawingFont().LogFont()), QStringLiteral("@MS UI Gothic"));
}

TEST_F(CPlaxTextObjectTest, DuplicateKeepsTheTurnedVerticalBox)
{
    CPlaxTextObject t = Sample();
    t.SetLock(true);
    t.Finalize();
    const auto copy = std::dynamic_pointer_cast<CPlaxTextObject>(t.Duplicate());
    ASSERT_TRUE(copy);
    EXPECT_NE(copy->ObjectId(), t.ObjectId());
    EXPECT_EQ(copy->Left(), t.Left());
    EXPECT_EQ(copy->Top(), t.Top());
    EXPECT_EQ(copy->Width(), t.Width());
    // If the copy took over the direction outside of initialisation, its box would turn and these
    // four comparisons would fail.
    EXPECT_EQ(copy->Height(), t.Height());
    EXPECT_EQ(copy->Rotation(), 1234);
    EXPECT_TRUE(copy->Vertical());
    EXPECT_FALSE(copy->InInit());
    EXPECT_FALSE(copy->CanSetLocked());
    // The 28 bytes skipped are the type code, four flag bytes and five longs, which is why box and
    // rotation are compared through their getters above.
    EXPECT_EQ(Record(*copy).mid(4 + 4 + 4 * 5), Record(t).mid(4 + 4 + 4 * 5)); // all but flags and box
}

TEST_F(CPlaxTextObjectTest, RecordRoundTripsByteForByte)
{
    CPlaxTextObject t = Sample();
    const QByteArray first = Record(t);
    // The body after the 57-byte common part.
    std::int32_t lPos = 58;
    EXPECT_EQ(ReadCountedStr(first, lPos), t.Text());
    EXPECT_TRUE(ReadBool(first, lPos));
    EXPECT_EQ(ReadCountedStr(first, lPos), QStringLiteral("ＭＳ 明朝"));
    EXPECT_EQ(ReadInt(first, lPos), 145);
    // Bold, italic and underline, one byte each, end the record.
    EXPECT_EQ(first.mid(lPos - 1).toHex(), "010001");

    CPlaxTextObject back;
    ASSERT_TRUE(ReadBack(first, back));
    EXPECT_EQ(back.Text(), t.Text());
    EXPECT_TRUE(back.Vertical());
    EXPECT_EQ((CSize{back.Width(), back.Height()}), (CSize{3000, 1600})); // stored, not turned
    EXPECT_EQ(back.BackColor(), 0x000000FF);
    EXPECT_EQ(Record(back).toHex(), first.toHex());
    QByteArray tmpl;
    EXPECT_TRUE(back.WriteToByteStream(tmpl, true));
    // The second argument of WriteToByteStream makes no difference to a text record.
    EXPECT_EQ(tmpl.toHex(), first.toHex());
}

TEST_F(CPlaxTextObjectTest, FirstReleaseRecordsReadIntoTheCurrentLayout)
{
    const QString text = QStringLiteral("初版の\r\n文字");
    const QByteArray old = FirstReleaseRecord(text);
    CPlaxTextObject t;
    ASSERT_TRUE(ReadBack(old, t, kFirstRelease));
    EXPECT_EQ(t.Text(), text);
    EXPECT_EQ(t.FontSize(), 120);
    EXPECT_TRUE(t.Italic());
    EXPECT_EQ(t.BackColor(), 0x10000000); // the first release's switched-off colour
    const QByteArray now = Record(t);
    // Same body, behind a common part that now holds the gradient fields.
    EXPECT_EQ(now.size(), old.size() + 9);
    // Compares from the end, since the two records differ in length only ahead of the text.
    EXPECT_EQ(now.right(old.size() - 49).toHex(), old.right(old.size() - 49).toHex());
    CPlaxTextObject again;
    ASSERT_TRUE(ReadBack(now, again));
    EXPECT_EQ(Record(again).toHex(), now.toHex());
}

TEST_F(CPlaxTextObjectTest, OddAndDamagedBodies)
{
    CPlaxTextObject t = Sample();
    const QByteArray rec = Record(t);
    const qsizetype textCount = 57;

    QByteArray noText = rec.left(textCount);
    WriteLong(noText, -4);
    // Drops the old count and the text, two bytes per character, so that the vertical flag
    // directly follows the negative count. Such a count means no text and takes no further bytes.
    noText.append(rec.mid(textCount + 4 + t.Text().size() * 2));
    CPlaxTextObject empty;
    ASSERT_TRUE(ReadBack(noText, empty));
    EXPECT_TRUE(empty.Text().isEmpty());

    QByteArray bigSize = rec;
    // The size is a 16-bit value just ahead of the three style bytes, hence at 5 and 4 from the
    // end. It reads back unsigned, as 65535 and not -1.
    bigSize[rec.size() - 5] = char(0xFF);
    bigSize[rec.size() - 4] = char(0xFF);
    CPlaxTextObject big;
    ASSERT_TRUE(ReadBack(bigSize, big));
    EXPECT_EQ(big.FontSize(), 65535);
    QImage img(40, 40, QImage::Format_RGB32);
    Dc dc(img);
    dc.SetMapMode(MM_HIMETRIC);
    big.Draw(dc, CPoint{});
    // The text has two lines, which stand as two columns when vertical. Each is one font height
    // wide: 65535 * 2540 / 720 rounds to 231193.
    EXPECT_EQ(big.CalcSize(dc).CX, 2 * 231193);

    // A record that ends early is refused; what was read stays.
    for (qsizetype cut : {rec.size() - 1, rec.size() - 5, qsizetype(textCount + 10), qsizetype(textCount + 2)}) {
        // The cuts fall in the last style byte, before the size, inside the characters and inside
        // the count. The common part is complete in all four, so Left is already set when the read
        // fails.
        CPlaxTextObject part;
        EXPECT_FALSE(ReadBack(rec.left(cut), part)) << cut;
        EXPECT_EQ(part.Left(), -1500);
    }
    // A text count beyond the record does not read past its end.
    QByteArray huge = rec.left(textCount);
    // Twice this count no longer fits in 32 signed bits, so a byte length computed that way would
    // wrap to a negative number.
    WriteLong(huge, 0x7FFFFFF0);
    CPlaxTextObject h;
    EXPECT_FALSE(ReadBack(huge, h));
    // A face the description cannot carry is kept as stored and drawn in the default face.
    CPlaxTextObject longFace = Sample();
    // Sixty double-byte characters take 120 bytes, far over the 31 a font description holds.
    longFace.SetFontName(QString(60, QChar(0x30AB)));
    CPlaxTextObject lf;
    ASSERT_TRUE(ReadBack(Record(longFace), lf));
    EXPECT_EQ(lf.FontName(), longFace.FontName());
}

#include "ValueCompare.h"
#include "docmodel/FontTable.h"
#include "objects/CPlaxTextObject.h"
#include "objects/RotationGeometry.h"
#include "platform/Dc.h"
#include "support/ChildProcess.h"
#include "support/InLocale.h"
#include <QImage>
#include <QRect>
#include <cmath>
#include <gtest/gtest.h>
#include <iostream>
#include <sys/resource.h>
#include <vector>

namespace {

// A 600-pixel square picture of the document from -3000 to 3000 on both axes: ten document
// units to the pixel, y upward.
constexpr int kSide = 600;
constexpr int kUnitsPerPixel = 10;

bool IsInk(QRgb c) { return qGray(c) < 128; }

struct Canvas {
    QImage img{kSide, kSide, QImage::Format_RGB32};

    Canvas() { img.fill(Qt::white); }

    void Draw(CPlaxTextObject& t, bool bPrint = true, std::int32_t lFlags = 0)
    {
        Dc dc(img);
        dc.SetMapMode(MM_ISOTROPIC);
        dc.SetWindowExt(kSide * kUnitsPerPixel, kSide * kUnitsPerPixel);
        dc.SetViewportExt(kSide, -kSide);
        dc.SetViewportOrg(kSide / 2, kSide / 2);
        t.Draw(dc, CPoint{}, nullptr, bPrint, false, lFlags);
    }

    static QPoint Pixel(const CPoint& pt)
    {
        return QPoint(kSide / 2 + pt.X / kUnitsPerPixel, kSide / 2 - pt.Y / kUnitsPerPixel);
    }
    // The pixel's centre in document units.
    static QPointF Document(int px, int py)
    {
        return QPointF((px + 0.5 - kSide / 2) * kUnitsPerPixel, (kSide / 2 - py - 0.5) * kUnitsPerPixel);
    }

    int InkAround(const CPoint& pt, int r = 2) const
    {
        const QPoint p = Pixel(pt);
        int n = 0;
        for (int y = p.y() - r; y <= p.y() + r; ++y)
            for (int x = p.x() - r; x <= p.x() + r; ++x)
                n += IsInk(img.pixel(x, y));
        return n;
    }

    int Ink() const { return InkIn(img.rect()); }
    int InkIn(const QRect& r) const
    {
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                n += IsInk(img.pixel(x, y));
        return n;
    }
    QRect InkBounds() const
    {
        QRect b;
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x)
                if (IsInk(img.pixel(x, y)))
                    b |= QRect(x, y, 1, 1);
        return b;
    }
};

class TextDrawingTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { FillFontTable(); }

    // 20 points: lines and columns 706 apart.
    static void Setup(CPlaxTextObject& t, const QString& text, bool bVertical, std::int32_t lRotation,
                      std::int32_t lWidth = 1600, std::int32_t lHeight = 1600)
    {
        t.SetVisible(true);
        t.SetPrintable(true);
        t.SetLeft(-lWidth / 2);
        t.SetTop(lHeight / 2);
        t.SetWidth(lWidth);
        t.SetHeight(lHeight);
        t.SetInInit(true);
        t.SetVertical(bVertical);
        t.SetInInit(false);
        t.SetRotation(lRotation);
        t.SetFontSize(200);
        t.SetText(text);
    }
};

constexpr std::int32_t h = 706;

// A point given relative to the unturned box's top-left corner, turned with the box.
CPoint Turned(const CPlaxTextObject& t, std::int32_t rx, std::int32_t ry)
{
    std::array<CPoint, 5> corners;
    double dCos, dSin;
    GetObjCorners(corners, dCos, dSin, t);
    CPoint p{rx, ry};
    RotatePoint(p, corners[0], dCos, dSin);
    return CPoint{t.Left() + p.X, t.Top() + p.Y};
}

// Whether a document point lies in the turned box, allowing a pixel and a half.
bool InTurnedBox(const CPlaxTextObject& t, const QPointF& pt)
{
    const double a = -RotationToRadians(t.Rotation());
    const double cx = t.Left() + t.Width() / 2.0, cy = t.Top() - t.Height() / 2.0;
    const double dx = pt.x() - cx, dy = pt.y() - cy;
    const double ux = dx * std::cos(a) - dy * std::sin(a), uy = dx * std::sin(a) + dy * std::cos(a);
    const double m = 1.5 * kUnitsPerPixel;
    return std::fabs(ux) <= t.Width() / 2.0 + m && std::fabs(uy) <= t.Height() / 2.0 + m;
}

// How many ink pixels of the canvas lie outside the text's turned box.
int InkOutsideBox(const Canvas& c, const CPlaxTextObject& t)
{
    int outside = 0;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            if (IsInk(c.img.pixel(x, y)) && !InTurnedBox(t, Canvas::Document(x, y)))
                ++outside;
    return outside;
}

} // namespace

// Three filled squares, "■" then a break then "■■": each lands in the cell the layout gives
// it, the fourth cell stays empty, and no ink leaves the turned box.
TEST_F(TextDrawingTest, CharactersLandInTheirCellsAtEveryAngle)
{
    for (const bool bVertical : {false, true}) {
        for (const std::int32_t lRotation : {0, 9000, 3333}) {
            CPlaxTextObject t;
            Setup(t, QStringLiteral("■\r\n■■"), bVertical, lRotation);
            Canvas c;
            c.Draw(t);
            // Cell centres: horizontally lines go down, vertically columns go left from the right edge.
            const std::int32_t W = t.Width();
            const CPoint inked[] = {bVertical ? CPoint{W - h / 2, -h / 2} : CPoint{h / 2, -h / 2},
                                    bVertical ? CPoint{W - 3 * h / 2, -h / 2} : CPoint{h / 2, -3 * h / 2},
                                    bVertical ? CPoint{W - 3 * h / 2, -3 * h / 2} : CPoint{3 * h / 2, -3 * h / 2}};
            const CPoint empty = bVertical ? CPoint{W - h / 2, -3 * h / 2} : CPoint{3 * h / 2, -h / 2};
            const std::string where = (bVertical ? "vertical at " : "horizontal at ") + std::to_string(lRotation);
            for (const CPoint& cell : inked)
                EXPECT_EQ(c.InkAround(Turned(t, cell.X, cell.Y)), 25) << where;
            EXPECT_EQ(c.InkAround(Turned(t, empty.X, empty.Y), 4), 0) << where;
            EXPECT_EQ(InkOutsideBox(c, t), 0) << where;
        }
    }
}

// Upright full-width characters keep their shape down a column; the long-vowel mark turns
// with the column, and the full stop moves to the upper right of its cell.
TEST_F(TextDrawingTest, VerticalFormsOfMarksAndHalfWidthCharacters)
{
    struct Row {
        const char16_t* ch;
        bool bTallAcross, bTallDown; // taller than wide, written horizontally and vertically
    } rows[] = {{u"一", false, false}, {u"ー", false, true}, {u"-", false, true}, {u"「", true, false}};
    for (const Row& r : rows) {
        CPlaxTextObject across, down;
        Setup(across, QString::fromUtf16(r.ch), false, 0);
        Setup(down, QString::fromUtf16(r.ch), true, 0);
        Canvas a, d;
        a.Draw(across);
        d.Draw(down);
        const QRect ba = a.InkBounds(), bd = d.InkBounds();
        EXPECT_EQ(ba.height() > ba.width(), r.bTallAcross) << QString::fromUtf16(r.ch).toStdString();
        EXPECT_EQ(bd.height() > bd.width(), r.bTallDown) << QString::fromUtf16(r.ch).toStdString();
    }
    // The full stop: lower left of its cell across, upper right down a column.
    CPlaxTextObject across, down;
    Setup(across, QStringLiteral("。"), false, 0);
    Setup(down, QStringLiteral("。"), true, 0);
    Canvas a, d;
    a.Draw(across);
    d.Draw(down);
    const QPoint cellA = Canvas::Pixel(Turned(across, h / 2, -h / 2));
    const QPoint cellD = Canvas::Pixel(Turned(down, down.Width() - h / 2, -h / 2));
    EXPECT_LT(a.InkBounds().center().x(), cellA.x());
    EXPECT_GT(a.InkBounds().center().y(), cellA.y());
    EXPECT_GT(d.InkBounds().center().x(), cellD.x());
    EXPECT_LT(d.InkBounds().center().y(), cellD.y());
}

TEST_F(TextDrawingTest, BoldItalicAndUnderline)
{
    const auto draw = [](bool bBold, bool bItalic, bool bUnderline, const QString& text) {
        CPlaxTextObject t;
        Setup(t, text, false, 0, 2400, 1600);
        t.SetBold(bBold);
        t.SetItalic(bItalic);
        t.SetUnderline(bUnderline);
        Canvas c;
        c.Draw(t);
        return c;
    };
    const QString kana = QStringLiteral("あい");
    const int regular = draw(false, false, false, kana).Ink();
    EXPECT_GT(draw(true, false, false, kana).Ink(), regular * 11 / 10);

    // A slanted upright stroke leans right at its top.
    const auto lean = [](const Canvas& c) {
        const QRect b = c.InkBounds();
        const auto centreX = [&](int y) {
            int sum = 0, n = 0;
            for (int x = b.left(); x <= b.right(); ++x)
                if (IsInk(c.img.pixel(x, y))) {
                    sum += x;
                    ++n;
                }
            return n ? double(sum) / n : 0.0;
        };
        return centreX(b.top() + 2) - centreX(b.bottom() - 2);
    };
    EXPECT_LT(std::fabs(lean(draw(false, false, false, QStringLiteral("I")))), 1.0);
    EXPECT_GT(lean(draw(false, true, false, QStringLiteral("I"))), 4.0);

    // An underline: a row of ink under both characters, which plain text lacks.
    const auto longestRun = [](const Canvas& c) {
        int best = 0;
        for (int y = 0; y < kSide; ++y) {
            int run = 0;
            for (int x = 0; x < kSide; ++x) {
                run = IsInk(c.img.pixel(x, y)) ? run + 1 : 0;
                best = std::max(best, run);
            }
        }
        return best;
    };
    EXPECT_LT(longestRun(draw(false, false, false, kana)), h / kUnitsPerPixel);
    EXPECT_GE(longestRun(draw(false, false, true, kana)), 2 * h / kUnitsPerPixel - 2);
}

TEST_F(TextDrawingTest, ColourFramesAndFlags)
{
    struct Row {
        std::uint32_t crFore;
        bool bSelected, bPrint;
        std::int32_t lFlags;
        bool bText, bDottedFrame, bBlueFrame;
    } rows[] = {
        {0x0000FF, false, false, 0, true, true, false},        // red text, dotted frame
        {0xFF000000, false, false, 0, true, true, false},      // a flag colour draws in its RGB part
        {0xFFFFFFFF, false, false, 0, false, true, false},     // no colour: frame only
        {0x0000FF, false, false, pdfNoTextFrame, true, false, false},
        {0x0000FF, true, false, 0, true, false, true},
        {0x0000FF, true, false, pdfNoHandles, true, false, false},
        {0x0000FF, true, true, 0, true, false, false},          // printing: the text alone
        {0x0000FF, false, true, 0, true, false, false},
    };
    for (const Row& r : rows) {
        CPlaxTextObject t;
        Setup(t, QStringLiteral("■"), false, 0);
        t.SetForeColor(std::int32_t(r.crFore));
        t.SetShowResizeBox(r.bSelected);
        Canvas c;
        c.Draw(t, r.bPrint, r.lFlags);
        const QRgb cell = c.img.pixel(Canvas::Pixel(Turned(t, h / 2, -h / 2)));
        const QRgb textColour = r.crFore == 0xFF000000 ? qRgb(0, 0, 0) : qRgb(255, 0, 0);
        EXPECT_EQ(cell == textColour, r.bText) << r.crFore;
        // The left edge, halfway down and away from the handles.
        const QPoint edge = Canvas::Pixel(Turned(t, 0, -t.Height() / 2 - 200));
        int black = 0, blue = 0;
        for (int y = edge.y() - 6; y <= edge.y() + 6; ++y) {
            black += c.img.pixel(edge.x(), y) == qRgb(0, 0, 0);
            blue += c.img.pixel(edge.x(), y) == qRgb(0, 0, 255);
        }
        EXPECT_EQ(black > 0, r.bDottedFrame) << r.crFore << " " << r.lFlags;
        EXPECT_EQ(black > 0 && black < 13, r.bDottedFrame); // dotted, not solid
        EXPECT_EQ(blue == 13, r.bBlueFrame) << r.lFlags;
    }
}

// Characters the code page cannot hold are written as themselves, not as "?".
TEST_F(TextDrawingTest, CharactersOutsideTheCodePage)
{
    const auto draw = [](const QString& text) {
        CPlaxTextObject t;
        Setup(t, text, false, 0);
        Canvas c;
        c.Draw(t);
        return c.img;
    };
    const QImage question = draw(QStringLiteral("?"));
    for (const QString& text : {QStringLiteral("\u00e9"), QString::fromUcs4(U"😀")}) {
        const QImage drawn = draw(text);
        EXPECT_NE(drawn, question) << text.toStdString();
        EXPECT_NE(drawn, draw(QString()));
    }
}

// Ten full-width characters in a box five em high and two em wide: two columns of five, all
// of their ink inside the box; turned back to horizontal writing, two lines of five. So in
// every face, named as documents name it or as the face list shows it, whatever the height
// of its cell.
TEST_F(TextDrawingTest, TenCharactersFillAFiveByTwoBoxInBothDirections)
{
    const char16_t* faces[] = {u"MS UI Gothic", u"ＭＳ 明朝", u"IPAGothic",  u"IPAゴシック",
                               u"IPAMincho",    u"IPA明朝",   u"IPAPGothic", u"IPA P明朝"};
    const QString texts[] = {QString(10, QChar(u'■')), QStringLiteral("漢字仮名交じり文です")};
    for (const char16_t* face : faces)
        for (const QString& text : texts) {
            CPlaxTextObject t;
            Setup(t, text, true, 0, 2 * h, 5 * h);
            t.SetFontName(QString::fromUtf16(face));
            for (const bool bVertical : {true, false}) {
                t.SetVertical(bVertical);
                const std::string where = QString::fromUtf16(face).toStdString() + " " + text.toStdString()
                    + (bVertical ? " vertical" : " horizontal");
                ASSERT_EQ(t.Width(), bVertical ? 2 * h : 5 * h) << where;
                Canvas c;
                c.Draw(t);
                EXPECT_EQ(InkOutsideBox(c, t), 0) << where;
                if (text.at(0) != QChar(u'■'))
                    continue;
                // Every one of the ten cells holds a square.
                for (int i = 0; i < 10; ++i) {
                    const int across = i / 5, along = i % 5;
                    const CPoint cell = bVertical ? CPoint{t.Width() - h / 2 - across * h, -h / 2 - along * h}
                                                  : CPoint{h / 2 + along * h, -h / 2 - across * h};
                    EXPECT_EQ(c.InkAround(Turned(t, cell.X, cell.Y)), 25) << where << " cell " << i;
                }
            }
        }
}

// Down a column a proportional face keeps the pitch of the fixed-pitch face of its family:
// its kana and marks are narrow across but each stands in a whole cell, so the square after
// them lands where it lands in the fixed-pitch face, every mark has a cell of its own, and a
// mark at the top of the column stays in the box.
TEST_F(TextDrawingTest, AProportionalFaceStandsAtTheFixedFacesPitchDownAColumn)
{
    const struct {
        const char16_t* proportional;
        const char16_t* fixed;
    } faces[] = {{u"IPAPGothic", u"IPAGothic"},
                 {u"IPAPMincho", u"IPAMincho"},
                 {u"ＭＳ Ｐゴシック", u"ＭＳ ゴシック"},
                 {u"ＭＳ Ｐ明朝", u"ＭＳ 明朝"},
                 {u"メイリオ", u"ＭＳ ゴシック"}};
    const char16_t* texts[] = {u"。", u"く。", u"」、", u"「ー」", u"、。「」ー", u"かなカナ"};
    const auto draw = [](const char16_t* face, const QString& text) {
        CPlaxTextObject t;
        Setup(t, text, true, 0, h, 7 * h);
        t.SetFontName(QString::fromUtf16(face));
        auto c = std::make_unique<Canvas>();
        c->Draw(t);
        EXPECT_EQ(InkOutsideBox(*c, t), 0) << QString::fromUtf16(face).toStdString() << " " << text.toStdString();
        return c;
    };
    for (const auto& f : faces)
        for (const char16_t* marks : texts) {
            const QString text = QString::fromUtf16(marks) + QStringLiteral("■");
            const std::string where = QString::fromUtf16(f.proportional).toStdString() + " " + text.toStdString();
            const auto p = draw(f.proportional, text);
            const auto q = draw(f.fixed, text);
            EXPECT_NEAR(p->InkBounds().bottom(), q->InkBounds().bottom(), 1) << where;
            // Each character's cell down the column holds ink.
            const QRect box(Canvas::Pixel(CPoint{-h / 2, 7 * h / 2}), Canvas::Pixel(CPoint{h / 2, -7 * h / 2}));
            for (qsizetype i = 0; i < text.size(); ++i) {
                const int top = box.top() + int(i * h / kUnitsPerPixel);
                EXPECT_GT(p->InkIn(QRect(box.left(), top + 1, box.width(), h / kUnitsPerPixel - 2)), 0)
                    << where << " cell " << i;
            }
        }
}

// A document may name an installed family by any of its names, whatever the user's language:
// its text draws in that family, down a column as across a line, exactly as under the name
// the system lists the family by, and Mincho stays Mincho.
TEST_F(TextDrawingTest, EveryNameOfAFamilyDrawsInThatFamily)
{
    const char16_t* names[] = {u"IPAGothic",  u"IPAゴシック",   u"IPAMincho",  u"IPA明朝",
                               u"IPAPGothic", u"IPA Pゴシック", u"IPAPMincho", u"IPA P明朝"};
    const auto draw = [](const QString& strFace, bool bVertical) {
        CPlaxTextObject t;
        Setup(t, QStringLiteral("永あ。"), bVertical, 0, 1600, 2400);
        t.SetFontName(strFace);
        Canvas c;
        c.Draw(t);
        return c.img;
    };
    ExpectTheLocalesListing();
    for (const bool bVertical : {true, false}) {
        std::vector<QImage> drawn;
        for (const char16_t* name : names) {
            const QString strName = QString::fromUtf16(name);
            const std::string where = strName.toStdString() + (bVertical ? " vertical" : " horizontal");
            const FontEntry* entry = FindFontEntry(strName);
            ASSERT_NE(entry, nullptr) << where;
            drawn.push_back(draw(strName, bVertical));
            EXPECT_EQ(drawn.back(), draw(entry->FontName, bVertical)) << where;
        }
        for (std::size_t i = 0; i < drawn.size(); i += 2)
            for (std::size_t j = i + 2; j < drawn.size(); ++j)
                EXPECT_NE(drawn[i], drawn[j]) << QString::fromUtf16(names[i]).toStdString() << " and "
                                              << QString::fromUtf16(names[j]).toStdString();
    }
}

TEST_F(TextDrawingTest, EveryNameOfAFamilyDrawsInThatFamilyUnderEachLocale)
{
    for (const TestLocale& locale : kTestLocales)
        ExpectPassesUnderLocale(QStringLiteral("TextDrawingTest.EveryNameOfAFamilyDrawsInThatFamily"), locale);
}

// A vertical text measured with CalcSize and given a box of that size is drawn whole, in as
// many columns as it has lines.
TEST_F(TextDrawingTest, AVerticalTextFitsTheBoxCalcSizeGivesIt)
{
    QImage img(10, 10, QImage::Format_RGB32);
    Dc dc(img);
    CPlaxTextObject t;
    Setup(t, QStringLiteral("■■■■\n■■\n■■■"), true, 0);
    const CSize s = t.CalcSize(dc);
    EXPECT_EQ(s, (CSize{3 * h, 4 * h}));
    t.SetWidth(s.CX);
    t.SetHeight(s.CY);
    Canvas c;
    c.Draw(t);
    for (const CPoint& cell : {CPoint{h / 2, -h / 2 - 2 * h}, CPoint{5 * h / 2, -h / 2 - 3 * h}})
        EXPECT_EQ(c.InkAround(Turned(t, cell.X, cell.Y)), 25);
    EXPECT_EQ(c.InkAround(Turned(t, 3 * h / 2, -h / 2 - 2 * h), 4), 0);
    EXPECT_EQ(c.InkBounds(), c.InkBounds() & QRect(Canvas::Pixel(Turned(t, 0, 0)), Canvas::Pixel(Turned(t, s.CX, -s.CY))));
}

TEST_F(TextDrawingTest, CalcSizeFollowsTheFacesMetrics)
{
    // The default face stands for a fixed-pitch gothic: full-width characters one em wide,
    // half-width ones half an em, cells one em high. A face named by its installed name keeps
    // its own, taller cell.
    struct Row {
        const char16_t* text;
        std::int32_t lSize;
        bool bVertical;
        CSize expected;
        const char16_t* face = u"MS UI Gothic"; // the default face
    } rows[] = {
        {u"あいう", 80, false, {846, 282}},
        {u"AB\r\nあ", 80, false, {282, 564}},
        {u"あい\r\nう", 80, true, {564, 564}},
        {u"", 80, true, {282, 0}},
        {u"AB", 100, false, {352, 353}}, // each half em of 176.5 rounds to 176
        {u"あいう", 100, true, {353, 1059}},
        {u"AAA", 120, false, {636, 423}}, // 211.5 rounds to 212
        {u"あ", 900, false, {3175, 3175}},
        {u"あ", 900, true, {3175, 3175}},
        {u"あいう", 100, true, {353, 1059}, u"ＭＳ ゴシック"},
        {u"あいう", 100, true, {353, 1140}, u"IPAGothic"},
    };
    QImage img(10, 10, QImage::Format_RGB32);
    Dc dc(img);
    for (const Row& r : rows) {
        CPlaxTextObject t;
        t.SetFontName(QString::fromUtf16(r.face));
        t.SetFontSize(r.lSize);
        t.SetInInit(true);
        t.SetVertical(r.bVertical);
        t.SetText(QString::fromUtf16(r.text));
        EXPECT_EQ(t.CalcSize(dc), r.expected) << QString::fromUtf16(r.text).toStdString() << " " << r.lSize;
    }
}

// 900 points, the largest size the editor offers, is an em of 31750 document units: drawn at
// 1000 units to the pixel, 32 pixels. Characters no installed face has (Malayalam, Tibetan,
// Khmer) draw as the font engine's box, which renders at the font's own size before the
// scaling; that must not take a bitmap of the em in document units (a gigabyte each). Finding
// that no face has them loads every installed face, which costs what the machine's fonts cost
// (hundreds of megabytes with the large CJK families), so the same text drawn small loads them
// first and only the huge draw's own peak is held to the bound.
TEST_F(TextDrawingTest, AHugeTextOfCharactersNoFaceHasDrawsWithoutADocumentSizedBitmap)
{
    const auto draw = [](const QString& text, bool bVertical, std::int32_t lFontSize) {
        CPlaxTextObject t;
        Setup(t, text, bVertical, 300, 90000, 90000);
        t.SetFontSize(lFontSize);
        QImage img(kSide, kSide, QImage::Format_RGB32);
        img.fill(Qt::white);
        Dc dc(img);
        dc.SetMapMode(MM_ISOTROPIC);
        dc.SetWindowExt(kSide * 1000, kSide * 1000);
        dc.SetViewportExt(kSide, -kSide);
        dc.SetViewportOrg(kSide / 2, kSide / 2);
        t.Draw(dc, CPoint{}, nullptr, true, false, 0);
        return img;
    };
    const auto peakKB = [] {
        rusage usage{};
        return getrusage(RUSAGE_SELF, &usage) == 0 ? usage.ru_maxrss : -1L;
    };
    const QString text = QStringLiteral("\u0d30\u0f40\u1780");
    const ChildOutcome run = RunInChild([&] {
        for (const bool bVertical : {false, true})
            draw(text, bVertical, 900);
        const long lBefore = peakKB();
        for (const bool bVertical : {false, true})
            draw(text, bVertical, 9000);
        const long lGrown = peakKB() - lBefore;
        std::cerr << "drawn at 900 points, peak grew by " << lGrown / 1024 << " MB\n";
        return lBefore >= 0 && lGrown < 256 * 1024 ? 0 : 1;
    });
    EXPECT_TRUE(run.bExited && run.nCode == 0) << "the huge draw ended with " << run.nCode;

    // A character the faces have still fills its 32-pixel cell.
    Canvas c;
    c.img = draw(QStringLiteral("■"), false, 9000);
    EXPECT_GT(c.Ink(), 400);
}

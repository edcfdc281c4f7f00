/*
 * Follows a QR code object from its text to pixels and records. Setting a text builds the symbol
 * and derives the size from its module count; SetWidth and corner drags go the other way, from a
 * size to a whole module size. Drawings are judged by counting dark pixels or sampling one. The
 * symbols come from the library held in g_h2DCodeLib, which the fixture prepares before each test.
 */
#include "SymbolTestSupport.h"
#include "docmodel/ByteStream.h"
#include "docmodel/ProcessState.h"
#include "objects/CPlax2DCodeObject.h"
#include "objects/TwoDCodeLib.h"
#include <QPainter>
#include <gtest/gtest.h>
#include <memory>

namespace {

class QrCodeObjectTest : public ::testing::Test {
protected:
    void SetUp() override { UseBuiltQrLibrary(); }
};

// Eight digits give a version 1 symbol: 21 modules and a quiet zone of 4 on each side.
std::shared_ptr<CPlax2DCodeObject> Version1()
{
    auto obj = std::make_shared<CPlax2DCodeObject>();
    obj->SetText(QStringLiteral("01234567"));
    obj->SetVisible(true);
    obj->SetPrintable(true);
    return obj;
}



// Dark pixels of a drawing.
int DarkPixels(const QImage& image)
{
    // Pure red counts as dark as well, since qGray gives it 87. Red modules would therefore not
    // slip through a check for 0.
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
    return n;
}

} // namespace

TEST_F(QrCodeObjectTest, NewObjectAndFirstText)
{
    CPlax2DCodeObject fresh;
    EXPECT_EQ(fresh.ObjectType(), 0x50000);
    EXPECT_EQ(fresh.ModuleSize(), 30);
    EXPECT_EQ(fresh.Width(), 0);
    EXPECT_EQ(fresh.ForeColor(), 0);
    EXPECT_EQ(fresh.BackColor(), 0xFFFFFF);

    const auto obj = Version1();
    // 21 + 2 × 4 = 29 modules of 30 units each make 870.
    EXPECT_EQ(obj->Width(), 870);
    EXPECT_EQ(obj->Height(), 870);
    obj->SetModuleSize(50); // applies with the next text only
    EXPECT_EQ(obj->Width(), 870);
    obj->SetText(QStringLiteral("76543210"));
    EXPECT_EQ(obj->Width(), 1450);
    // The width is kept as given, while the module size is rounded down: 1000 / 29 is 34.48, so
    // 34.
    obj->SetWidth(1000);
    EXPECT_EQ(obj->Width(), 1000);
    EXPECT_EQ(obj->ModuleSize(), 34);
}

TEST_F(QrCodeObjectTest, CornerDragMakesWholeModules)
{
    // For the top-left row, the mouse at x = -130 is 1000 from the fixed right edge at 870, which
    // gives modules of 34 and a side of 986. The right and bottom edges stay, so Left becomes -116
    // and Top 116.
    struct Row {
        std::int32_t code, x, y, moduleSize, left, top;
    } rows[] = {
        {phcBottomRight, 1000, -400, 34, 0, 0},   // 29 × 34 = 986, the mouse's y plays no part
        {phcBottomRight, 5000, 90000, 100, 0, 0}, // stops at 100
        {phcTopRight, 100, 0, 25, 0, -870 + 725}, // stops at 25, the bottom stays
        {phcTopLeft, 870 - 1000, 12345, 34, 870 - 986, -870 + 986},
    };
    for (const Row& r : rows) {
        const auto obj = Version1();
        obj->SetShowResizeBox(true);
        obj->DragStart(nullptr, 0, 0, r.code, 500);
        obj->DragMouseMove(nullptr, r.x, r.y, CRect2{});
        obj->DragEnd(nullptr, r.x, r.y);
        EXPECT_EQ(obj->ModuleSize(), r.moduleSize) << r.code;
        EXPECT_EQ(obj->Width(), 29 * r.moduleSize) << r.code;
        EXPECT_EQ(obj->Height(), 29 * r.moduleSize) << r.code;
        EXPECT_EQ(obj->Left(), r.left) << r.code;
        EXPECT_EQ(obj->Top(), r.top) << r.code;
    }
}

TEST_F(QrCodeObjectTest, OnlyTheCornersAreHandles)
{
    const auto obj = Version1();
    obj->SetShowResizeBox(true);
    EXPECT_EQ(obj->HitTest(nullptr, 0, 0, false), phcTopLeft);
    EXPECT_EQ(obj->HitTest(nullptr, 870, -870, false), phcBottomRight);
    EXPECT_EQ(obj->HitTest(nullptr, 435, 0, false), phcBody); // where a top handle would be
    EXPECT_EQ(obj->HitTest(nullptr, 870, -435, false), phcBody);
}

TEST_F(QrCodeObjectTest, GrowingSymbolStaysInTheArea)
{
    const auto obj = Version1();
    // The right edge starts at 50000 and the bottom at -50000, so the larger symbol has to move
    // left and up to stay inside.
    obj->SetLeft(50000 - 870);
    obj->SetTop(-50000 + 870);
    obj->SetText(QString(100, QLatin1Char('A')));
    EXPECT_GT(obj->Width(), 870);
    EXPECT_EQ(obj->Left() + obj->Width(), 50000);
    EXPECT_EQ(obj->Top() - obj->Height(), -50000);
}

TEST_F(QrCodeObjectTest, TextWithoutSymbolKeepsTheSize)
{
    const auto obj = Version1();
    // Far beyond what version 40 at level M holds.
    obj->SetText(QString(5000, QLatin1Char('A')));
    // The size is that of the previous symbol, but its modules are gone: the drawing is blank.
    EXPECT_EQ(obj->Width(), 870);
    const QImage blank = RenderAt350Dpi(*obj, 0x8);
    EXPECT_EQ(DarkPixels(blank), 0);

    // No library at all: no symbol, never a failure.
    const auto saved = g_h2DCodeLib;
    // The copy in saved keeps the library alive while the global is empty.
    g_h2DCodeLib.reset();
    CPlax2DCodeObject orphan;
    orphan.SetText(QStringLiteral("01234567"));
    EXPECT_EQ(orphan.Width(), 0);
    g_h2DCodeLib = saved;
}

TEST_F(QrCodeObjectTest, DrawsModulesOnlyWithABackground)
{
    const auto obj = Version1();
    obj->SetModuleSize(50);
    // Setting the same text again is what makes the new module size take effect.
    obj->SetText(obj->Text());
    const int dark = DarkPixels(RenderAt350Dpi(*obj, 0x8));
    EXPECT_GT(dark, 0);
    // Colour values are 0x00BBGGRR, so this is red, which QImage reports as 0xFF0000.
    obj->SetForeColor(0x0000FF);
    const QImage red = RenderAt350Dpi(*obj, 0x8);
    // Integer division makes the offset 6 × 11 = 66 pixels. A module of 50 units is about 6.9
    // pixels wide, so the sample lies some 9.6 modules from the centre, in the finder's outer
    // ring, which begins 10.5 modules out.
    EXPECT_EQ(red.pixel(red.width() / 2 - 50 * 350 / 2540 * 11, red.height() / 2 - 50 * 350 / 2540 * 11) & 0xFFFFFF,
              0xFF0000u); // inside the top-left finder
    // A back colour of -1 means no background, and then the modules are not drawn either.
    obj->SetBackColor(-1);
    EXPECT_EQ(DarkPixels(RenderAt350Dpi(*obj, 0x8)), 0);
}

TEST_F(QrCodeObjectTest, RecordRoundTripAndBackup)
{
    const auto obj = Version1();
    obj->SetText(QString::fromUtf8("漢字 kana かな"));
    obj->SetRotation(4500);
    const QByteArray record = Record(*obj);
    const auto back = ReadRecord<CPlax2DCodeObject>(record);
    EXPECT_EQ(back->Text(), obj->Text());
    EXPECT_EQ(back->ModuleSize(), 30);
    EXPECT_EQ(Record(*back).toHex(), record.toHex());
    EXPECT_GT(DarkPixels(RenderAt350Dpi(*back, 0x8)), 0);

    // Empty text: no modules, the stored size.
    obj->ObjBackup();
    // ObjBackup empties the object itself, so the record written next has no text but still the
    // old size.
    EXPECT_FALSE(obj->Visible());
    EXPECT_TRUE(obj->Text().isEmpty());
    const auto empty = ReadRecord<CPlax2DCodeObject>(Record(*obj));
    EXPECT_EQ(empty->Width(), obj->Width());
    // The record was written while hidden; without this the blank drawing would say nothing about
    // the modules.
    empty->SetVisible(true);
    EXPECT_EQ(DarkPixels(RenderAt350Dpi(*empty, 0x8)), 0);

    obj->ObjRestore();
    EXPECT_EQ(obj->Text(), QString::fromUtf8("漢字 kana かな"));
    EXPECT_TRUE(obj->Visible());
    EXPECT_TRUE(obj->Printable());

    for (int cut = 1; cut < 12; ++cut)
        ReadRecord<CPlax2DCodeObject>(record.left(record.size() - cut), false);
}

/*
 * Checks a barcode object through its setters, its stored record, its backup and its drags. Apart
 * from the new object's own test, each starts from a barcode made by Placed and compares the box
 * the object derives from its scale and, in free-height mode, its bar height. Records are compared
 * as raw bytes through Record and Body. Drags go through Dragged, which runs one start, one move
 * and one end.
 */
#include "SymbolTestSupport.h"
#include "docmodel/ByteStream.h"
#include "docmodel/ProcessState.h"
#include "objects/CPlaxBarcodeObject.h"
#include "platform/RuntimeError.h"
#include <gtest/gtest.h>
#include <memory>

namespace {

// The last digit is the check digit: the digits in odd places add to 29, those in even places to
// 25, and 29 + 3 * 25 = 104 needs 6 to reach 110.
const QString kCode = QStringLiteral("4512345678906");

std::shared_ptr<CPlaxBarcodeObject> Placed(std::int32_t lBarWidth = 100)
{
    auto obj = std::make_shared<CPlaxBarcodeObject>();
    obj->SetJANCode(kCode);
    obj->SetBarWidth(lBarWidth);
    obj->SetLeft(-2000);
    obj->SetTop(1500);
    obj->SetVisible(true);
    obj->SetPrintable(true);
    return obj;
}



// The 17 bytes after the common record.
QByteArray Body(CPlaxBarcodeObject& obj) { return Record(obj).right(17); }

} // namespace

TEST(BarcodeObjectTest, NewObject)
{
    CPlaxBarcodeObject obj;
    EXPECT_EQ(obj.ObjectType(), 0x40000);
    EXPECT_FALSE(obj.Visible());
    EXPECT_TRUE(obj.JANCode().isEmpty());
    EXPECT_EQ(obj.BarWidth(), 100);
    EXPECT_FALSE(obj.FreeHeightFlg());
    EXPECT_EQ(obj.FreeHeight(), 2300);
    EXPECT_EQ(obj.Width(), 0);
    EXPECT_EQ(obj.Height(), 0);
    EXPECT_EQ(std::uint32_t(obj.ForeColor()), 0xFF000000u);
    EXPECT_EQ(obj.BackColor(), 0xFFFFFF);
    EXPECT_EQ(obj.LineType(), 5);
    // Not yet given a code: the record holds 13 zero bytes.
    EXPECT_EQ(Body(obj).left(13), QByteArray(13, '\0'));
}

TEST(BarcodeObjectTest, ExtentOfEachScaleAndMode)
{
    // Each unit of scale gives 39.6 of width and 26.57 of standard height, rounded: 80 gives 3168
    // and 2125.6, so 2126. The smallest box adds 3.71 per unit of scale to a least bar height of
    // 900 at scale 80, 100 more in each further row: 296.8 + 900 = 1196.8, so 1197.
    struct Row {
        std::int32_t s, width, standard, minBox;
    } rows[] = {{80, 3168, 2126, 1197}, {90, 3564, 2391, 1334}, {100, 3960, 2657, 1471},
                {110, 4356, 2923, 1608}, {120, 4752, 3188, 1745}};
    for (const Row& r : rows) {
        auto obj = Placed(r.s);
        EXPECT_EQ(obj->Width(), r.width) << r.s;
        EXPECT_EQ(obj->Height(), r.standard) << r.s;
        obj->SetFreeHeight(500); // raised to the scale's minimum
        obj->SetFreeHeightFlg(true);
        EXPECT_EQ(obj->Height(), r.minBox) << r.s;
        obj->SetFreeHeight(2000);
        EXPECT_EQ(obj->Height(), std::int32_t(r.s * 371 / 100.0 + 2000 + 0.5)) << r.s;
        obj->SetFreeHeightFlg(false);
        EXPECT_EQ(obj->Height(), r.standard) << r.s;
        EXPECT_EQ(obj->FreeHeight(), 2000); // kept in standard height
        obj->SetHeight(10000);
        EXPECT_EQ(obj->Height(), r.standard) << r.s;
        EXPECT_EQ(obj->Left(), -2000);
        EXPECT_EQ(obj->Top(), 1500);
    }
}

TEST(BarcodeObjectTest, FreeHeightAtScale100)
{
    auto obj = Placed();
    obj->SetFreeHeightFlg(true);
    obj->SetFreeHeight(500);
    EXPECT_EQ(obj->FreeHeight(), 1100);
    EXPECT_EQ(obj->Height(), 1471);
}

TEST(BarcodeObjectTest, GrowingBoxIsPushedBackIntoTheArea)
{
    auto obj = Placed(80);
    // At scale 80 the box touches the right limit 50000 and the bottom limit -50000. Scale 120
    // makes it 4752 by 3188, which would cross both, so the left goes from 46832 to 45248 and the
    // top from -47874 to -46812.
    obj->SetLeft(50000 - 3168);
    obj->SetTop(-50000 + 2126);
    obj->SetBarWidth(120);
    EXPECT_EQ(obj->Left(), 50000 - 4752);
    EXPECT_EQ(obj->Top(), -50000 + 3188);
}

TEST(BarcodeObjectTest, EmptyCodeIsThirteenZeroCharacters)
{
    // An object that never had a code answers an empty string, one whose code was emptied answers
    // 13 zero characters; both write the same 13 zero bytes.
    auto obj = Placed();
    obj->SetJANCode(QString());
    EXPECT_EQ(obj->JANCode(), QString(13, QChar(0)));
    EXPECT_EQ(Body(*obj).left(13), QByteArray(13, '\0'));
}

// The code field is 13 bytes, and only a code of 13 digits is written into it.
TEST(BarcodeObjectTest, CodeFieldNeverGrows)
{
    for (const QString& code : {QStringLiteral("451234567890"), QStringLiteral("45123456789061234"),
                                QStringLiteral("45123456789O6"), QString::fromUtf8("４５１２３４５６７８９０６")}) {
        auto obj = Placed();
        obj->SetJANCode(code);
        const QByteArray record = Record(*obj);
        EXPECT_EQ(record.size(), 57 + 17) << code.toStdString();
        EXPECT_EQ(record.right(17).left(13), QByteArray(13, '\0')) << code.toStdString();
    }
}

TEST(BarcodeObjectTest, RecordLayoutAndRoundTrip)
{
    auto obj = Placed(110);
    obj->SetAutoCalc(true);
    obj->SetFreeHeight(1500);
    obj->SetFreeHeightFlg(true);
    obj->SetRotation(9000);
    const QByteArray record = Record(*obj);
    // After the code come the auto-calc byte 01, the scale 110 as 6e, and the free height 1500 =
    // 0x05dc with its low byte first. The mode has no byte of its own.
    EXPECT_EQ(record.right(17).toHex(), QByteArray("4512345678906").toHex() + "016edc05");

    const auto back = ReadRecord<CPlaxBarcodeObject>(record);
    EXPECT_EQ(back->JANCode(), kCode);
    EXPECT_TRUE(back->AutoCalc());
    EXPECT_EQ(back->BarWidth(), 110);
    EXPECT_TRUE(back->FreeHeightFlg());
    EXPECT_EQ(back->FreeHeight(), 1500);
    EXPECT_EQ(back->Width(), obj->Width());
    EXPECT_EQ(back->Height(), obj->Height());
    EXPECT_EQ(Record(*back).toHex(), record.toHex());

    obj->SetFreeHeightFlg(false);
    // In standard height the record does not carry the 1500 set above: the object read back has
    // the default 2300.
    const auto standard = ReadRecord<CPlaxBarcodeObject>(Record(*obj));
    EXPECT_FALSE(standard->FreeHeightFlg());
    EXPECT_EQ(standard->FreeHeight(), 2300);
    EXPECT_EQ(standard->Height(), 2923);

    // An emptied one round-trips too.
    obj->SetJANCode(QString());
    EXPECT_EQ(Record(*ReadRecord<CPlaxBarcodeObject>(Record(*obj))).toHex(), Record(*obj).toHex());
}

TEST(BarcodeObjectTest, RecordCutShortReadsAsFalse)
{
    // The cuts end the record at each byte of the barcode's own part; a cut of 17 leaves just the
    // common record.
    const QByteArray record = Record(*Placed());
    for (int cut = 1; cut <= 17; ++cut)
        ReadRecord<CPlaxBarcodeObject>(record.left(record.size() - cut), false);
}

TEST(BarcodeObjectTest, DuplicateBackupAndRestore)
{
    auto obj = Placed(90);
    obj->SetAutoCalc(true);
    obj->SetFreeHeight(1800);
    obj->SetFreeHeightFlg(true);
    obj->Finalize();
    const auto copy = std::dynamic_pointer_cast<CPlaxBarcodeObject>(obj->Duplicate());
    ASSERT_TRUE(copy);
    EXPECT_NE(copy->ObjectId(), obj->ObjectId());
    EXPECT_FALSE(copy->CanSetLocked());
    EXPECT_EQ(Record(*copy).mid(4), Record(*obj).mid(4));

    CPlaxBarcodeObject untouched;
    untouched.ObjRestore(); // nothing kept yet: nothing changes
    EXPECT_FALSE(untouched.Visible());

    // The backup also clears the code and both visibility flags, but leaves the scale as it is.
    obj->ObjBackup();
    EXPECT_EQ(obj->JANCode(), QString(13, QChar(0)));
    EXPECT_FALSE(obj->Visible());
    EXPECT_FALSE(obj->Printable());
    EXPECT_EQ(obj->BarWidth(), 90);
    obj->SetAutoCalc(false);
    // Restoring twice shows that the kept state survives a restore. Auto-calc, switched off after
    // the backup, comes back on: a restore overwrites later changes.
    for (int i = 0; i < 2; ++i) {
        obj->ObjRestore();
        EXPECT_EQ(obj->JANCode(), kCode);
        EXPECT_TRUE(obj->AutoCalc());
        EXPECT_TRUE(obj->Visible());
        EXPECT_TRUE(obj->Printable());
        EXPECT_EQ(obj->Left(), -2000);
    }
}

namespace {

// Drags a handle of an unturned barcode at scale 100 (top-left (0, 0)) to a point and ends
// the drag there.
std::shared_ptr<CPlaxBarcodeObject> Dragged(std::int32_t lCode, std::int32_t X, std::int32_t Y, bool bFree = false,
                                            std::int32_t lGrid = 0)
{
    auto obj = Placed();
    obj->SetLeft(0);
    obj->SetTop(0);
    obj->SetFreeHeightFlg(bFree);
    obj->SetShowResizeBox(true);
    // The press point is (0, 0) whatever the handle, which works because a resize follows the
    // pointer's position and not the distance moved.
    obj->DragStart(nullptr, 0, 0, lCode, lGrid);
    EXPECT_FALSE(obj->DragMouseMove(nullptr, X, Y, CRect2{}).has_value());
    obj->DragEnd(nullptr, X, Y);
    return obj;
}

} // namespace

TEST(BarcodeObjectTest, DragTurnsIntoScaleAndHeight)
{
    // Widths go to the nearest scale: 80 and 90 meet at (3168 + 3564) / 2 = 3366, which still
    // gives 80. At scale 100 the height stays between 1471 and 3188, the standard height of scale
    // 120. Dragging the top, the bottom or a corner turns free height on, even when the corner
    // ends at the standard 2657; a side handle leaves the mode alone. In the last row the bars
    // stay 2300 high, and 445.2 + 2300 gives 2745.
    struct Row {
        const char* what;
        std::int32_t code, x, y;
        bool bFree;
        std::int32_t barWidth, width, height;
        bool bFreeAfter;
        std::int32_t left, top;
    } rows[] = {
        {"right to halfway 80/90", phcRight, 3366, -1000, false, 80, 3168, 2126, false, 0, 0},
        {"right past halfway", phcRight, 3400, -1000, false, 90, 3564, 2391, false, 0, 0},
        {"left keeps the right side", phcLeft, 3960 - 4752, 0, false, 120, 4752, 3188, false, 3960 - 4752, 0},
        {"bottom far down", phcBottom, 2000, -90000, false, 100, 3960, 3188, true, 0, 0},
        {"bottom far up", phcBottom, 2000, 90000, false, 100, 3960, 1471, true, 0, 0},
        {"top keeps the bottom", phcTop, 2000, -2657 + 2000, false, 100, 3960, 2000, true, 0, -657},
        {"corner at the standard height", phcBottomRight, 3960, -2657, false, 100, 3960, 2657, true, 0, 0},
        {"corner to scale 80", phcBottomRight, 3000, -1500, false, 80, 3168, 1500, true, 0, 0},
        {"free height keeps the bar height", phcRight, 4752, 0, true, 120, 4752, 2745, true, 0, 0},
    };
    for (const Row& r : rows) {
        auto obj = Dragged(r.code, r.x, r.y, r.bFree);
        EXPECT_EQ(obj->BarWidth(), r.barWidth) << r.what;
        EXPECT_EQ(obj->Width(), r.width) << r.what;
        EXPECT_EQ(obj->Height(), r.height) << r.what;
        EXPECT_EQ(obj->FreeHeightFlg(), r.bFreeAfter) << r.what;
        EXPECT_EQ(obj->Left(), r.left) << r.what;
        EXPECT_EQ(obj->Top(), r.top) << r.what;
    }
}

TEST(BarcodeObjectTest, DragSnapsOnlyTheHeight)
{
    // With a grid of 500 the bottom at -1740 snaps to -1500; the right edge never snaps.
    auto bottom = Dragged(phcBottom, 2000, -1740, false, 500);
    EXPECT_EQ(bottom->Height(), 1500);
    auto right = Dragged(phcRight, 3400, -1740, false, 500);
    EXPECT_EQ(right->BarWidth(), 90);
}

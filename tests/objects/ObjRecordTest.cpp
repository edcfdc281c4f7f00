/*
 * Checks the byte records in which shape objects are stored, from writing through to reading back.
 * Sample fills an object with distinct field values, LongAt picks fields out of a written record,
 * and ReadBack consumes the type code before the object reads the rest. Further tests patch,
 * shorten or hand-build records to cover odd flag values, the first release's layout and early
 * ends. Stream positions count from 1, while offsets into the QByteArray count from 0.
 */
#include "docmodel/ByteStream.h"
#include "docmodel/ObjCommon.h"
#include "objects/CPlaxEllipseObject.h"
#include "objects/CPlaxRectObject.h"
#include <gtest/gtest.h>
#include <memory>

namespace {

// Passed to the reader as lFVer: the same object takes 57 bytes under kVersion and 48 under
// kFirstRelease.
constexpr std::int32_t kVersion = 0x20000;
constexpr std::int32_t kFirstRelease = 0x10000;

// The numeric fields set here all differ, so two of them swapped in a record would show. Rotation
// keeps its initial value, which LayoutOfTheCommonPart expects to be stored as 0.
template <class T>
std::shared_ptr<T> Sample()
{
    auto obj = std::make_shared<T>();
    obj->SetVisible(true);
    obj->SetPrintable(true);
    obj->SetLock(true);
    obj->SetLeft(-1500);
    obj->SetTop(2500);
    obj->SetWidth(3000);
    obj->SetHeight(1200);
    obj->SetForeColor(0x00123456);
    obj->SetBackColor(static_cast<std::int32_t>(0xFFFFFFFFu));
    obj->SetBackGraPattern(7);
    obj->SetBackGraColor1(0x0000FF);
    obj->SetBackGraColor2(0x10FFFFFF);
    obj->SetEdgeColor(0x00FFFFFF);
    obj->SetLineType(3);
    obj->SetLineWidth(50);
    return obj;
}

// Reads a record the way the layer does: the type code first, then the object.
template <class T>
std::shared_ptr<T> ReadBack(const QByteArray& record, std::int32_t lFVer, std::int32_t& lPos)
{
    // Position 1 is the first byte. ReadLong moves lPos past the four bytes of the type code, so
    // the object starts reading at 5.
    lPos = 1;
    EXPECT_EQ(ReadLong(record, lPos), T().ObjectType());
    auto obj = std::make_shared<T>();
    EXPECT_TRUE(obj->ReadFromByteStream(record, lPos, lFVer));
    return obj;
}

// Writing, reading and writing again must give the same bytes, so a field the reader drops shows
// up as a difference. This holds for templates too, although the first write may change a colour:
// the BackColor 0xFFFFFFFF is stored as 0xFF000000, which a second template write leaves alone.
template <class T>
void ExpectRoundTrip(bool bTmpl)
{
    QByteArray first;
    ASSERT_TRUE(Sample<T>()->WriteToByteStream(first, bTmpl));
    // Type code 4, flags 4, seven longs 28, the pattern byte 1, five longs 20: 57 in all. After a
    // full read lPos is therefore 58, one past the last byte.
    ASSERT_EQ(first.size(), 57);
    std::int32_t lPos = 0;
    const auto back = ReadBack<T>(first, kVersion, lPos);
    EXPECT_EQ(lPos, 58);
    QByteArray second;
    ASSERT_TRUE(back->WriteToByteStream(second, bTmpl));
    EXPECT_EQ(first.toHex(), second.toHex());
    EXPECT_TRUE(back->CanSetLocked());
    EXPECT_TRUE(back->Locked());
    EXPECT_EQ(back->Left(), -1500);
    EXPECT_EQ(back->BackGraPattern(), 7);
}

// Takes an offset from 0 and converts it to ReadLong's position from 1; the advance of the local
// lPos is dropped.
std::int32_t LongAt(const QByteArray& record, int offset)
{
    std::int32_t lPos = offset + 1;
    return ReadLong(record, lPos);
}

} // namespace

TEST(ObjRecordTest, RoundTripIsByteIdenticalInDocumentsAndTemplates)
{
    ExpectRoundTrip<CPlaxRectObject>(false);
    ExpectRoundTrip<CPlaxRectObject>(true);
    ExpectRoundTrip<CPlaxEllipseObject>(false);
    ExpectRoundTrip<CPlaxEllipseObject>(true);
}

TEST(ObjRecordTest, LayoutOfTheCommonPart)
{
    QByteArray rect, ellipse;
    Sample<CPlaxRectObject>()->WriteToByteStream(rect, false);
    Sample<CPlaxEllipseObject>()->WriteToByteStream(ellipse, false);
    EXPECT_EQ(LongAt(rect, 0), 0x20001);
    EXPECT_EQ(LongAt(ellipse, 0), 0x20002);
    EXPECT_EQ(rect.mid(4), ellipse.mid(4)); // only the type code differs
    // Four one-byte flags. Offset 6 holds the lock and offset 7 whether the lock may still be
    // changed, as FlagBytesAndLock shows.
    EXPECT_EQ(rect.mid(4, 4).toHex(), "01010101");
    EXPECT_EQ(LongAt(rect, 8), -1500);
    EXPECT_EQ(LongAt(rect, 12), 2500);
    EXPECT_EQ(LongAt(rect, 16), 3000);
    EXPECT_EQ(LongAt(rect, 20), 1200);
    EXPECT_EQ(LongAt(rect, 24), 0);
    EXPECT_EQ(LongAt(rect, 28), 0x00123456);
    EXPECT_EQ(std::uint32_t(LongAt(rect, 32)), 0xFFFFFFFFu);
    // The pattern takes a single byte, so the longs after it start at odd offsets, from 37 on.
    EXPECT_EQ(rect.at(36), 7);
    EXPECT_EQ(LongAt(rect, 37), 0x0000FF);
    EXPECT_EQ(LongAt(rect, 41), 0x10FFFFFF);
    EXPECT_EQ(LongAt(rect, 45), 0x00FFFFFF);
    EXPECT_EQ(LongAt(rect, 49), 3);
    EXPECT_EQ(LongAt(rect, 53), 50);
}

// Templates keep no remembered white in a colour that is switched off or is a gradient.
TEST(ObjRecordTest, TemplateColourRule)
{
    // In a template the low three bytes are cleared only if they are all FF and the top byte is
    // set: 0x10FFFFFF becomes 0x10000000, while 0xFF123456 and plain white 0x00FFFFFF stay.
    struct Row {
        std::uint32_t stored, document, templ;
    } rows[] = {
        {0xFFFFFFFF, 0xFFFFFFFF, 0xFF000000}, {0x10FFFFFF, 0x10FFFFFF, 0x10000000},
        {0x00FFFFFF, 0x00FFFFFF, 0x00FFFFFF}, {0xFF123456, 0xFF123456, 0xFF123456},
        {0x00000000, 0x00000000, 0x00000000},
    };
    for (const Row& r : rows) {
        CPlaxRectObject obj;
        obj.SetForeColor(std::int32_t(r.stored));
        obj.SetBackColor(std::int32_t(r.stored));
        obj.SetEdgeColor(std::int32_t(r.stored));
        obj.SetBackGraColor2(std::int32_t(r.stored));
        QByteArray doc, tmpl;
        // WriteObjCommon writes the type code as well, so the offsets are those of a complete
        // record.
        WriteObjCommon(doc, obj, false);
        WriteObjCommon(tmpl, obj, true);
        for (int offset : {28, 32, 45}) {
            EXPECT_EQ(std::uint32_t(LongAt(doc, offset)), r.document) << std::hex << r.stored << " at " << offset;
            EXPECT_EQ(std::uint32_t(LongAt(tmpl, offset)), r.templ) << std::hex << r.stored << " at " << offset;
        }
        // The gradient colours are not colour values with a flag: they are stored as they are.
        EXPECT_EQ(std::uint32_t(LongAt(tmpl, 41)), r.stored);
    }
}

TEST(ObjRecordTest, FirstReleaseRecordHasNoGradientFields)
{
    QByteArray record;
    WriteLong(record, 0x20001);
    // The explicit length is needed because the third byte is zero and would otherwise end the
    // string.
    record.append("\x01\x01\x00\x01", 4);
    for (std::int32_t v : {100, 200, 300, 400, 0})
        WriteLong(record, v);
    WriteLong(record, static_cast<std::int32_t>(0x10ABCDEFu)); // ForeColor
    WriteLong(record, static_cast<std::int32_t>(0xFF123456u)); // BackColor
    WriteLong(record, static_cast<std::int32_t>(0xFF654321u)); // EdgeColor, never adjusted
    WriteLong(record, 2);
    WriteLong(record, 10);
    // Nine bytes fewer than the current 57: the pattern byte and the two gradient colours are
    // absent.
    ASSERT_EQ(record.size(), 48);
    std::int32_t lPos = 0;
    const auto obj = ReadBack<CPlaxRectObject>(record, kFirstRelease, lPos);
    EXPECT_EQ(lPos, 49);
    // With a non-zero top byte, the reader keeps that byte and clears the rest of ForeColor and
    // BackColor: 0x10ABCDEF becomes 0x10000000.
    EXPECT_EQ(std::uint32_t(obj->ForeColor()), 0x10000000u);
    EXPECT_EQ(std::uint32_t(obj->BackColor()), 0xFF000000u);
    EXPECT_EQ(std::uint32_t(obj->EdgeColor()), 0xFF654321u);
    // Fields the record does not have get defaults: no pattern, and a gradient from black to
    // white.
    EXPECT_EQ(obj->BackGraPattern(), 0);
    EXPECT_EQ(obj->BackGraColor1(), 0);
    EXPECT_EQ(obj->BackGraColor2(), 0xFFFFFF);
    EXPECT_EQ(obj->LineType(), 2);
    EXPECT_EQ(obj->LineWidth(), 10);
    EXPECT_EQ(obj->Width(), 300);

    // A plain colour of the first release stays as it is.
    QByteArray plain = record;
    // BackColor lies at offset 32 in both layouts, since the gradient fields come after it. Bytes
    // are stored lowest first, so these four read as 0x00123456.
    plain.replace(32, 4, QByteArray("\x56\x34\x12\x00", 4));
    EXPECT_EQ(ReadBack<CPlaxRectObject>(plain, kFirstRelease, lPos)->BackColor(), 0x123456);
}

TEST(ObjRecordTest, FlagBytesAndLock)
{
    QByteArray record;
    Sample<CPlaxRectObject>()->WriteToByteStream(record, false);
    // The value 2 separates the two ways of reading a flag: the first three bytes count as true
    // only when they are 1, the last one whenever it is not 0.
    record[4] = 2;
    record[5] = 2;
    record[6] = 2;
    record[7] = 2;
    std::int32_t lPos = 0;
    auto obj = ReadBack<CPlaxRectObject>(record, kVersion, lPos);
    EXPECT_FALSE(obj->Visible());
    EXPECT_FALSE(obj->Printable());
    EXPECT_FALSE(obj->Locked());
    EXPECT_TRUE(obj->CanSetLocked()); // only 0 finalizes

    // With the last flag 0 the lock is final: SetLock reports false and changes nothing.
    record[6] = 1;
    record[7] = 0;
    obj = ReadBack<CPlaxRectObject>(record, kVersion, lPos);
    EXPECT_FALSE(obj->CanSetLocked());
    EXPECT_TRUE(obj->Locked());
    EXPECT_FALSE(obj->SetLock(false));
    EXPECT_TRUE(obj->Locked());
    obj->SetLocked(false); // the property still stores
    EXPECT_FALSE(obj->Locked());
}

TEST(ObjRecordTest, StoredRotationOfAShapeReadsAsZero)
{
    QByteArray record;
    Sample<CPlaxEllipseObject>()->WriteToByteStream(record, false);
    // Rotation is the long at offset 24, which LayoutOfTheCommonPart expects to be 0 for a shape.
    record.replace(24, 4, QByteArray("\x28\x23\x00\x00", 4)); // 9000
    std::int32_t lPos = 0;
    EXPECT_EQ(ReadBack<CPlaxEllipseObject>(record, kVersion, lPos)->Rotation(), 0);
}

TEST(ObjRecordTest, RecordEndingEarlyReadsAsFalseAndKeepsWhatWasRead)
{
    QByteArray record;
    Sample<CPlaxRectObject>()->WriteToByteStream(record, false);
    // The cuts fall right after the type code (4), inside Left (10), inside ForeColor (30), before
    // the pattern byte (36), inside the first gradient colour (40) and one byte short of the end
    // (56). Reading starts at 5, behind the type code.
    for (int cut : {4, 10, 30, 36, 40, 56}) {
        const QByteArray truncated = record.left(cut);
        std::int32_t lPos = 5;
        CPlaxRectObject obj;
        EXPECT_FALSE(obj.ReadFromByteStream(truncated, lPos, kVersion)) << cut;
        EXPECT_LE(lPos, cut + 1) << cut;
    }
    // Of Height, at offsets 20 to 23, only two bytes are left. The position stays at its start,
    // 21, instead of moving into the partial field.
    std::int32_t lPos = 5;
    CPlaxRectObject obj;
    EXPECT_FALSE(obj.ReadFromByteStream(record.left(22), lPos, kVersion));
    EXPECT_EQ(lPos, 21); // after Width, the last field read whole
    EXPECT_EQ(obj.Width(), 3000);
    EXPECT_TRUE(obj.Visible());
}

TEST(ObjRecordTest, FileStubsDoNothing)
{
    CPlaxRectObject obj;
    EXPECT_FALSE(obj.ReadFromFile(1));
    EXPECT_FALSE(obj.WriteToFile(1));
}

/*
 * Feeds OpenDocument damaged files and checks that it either opens them or refuses them with
 * CorruptFileMessage. The starting point is one valid file, which is cut at each length past the
 * header or has random bytes changed; a few hand-made bodies with lengths and counts that cannot
 * be true follow. Damage stays behind the file header, because an error there gives other
 * messages. A crash or an endless loop would stop the test program, so merely getting through the
 * loops is part of the check.
 */
#include "DocBytes.h"
#include "docmodel/CPlaxDocument.h"
#include "docmodel/CPlaxLayer.h"
#include "objects/CPlax2DCodeObject.h"
#include "objects/CPlaxBarcodeObject.h"
#include "objects/CPlaxEllipseObject.h"
#include "objects/CPlaxRectObject.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <random>

namespace {

using namespace DocBytes;

// A valid document with every field kind: a picture cell, a sheet background, shapes, a
// barcode and a QR code.
QByteArray ValidDocument(const QString& path)
{
    CPlaxDocument doc;
    doc.ResetContent();
    doc.SetSheetname(QStringLiteral("シート"));
    doc.SetSheetAvail(QStringLiteral("5183"));
    doc.SetCellWidth(5000);
    doc.SetCellHeight(3000);
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(qRgb(1, 2, 3));
    doc.SetSheetBackData(Bmp(image));
    // Shape 3 puts a picture, and with it a second data length, into the file.
    doc.SetCellShapeInfo(3, Bmp(image));
    for (int i = 0; i < 3; ++i) {
        auto rect = std::make_shared<CPlaxRectObject>();
        rect->SetLeft(100 * i);
        doc.AddObject(rect);
        doc.AddObject(std::make_shared<CPlaxEllipseObject>());
    }
    std::dynamic_pointer_cast<CPlaxBarcodeObject>(doc.PlaxGetFirstObjectOfLayer(0, 0))
        ->SetJANCode(QStringLiteral("4901234567894"));
    std::dynamic_pointer_cast<CPlax2DCodeObject>(doc.PlaxGetFirstObjectOfLayer(1, 0))->SetText(QStringLiteral("QR"));
    EXPECT_TRUE(doc.SaveDocument(path));
    return ReadAll(path);
}

// Whatever the bytes, opening either succeeds or reports the damage; nothing else.
void ExpectOpensOrIsCorrupt(const QString& path, const QByteArray& bytes, const std::string& what)
{
    ASSERT_TRUE(WriteAll(path, bytes));
    // A new document each time, so nothing of an earlier file can hide a failure.
    CPlaxDocument doc;
    if (!doc.OpenDocument(path))
        EXPECT_EQ(doc.ErrMsg(), CPlaxDocument::CorruptFileMessage()) << what;
    else
        EXPECT_EQ(doc.GetLayer(2)->Name(), QStringLiteral("TEXT")) << what;
}

TEST(DocumentHostile, EveryTruncationIsRefusedAsCorrupt)
{
    QTemporaryDir dir;
    const QByteArray good = ValidDocument(dir.filePath("good.kvd"));
    // Starts with the bare header and ends one byte short of the whole file.
    for (qsizetype n = kFileHeaderSize; n < good.size(); ++n) {
        const QString path = dir.filePath(QStringLiteral("cut%1.kvd").arg(n));
        ASSERT_TRUE(WriteAll(path, good.left(n)));
        CPlaxDocument doc;
        EXPECT_FALSE(doc.OpenDocument(path)) << n;
        EXPECT_EQ(doc.ErrMsg(), CPlaxDocument::CorruptFileMessage()) << n;
    }
}

TEST(DocumentHostile, RandomByteChangesOpenOrAreCorrupt)
{
    QTemporaryDir dir;
    const QByteArray good = ValidDocument(dir.filePath("good.kvd"));
    // The fixed seed repeats the same sequence of numbers on each run, so a failing copy can be
    // made again by its number.
    std::mt19937 rng(20261212);
    // Both ends are included, hence the - 1.
    std::uniform_int_distribution<qsizetype> at(kFileHeaderSize, good.size() - 1);
    std::uniform_int_distribution<int> count(1, 6), value(0, 255);
    for (int copy = 0; copy < 1500; ++copy) {
        QByteArray bytes = good;
        // One to six changes; two may hit the same byte or write its old value, so a copy can
        // still be valid.
        for (int k = count(rng); k > 0; --k)
            bytes[at(rng)] = static_cast<char>(value(rng));
        ExpectOpensOrIsCorrupt(dir.filePath(QStringLiteral("flip%1.kvd").arg(copy)), bytes, "copy " + std::to_string(copy));
    }
}

TEST(DocumentHostile, ImpossibleCountsAndLengths)
{
    QTemporaryDir dir;
    Sheet sheet;
    // Little-endian: 0x7FFFFFFF here and -1 below.
    const QByteArray huge = QByteArray::fromHex("ffffff7f");
    const QByteArray negative = QByteArray::fromHex("ffffffff");
    Sheet picture = sheet;
    picture.lCellShape = 3;
    picture.byShapeField = huge;
    Sheet back = sheet;
    back.byBackField = huge;
    const QByteArray ok = SheetFields(sheet, true);
    const QByteArray bodies[] = {
        SheetFields(picture, true) + EndTag(),                                          // picture length
        SheetFields(back, true) + EndTag(),                                             // background length
        ok + Layer("TEXT", 0x7FFFFFFF, ShapeRecord(potRect, 0, 0, 0, true)) + EndTag(), // object count
        ok + Layer("TEXT", -1, {}) + EndTag(),                                          // negative count
        ok + QByteArray::fromHex("bc9c51eb") + negative + EndTag(),                     // layer name length
        huge + ok,                                                                      // sheet name length
    };
    for (std::size_t i = 0; i < std::size(bodies); ++i)
        ExpectOpensOrIsCorrupt(dir.filePath("bad.kvd"), File(false, 0x20000, bodies[i]), "body " + std::to_string(i));
    // The loop above would also accept a file that opens; a negative count has to be refused
    // outright.
    CPlaxDocument doc;
    ASSERT_TRUE(WriteAll(dir.filePath("neg.kvd"), File(false, 0x20000, ok + Layer("TEXT", -1, {}) + EndTag())));
    EXPECT_FALSE(doc.OpenDocument(dir.filePath("neg.kvd")));
}

} // namespace

/*
 * Saves documents, opens them again and feeds the reader hand-built files. Saved turns a document
 * into the bytes of its writer, Make puts any bytes under a path, and FillSample gives the tests
 * one rich document to compare with. The binary bodies are put together from DocBytes pieces in
 * file order: sheet fields, layers with their records, then the end tag. After a call the tests
 * look at the return value, at ErrMsg and at what the document holds, since OpenDocument empties
 * it on failure while ChangeTemplate keeps it.
 */
#include "DocBytes.h"
#include "docmodel/CPlaxDocument.h"
#include "docmodel/CPlaxLayer.h"
#include "docmodel/PaperCatalogue.h"
#include "objects/CPlax2DCodeObject.h"
#include "objects/CPlaxBarcodeObject.h"
#include "objects/CPlaxEllipseObject.h"
#include "objects/CPlaxLineObject.h"
#include "objects/CPlaxRectObject.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace DocBytes;

// The message for a file whose header is accepted but whose body cannot be read to its end tag.
const QString kCorrupt = QStringLiteral("ファイルが壊れているため、読み込みに失敗しました。");

// All shapes share one size, so only type, place and colour tell them apart later.
template <class T>
std::shared_ptr<T> Shape(std::int32_t lLeft, std::int32_t lTop, std::int32_t crBack)
{
    auto obj = std::make_shared<T>();
    obj->SetVisible(true);
    obj->SetPrintable(true);
    obj->SetLeft(lLeft);
    obj->SetTop(lTop);
    obj->SetWidth(1500);
    obj->SetHeight(900);
    obj->SetBackColor(crBack);
    return obj;
}

// A document with a rounded cell, a sheet background, shapes, a barcode and a QR code.
void FillSample(CPlaxDocument& doc)
{
    // Must come first: a document has no layers before it, and it puts the barcode into layer 0
    // and the QR code into layer 1 that are fetched further down.
    doc.ResetContent();
    doc.SetSheetname(QStringLiteral("厚口上質紙 A4 36面"));
    doc.SetSheetAvail(QStringLiteral("5183"));
    doc.SetPaperWidth(21000);
    doc.SetPaperHeight(29700);
    doc.SetMulti(true);
    doc.SetLeftMargin(850);
    doc.SetTopMargin(1280);
    doc.SetCellWidth(6300);
    doc.SetCellHeight(2310);
    doc.SetCellSpacingH(100);
    doc.SetCellSpacingV(0);
    doc.SetCellCountH(3);
    doc.SetCellCountV(12);
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(qRgb(10, 200, 30));
    doc.SetSheetBackData(Bmp(image));
    doc.SetCellShapeInfo(1, 300);
    doc.AddObject(Shape<CPlaxRectObject>(-2000, 1000, 0x0000FF));
    doc.AddObject(Shape<CPlaxEllipseObject>(500, -200, 0x00FF00));
    // The value does not fit a positive int32, hence the cast. Added last, this shape becomes the
    // first object of layer 3.
    doc.AddObject(Shape<CPlaxRectObject>(-100, 300, static_cast<std::int32_t>(0xFF000000u)));
    auto barcode = std::dynamic_pointer_cast<CPlaxBarcodeObject>(doc.PlaxGetFirstObjectOfLayer(0, 0));
    barcode->SetVisible(true);
    barcode->SetJANCode(QStringLiteral("4512345678906"));
    barcode->SetBarWidth(90);
    auto qr = std::dynamic_pointer_cast<CPlax2DCodeObject>(doc.PlaxGetFirstObjectOfLayer(1, 0));
    qr->SetVisible(true);
    qr->SetLeft(-3000);
    qr->SetText(QStringLiteral("ラベル 123"));
}

// The layer must exist: GetLayer gives null on a newly constructed document.
std::int32_t CountOf(const CPlaxDocument& doc, std::int32_t lLayer) { return doc.GetLayer(lLayer)->ObjCount(); }

class DocumentFiles : public ::testing::Test {
protected:
    QString Path(const QString& name) const { return m_dir.filePath(name); }
    // Returns the path even if writing failed; EXPECT is used since ASSERT cannot stand in a
    // function with a result.
    QString Make(const QString& name, const QByteArray& bytes) const
    {
        const QString path = Path(name);
        EXPECT_TRUE(WriteAll(path, bytes));
        return path;
    }
    // A document's bytes as the writer makes them.
    QByteArray Saved(CPlaxDocument& doc)
    {
        // A new name for each call, so earlier saves stay on disk. SaveDocument also makes this
        // path the document's Filename.
        const QString path = Path(QStringLiteral("saved-%1.kvd").arg(m_lSaved++));
        EXPECT_TRUE(doc.SaveDocument(path)) << doc.ErrMsg().toStdString();
        return ReadAll(path);
    }

    QTemporaryDir m_dir;
    int m_lSaved = 0;
};

TEST_F(DocumentFiles, SaveReopenSaveIsByteIdentical)
{
    CPlaxDocument doc;
    FillSample(doc);
    const QString first = Path(QStringLiteral("first.kvd"));
    ASSERT_TRUE(doc.SaveDocument(first)) << doc.ErrMsg().toStdString();
    EXPECT_EQ(doc.Filename(), first);

    CPlaxDocument back;
    ASSERT_TRUE(back.OpenDocument(first)) << back.ErrMsg().toStdString();
    EXPECT_FALSE(back.IsEmpty());
    EXPECT_FALSE(back.Dirty());
    EXPECT_EQ(back.Filename(), first);
    EXPECT_EQ(back.GetDispFilename(), QStringLiteral("first"));
    EXPECT_EQ(back.Sheetname(), doc.Sheetname());
    EXPECT_EQ(back.PaperName(), QStringLiteral("5183 厚口上質紙 A4 36面"));
    EXPECT_TRUE(back.Multi());
    EXPECT_EQ(back.CellCountV(), 12);
    EXPECT_EQ(back.CellShape(), 1);
    EXPECT_TRUE(back.GetSheetBackImage());
    EXPECT_EQ(CountOf(back, 3), 3);
    // The newest object comes first, and -100 belongs to the shape added last.
    EXPECT_EQ(back.GetLayer(3)->PlaxGetFirstObject(0)->Left(), -100);
    EXPECT_EQ(std::dynamic_pointer_cast<CPlaxBarcodeObject>(back.PlaxGetFirstObjectOfLayer(0, 0))->BarWidth(), 90);
    EXPECT_EQ(std::dynamic_pointer_cast<CPlax2DCodeObject>(back.PlaxGetFirstObjectOfLayer(1, 0))->Text(),
              QStringLiteral("ラベル 123"));

    const QString second = Path(QStringLiteral("second.kvd"));
    ASSERT_TRUE(back.SaveDocument(second));
    // Comparing whole files also covers the fields that no check above asks for.
    EXPECT_EQ(ReadAll(first), ReadAll(second));
}

// A line without points (which only a program using the model can make) is no record the
// reader takes: the file leaves it out and opens, and is the file of the document without it.
TEST_F(DocumentFiles, ALineWithoutPointsIsLeftOutSoTheFileOpens)
{
    CPlaxDocument doc;
    FillSample(doc);
    auto empty = std::make_shared<CPlaxLineObject>();
    empty->SetVisible(true);
    doc.AddObject(empty);
    auto line = std::make_shared<CPlaxLineObject>();
    line->SetVisible(true);
    line->SetPoints({CPoint{-1000, 500}, CPoint{1000, -500}});
    doc.AddObject(line);
    const QByteArray saved = Saved(doc);

    CPlaxDocument back;
    ASSERT_TRUE(back.OpenDocument(Make("back.kvd", saved))) << back.ErrMsg().toStdString();
    // Three sample shapes and the line with points; the empty one was not written.
    ASSERT_EQ(CountOf(back, 3), 4);
    const auto first = std::dynamic_pointer_cast<CPlaxLineObject>(back.GetLayer(3)->PlaxGetFirstObject(0));
    ASSERT_TRUE(first);
    const std::vector<CPoint> pts = first->GetPoints();
    ASSERT_EQ(pts.size(), 2u);
    EXPECT_EQ(pts[1].X, 1000);
    EXPECT_EQ(pts[1].Y, -500);

    // Deleting the empty line by hand must give the same bytes, so the save left no trace of it,
    // such as a wrong object count.
    doc.PlaxDeleteObject(empty);
    EXPECT_EQ(Saved(doc), saved);
}

TEST_F(DocumentFiles, ADocumentNeverResetSavesAndReadsBack)
{
    // No ResetContent here, the call that otherwise makes the layers.
    CPlaxDocument fresh;
    fresh.SetCellWidth(4000);
    const QString path = Path(QStringLiteral("fresh.kvd"));
    ASSERT_TRUE(fresh.SaveDocument(path)) << fresh.ErrMsg().toStdString();
    CPlaxDocument back;
    ASSERT_TRUE(back.OpenDocument(path)) << back.ErrMsg().toStdString();
    EXPECT_EQ(back.CellWidth(), 4000);
    // The reopened document still has its one barcode and one QR object.
    EXPECT_EQ(CountOf(back, 0), 1);
    EXPECT_EQ(CountOf(back, 1), 1);
    EXPECT_EQ(CountOf(back, 2) + CountOf(back, 3), 0);
}

TEST_F(DocumentFiles, TemplateRoundTrip)
{
    CPlaxDocument doc;
    FillSample(doc);
    const QString opened = Path(QStringLiteral("opened.kvd"));
    ASSERT_TRUE(doc.SaveDocument(opened));
    const QString tmpl = Path(QStringLiteral("sheet.kvt"));
    ASSERT_TRUE(doc.SaveAsTemplate(tmpl));
    // Writing a template neither takes over the path nor makes the document count as new.
    EXPECT_EQ(doc.Filename(), opened);
    EXPECT_FALSE(doc.IsNewFile());

    CPlaxDocument made;
    ASSERT_TRUE(made.CreateFromTemplate(tmpl)) << made.ErrMsg().toStdString();
    // The document counts as new but holds the template's objects, so it is neither empty nor
    // dirty.
    EXPECT_TRUE(made.IsNewFile());
    EXPECT_FALSE(made.Dirty());
    EXPECT_FALSE(made.IsEmpty());
    // Built from the sheet number, not from the template's file name sheet.kvt.
    EXPECT_EQ(made.GetDispFilename(), QStringLiteral("新規作成(5183)"));
    EXPECT_EQ(made.CellWidth(), 6300);
    EXPECT_EQ(made.CellShape(), 1);
    EXPECT_EQ(CountOf(made, 3), 3);

    // Each call refuses the other kind of file, with its own message.
    CPlaxDocument refused;
    EXPECT_FALSE(refused.OpenDocument(tmpl));
    EXPECT_EQ(refused.ErrMsg(), QStringLiteral("ペルカ２のデータファイルではありません。"));
    EXPECT_FALSE(refused.CreateFromTemplate(opened));
    EXPECT_EQ(refused.ErrMsg(), QStringLiteral("ペルカ２のテンプレートファイルではありません。"));
}

TEST_F(DocumentFiles, RefusalsCarryTheirMessagesAndLeaveTheDocumentEmptied)
{
    CPlaxDocument sample;
    FillSample(sample);
    const QByteArray good = Saved(sample);
    // One above 0x20000, the highest version opened here.
    const QByteArray newer = WithVersion(good, 0x20001);
    QByteArray noEnd = good;
    // The end tag is the last 4 bytes.
    noEnd.chop(4);

    struct Case {
        const char* what;
        QString path;
        bool bTmpl;
        QString message;
    };
    // A file too short for the header is no data file at all; one that breaks off after the header
    // is corrupt. 31 bytes fall in the first group.
    const Case cases[] = {
        {"missing", Path(QStringLiteral("none.kvd")), false, QStringLiteral("ファイルを開けませんでした。")},
        {"folder", m_dir.path(), false, QStringLiteral("ファイルを開けませんでした。")},
        {"short", Make(QStringLiteral("short.kvd"), good.left(31)), false,
         QStringLiteral("ペルカ２のデータファイルではありません。")},
        {"newer", Make(QStringLiteral("newer.kvd"), newer), false,
         QStringLiteral("対応していないバージョンのデータファイルです。")},
        {"no end tag", Make(QStringLiteral("noend.kvd"), noEnd), false, kCorrupt},
        {"missing template", Path(QStringLiteral("none.kvt")), true, QStringLiteral("ファイルを開けませんでした。")},
        {"short template", Make(QStringLiteral("short.kvt"), QByteArray(12, 'K')), true,
         QStringLiteral("ペルカ２のテンプレートファイルではありません。")},
    };
    for (const Case& c : cases) {
        CPlaxDocument doc;
        // Filled first, so the checks below show that a failed call has cleared it.
        FillSample(doc);
        EXPECT_FALSE(c.bTmpl ? doc.CreateFromTemplate(c.path) : doc.OpenDocument(c.path)) << c.what;
        EXPECT_EQ(doc.ErrMsg(), c.message) << c.what;
        EXPECT_TRUE(doc.IsEmpty()) << c.what;
        EXPECT_TRUE(doc.Filename().isEmpty()) << c.what;
        EXPECT_TRUE(doc.Sheetname().isEmpty()) << c.what;
        EXPECT_EQ(doc.CellWidth(), 0) << c.what;
        EXPECT_EQ(CountOf(doc, 3), 0) << c.what;
        // Emptied does not mean without layers: one barcode and one QR object are in place, the
        // latter without text.
        EXPECT_EQ(CountOf(doc, 0), 1) << c.what;
        EXPECT_EQ(CountOf(doc, 1), 1) << c.what;
        EXPECT_TRUE(std::dynamic_pointer_cast<CPlax2DCodeObject>(doc.PlaxGetFirstObjectOfLayer(1, 0))->Text().isEmpty());
    }
}

TEST_F(DocumentFiles, FirstReleaseFilesOpen)
{
    Sheet sheet;
    sheet.strSheetAvail = QStringLiteral("5611");
    sheet.lCellWidth = 2630;
    sheet.lCellHeight = 3200;
    const QByteArray body = SheetFields(sheet, false) +
                            Layer("SHAPE", 2,
                                  ShapeRecord(potRect, -500, 500, 0x0000FF, false) +
                                      ShapeRecord(potEllipse, 100, 200, static_cast<std::int32_t>(0xFF123456u), false)) +
                            Layer("IMAGE", 1, ShapeRecord(potRect, 0, 0, 0x00FF00, false)) + EndTag();
    const QString path = Make(QStringLiteral("old.kvd"), File(false, 0x10000, body));

    CPlaxDocument doc;
    ASSERT_TRUE(doc.OpenDocument(path)) << doc.ErrMsg().toStdString();
    EXPECT_TRUE(doc.Multi());
    EXPECT_EQ(std::get<std::int32_t>(doc.GetSheetBackData()), 0);
    EXPECT_FALSE(doc.GetSheetBackImage());
    // The name comes from the paper catalogue, looked up by sheet number and cell size.
    EXPECT_EQ(doc.Sheetname(), GetPaperName(QStringLiteral("5611"), 2630, 3200, 0));
    EXPECT_FALSE(doc.Sheetname().isEmpty());
    const auto layer = doc.GetLayer(3);
    // SHAPE with 2 records and IMAGE with 1 end up as one layer of 3, the SHAPE records first.
    EXPECT_EQ(layer->Name(), QStringLiteral("SHAPEIMAGE"));
    ASSERT_EQ(layer->ObjCount(), 3);
    std::int32_t z = 0;
    // The objects count up from 0 across both old layers, without a gap or repeat.
    for (auto o = layer->PlaxGetFirstObject(0); o; o = layer->PlaxGetNextObject(o.get(), 0))
        EXPECT_EQ(o->ZOrder(), z++);
    const auto ellipse = layer->PlaxGetNextObject(layer->PlaxGetFirstObject(0).get(), 0);
    EXPECT_EQ(ellipse->ObjectType(), potEllipse);
    EXPECT_EQ(ellipse->Top(), 200);
    // The stored 0xFF123456 keeps only its top byte; the lower three are cleared on reading.
    EXPECT_EQ(static_cast<std::uint32_t>(ellipse->BackColor()), 0xFF000000u);
    EXPECT_EQ(ellipse->BackGraColor2(), 0xFFFFFF);
    EXPECT_EQ(layer->PlaxGetLastObject(0)->BackColor(), 0x00FF00);
}

TEST_F(DocumentFiles, BodyFieldsAreReadAsLaidOut)
{
    // Shape 1 with a stored length of 8 takes one Long; shape 0 with 8 takes none, so the
    // background length is read from those bytes; a second TEXT record replaces the first.
    Sheet rounded;
    rounded.lCellShape = 1;
    // Little-endian: a length of 8, then 0x12C, which is 300.
    rounded.byShapeField = QByteArray::fromHex("08000000" "2c010000");
    rounded.byBackField = QByteArray::fromHex("00000000");
    Sheet plain;
    plain.byShapeField = QByteArray::fromHex("08000000");
    plain.byBackField = QByteArray::fromHex("00000000");
    const QByteArray layers = Layer("TEXT", 0, {}) + Layer("SHAPEIMAGE", 1, ShapeRecord(potRect, 1, 2, 0, true)) +
                              Layer("SHAPEIMAGE", 1, ShapeRecord(potEllipse, 3, 4, 0, true)) + EndTag();
    CPlaxDocument doc;
    ASSERT_TRUE(doc.OpenDocument(Make("r.kvd", File(false, 0x20000, SheetFields(rounded, true) + layers))))
        << doc.ErrMsg().toStdString();
    std::int32_t lType = -1;
    DocValue vData;
    doc.GetCellShapeInfo(lType, vData);
    EXPECT_EQ(lType, 1);
    EXPECT_EQ(std::get<std::int32_t>(vData), 300);
    EXPECT_EQ(doc.GetLayer(3)->ObjCount(), 1);
    EXPECT_EQ(doc.GetLayer(3)->PlaxGetFirstObject(0)->ObjectType(), potEllipse);

    // The file has no BARCODE record, so layer 0 keeps its ready-made object; below, an empty
    // BARCODE record takes that object away.
    EXPECT_EQ(CountOf(doc, 0), 1);
    EXPECT_EQ(CountOf(doc, 1), 1);

    ASSERT_TRUE(doc.OpenDocument(
        Make("p.kvd", File(false, 0x20000, SheetFields(plain, true) + Layer("BARCODE", 0, {}) + layers))));
    EXPECT_EQ(doc.CellShape(), 0);
    EXPECT_EQ(CountOf(doc, 0), 0);
    EXPECT_EQ(CountOf(doc, 1), 1);

    // An unknown layer name, an object record of type 0x60000 and four stray bytes where a tag is
    // due all make the body corrupt.
    const QByteArray unknown = SheetFields(plain, true) + Layer("SHAPES", 0, {}) + EndTag();
    const QByteArray multi = SheetFields(plain, true) + Layer("TEXT", 1, ShapeRecord(0x60000, 0, 0, 0, true)) + EndTag();
    const QByteArray stray = SheetFields(plain, true) + QByteArray::fromHex("01020304") + EndTag();
    for (const QByteArray& body : {unknown, multi, stray}) {
        EXPECT_FALSE(doc.OpenDocument(Make("bad.kvd", File(false, 0x20000, body))));
        EXPECT_EQ(doc.ErrMsg(), kCorrupt);
    }
}

TEST_F(DocumentFiles, UnknownCellShapeIsWrittenSoItReadsBack)
{
    Sheet odd;
    odd.lCellShape = 7;
    // The length field says 4 and nothing follows it for the shape; the file still opens.
    odd.byShapeField = QByteArray::fromHex("04000000");
    const QByteArray body = SheetFields(odd, true) + Layer("SHAPEIMAGE", 0, {}) + EndTag();
    CPlaxDocument doc;
    ASSERT_TRUE(doc.OpenDocument(Make("odd.kvd", File(false, 0x20000, body))));
    EXPECT_EQ(doc.CellShape(), 7);
    const QByteArray saved = Saved(doc);
    CPlaxDocument back;
    ASSERT_TRUE(back.OpenDocument(Make("odd2.kvd", saved))) << back.ErrMsg().toStdString();
    EXPECT_EQ(back.CellShape(), 7);
    // The shape code is followed by an empty data field and the empty background.
    const QByteArray expected = QByteArray::fromHex("0700" "00000000" "00000000");
    // The shape code and the two data fields close the sheet block, so expected is looked for in
    // its last 10 bytes. The stored length 4 has become 0.
    EXPECT_EQ(Saved(back).mid(kFileHeaderSize + SheetFields(odd, true).size() - expected.size(), expected.size()),
              expected);
}

TEST_F(DocumentFiles, AFailedSaveKeepsThePreviousFile)
{
    CPlaxDocument doc;
    FillSample(doc);
    const QString path = Path(QStringLiteral("kept.kvd"));
    ASSERT_TRUE(doc.SaveDocument(path));
    const QByteArray before = ReadAll(path);

    // A record that cannot be written fails the save before the file is touched.
    class Unwritable : public CPlaxRectObject {
    public:
        // One object that reports failure is enough to fail the whole save.
        bool WriteToByteStream(QByteArray&, bool) override { return false; }
    };
    doc.AddObject(std::make_shared<Unwritable>());
    EXPECT_FALSE(doc.SaveDocument(path));
    EXPECT_FALSE(doc.ErrMsg().isEmpty());
    EXPECT_EQ(ReadAll(path), before);
    EXPECT_FALSE(doc.SaveAsTemplate(Path(QStringLiteral("never.kvt"))));
    // Nothing is left under a new name either.
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("never.kvt"))));

    CPlaxDocument other;
    FillSample(other);
    // A different width makes the bytes differ, so an overwrite would show.
    other.SetCellWidth(1234);
    // The folder stays writable, so it is the file's own permission that stops the save.
    QFile::setPermissions(path, QFile::ReadOwner);
    EXPECT_FALSE(other.SaveDocument(path));
    EXPECT_EQ(other.ErrMsg(), QStringLiteral("パス名が無効です。別の場所に保存してください。"));
    // A failed save does not adopt the path.
    EXPECT_TRUE(other.IsNewFile());
    EXPECT_EQ(ReadAll(path), before);

    EXPECT_FALSE(other.SaveDocument(Path(QStringLiteral("no/such/folder/x.kvd"))));
    EXPECT_EQ(other.ErrMsg(), QStringLiteral("パス名が無効です。別の場所に保存してください。"));
    // Hidden files count too, so a temporary file named after kept.kvd would raise the number.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral("kept")).size(), 1);
}

// Any name the system takes will do, up to its longest: 250 bytes here, in Japanese.
TEST_F(DocumentFiles, ALongNameSavesTwiceAndOpens)
{
    CPlaxDocument doc;
    FillSample(doc);
    // Many file systems stop at 255 bytes a name, which leaves 5 for anything added to make a
    // temporary name.
    const QString name = QString(82, QChar(0x30E9)) + QStringLiteral(".kvd"); // 246 + 4 bytes
    ASSERT_EQ(QFile::encodeName(name).size(), 250);
    const QString path = Path(name);
    ASSERT_TRUE(doc.SaveDocument(path)) << doc.ErrMsg().toStdString();
    // The first save creates the file, the second has to replace it.
    ASSERT_TRUE(doc.SaveDocument(path)) << doc.ErrMsg().toStdString();
    CPlaxDocument reopened;
    EXPECT_TRUE(reopened.OpenDocument(path)) << reopened.ErrMsg().toStdString();
    EXPECT_EQ(Saved(reopened), ReadAll(path));
}

TEST_F(DocumentFiles, ChangeTemplateReplacesOnlyTheSheet)
{
    CPlaxDocument source;
    FillSample(source);
    source.SetCellWidth(4000);
    // The number 0 stands for no background picture.
    source.SetSheetBackData(0);
    const QString tmpl = Path(QStringLiteral("other.kvt"));
    ASSERT_TRUE(source.SaveAsTemplate(tmpl));

    CPlaxDocument doc;
    FillSample(doc);
    // One object of its own against the template's three makes clear afterwards whose objects
    // stayed.
    doc.EmptyContents();
    doc.AddObject(Shape<CPlaxRectObject>(0, 0, 0));
    doc.SetDirty(true);
    doc.SetGridSize(500);
    ASSERT_TRUE(doc.ChangeTemplate(tmpl)) << doc.ErrMsg().toStdString();
    EXPECT_EQ(doc.CellWidth(), 4000);
    EXPECT_FALSE(doc.GetSheetBackImage());
    EXPECT_EQ(std::get<std::int32_t>(doc.GetSheetBackData()), 0);
    EXPECT_EQ(CountOf(doc, 3), 1);
    // Changing the template clears the flag, while the grid size is left as it was.
    EXPECT_FALSE(doc.Dirty());
    EXPECT_EQ(doc.GridSize(), 500);

    // Set again to show that a refused version leaves flag and objects alone.
    doc.SetDirty(true);
    EXPECT_FALSE(doc.ChangeTemplate(Make("newer.kvt", WithVersion(ReadAll(tmpl), 0x20001))));
    EXPECT_EQ(doc.ErrMsg(), QStringLiteral("対応していないバージョンのテンプレートファイルです。"));
    EXPECT_TRUE(doc.Dirty());
    EXPECT_EQ(CountOf(doc, 3), 1);

    FillSample(doc);
    // 60 bytes get past the header but end inside the body, so reading fails halfway. The old
    // sheet survives that, with width 6300 and not the template's 4000.
    const QByteArray cut = ReadAll(tmpl).left(60);
    EXPECT_FALSE(doc.ChangeTemplate(Make("cut.kvt", cut)));
    EXPECT_EQ(doc.ErrMsg(), kCorrupt);
    EXPECT_EQ(doc.CellWidth(), 6300);
    EXPECT_EQ(doc.Sheetname(), QStringLiteral("厚口上質紙 A4 36面"));
    EXPECT_TRUE(doc.GetSheetBackImage());
}

TEST(CPlaxDocumentNames, DisplayNameAndPaperName)
{
    CPlaxDocument doc;
    doc.ResetContent();
    EXPECT_EQ(doc.GetDispFilename(), QStringLiteral("新規作成"));
    doc.SetSheetname(QStringLiteral("シート"));
    EXPECT_EQ(doc.PaperName(), QStringLiteral("シート"));
    doc.SetSheetAvail(QStringLiteral("5294"));
    EXPECT_EQ(doc.PaperName(), QStringLiteral("5294 シート"));
    EXPECT_EQ(doc.GetDispFilename(), QStringLiteral("新規作成(5294)"));
    // Sheet name and number do not count as contents.
    EXPECT_TRUE(doc.IsEmpty());
    // Layers are made by ResetContent, not by the constructor.
    EXPECT_FALSE(CPlaxDocument().GetLayer(0));
}

TEST_F(DocumentFiles, DisplayNameOfASavedFile)
{
    CPlaxDocument doc;
    FillSample(doc);
    ASSERT_TRUE(doc.SaveDocument(Path(QStringLiteral("label.old.kvd"))));
    // Only the last extension goes; label.old.kvd keeps its inner dot.
    EXPECT_EQ(doc.GetDispFilename(), QStringLiteral("label.old"));
    ASSERT_TRUE(doc.SaveDocument(Path(QStringLiteral("plain"))));
    EXPECT_EQ(doc.GetDispFilename(), QStringLiteral("plain"));
}

} // namespace

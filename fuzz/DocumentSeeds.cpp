// Seeds of the targets that read whole document and template files.
#include "../tests/docmodel/DocBytes.h"
#include "Seeds.h"
#include "docmodel/CPlaxDocument.h"
#include "docmodel/FileHeader.h"
#include "objects/CPlax2DCodeObject.h"
#include "objects/CPlaxBarcodeObject.h"
#include "objects/CPlaxEllipseObject.h"
#include "objects/CPlaxLineObject.h"
#include "objects/CPlaxRectObject.h"
#include <memory>

namespace {

// A sheet with a rounded cell, a tinted rectangle, an ellipse, a line, a barcode and a QR code.
void AddObjects(CPlaxDocument& doc)
{
    doc.SetCellShapeInfo(1, 300);
    auto rect = std::make_shared<CPlaxRectObject>();
    rect->SetVisible(true);
    rect->SetWidth(1000);
    rect->SetHeight(500);
    rect->SetBackColor(0x10FFFFFF);
    rect->SetBackGraPattern(3);
    doc.AddObject(rect);
    doc.AddObject(std::make_shared<CPlaxEllipseObject>());
    doc.AddObject(std::make_shared<CPlaxLineObject>());
    std::dynamic_pointer_cast<CPlaxBarcodeObject>(doc.PlaxGetFirstObjectOfLayer(0, 0))
        ->SetJANCode(QStringLiteral("4901234567894"));
    std::dynamic_pointer_cast<CPlax2DCodeObject>(doc.PlaxGetFirstObjectOfLayer(1, 0))->SetText(QStringLiteral("QR"));
}

void SetUpPictureSheet(CPlaxDocument& doc)
{
    SetUpSheet(doc);
    doc.SetSheetBackData(PictureBytes(PictureFileFormat::Bmp, 3, 2));
    doc.SetCellShapeInfo(3, PictureBytes(PictureFileFormat::Jpeg, 4, 4));
}

// The first release wrote no Multi byte, no background and shorter object records, so its
// body is laid out field by field.
QByteArray FirstReleaseBody()
{
    using namespace DocBytes;
    return SheetFields(DocBytes::Sheet(), false) + Layer("SHAPE", 1, ShapeRecord(potRect, -500, 500, 0x0000FF, false)) +
           Layer("IMAGE", 1, ShapeRecord(potEllipse, 0, 0, 0x00FF00, false)) + EndTag();
}

} // namespace

// The document target takes a version byte (odd: the first release) and the body after the
// 32-byte header.
bool WriteOpenDocumentSeeds(const QString& strFolder)
{
    const auto seed = [&strFolder](const QString& strName, char version, const QByteArray& file) {
        return !file.isEmpty() && WriteSeed(strFolder, strName, QByteArray(1, version) + file.mid(kFileHeaderSize));
    };
    CPlaxDocument doc;
    SetUpSheet(doc);
    bool ok = seed(QStringLiteral("empty"), 0, SavedFile(doc, false));
    AddObjects(doc);
    ok &= seed(QStringLiteral("objects"), 0, SavedFile(doc, false));
    SetUpPictureSheet(doc);
    ok &= seed(QStringLiteral("pictures"), 0, SavedFile(doc, false));
    ok &= WriteSeed(strFolder, QStringLiteral("first-release"), QByteArray(1, 1) + FirstReleaseBody());
    return ok;
}

// The template target takes whole files, header and all: templates of each layout, a newer
// one, a document, and a header with nothing after it.
bool WriteTemplateInfoSeeds(const QString& strFolder)
{
    CPlaxDocument doc;
    SetUpSheet(doc);
    const QByteArray plain = SavedFile(doc, true);
    bool ok = WriteSeed(strFolder, QStringLiteral("template.kvt"), plain);
    ok &= WriteSeed(strFolder, QStringLiteral("header-only.kvt"), plain.left(kFileHeaderSize));
    ok &= WriteSeed(strFolder, QStringLiteral("newer.kvt"), DocBytes::WithVersion(plain, kCurrentFileVersion + 1));
    ok &= WriteSeed(strFolder, QStringLiteral("first-release.kvt"),
                    DocBytes::File(true, kFirstFileVersion, FirstReleaseBody()));
    SetUpPictureSheet(doc);
    ok &= WriteSeed(strFolder, QStringLiteral("picture-cell.kvt"), SavedFile(doc, true));
    AddObjects(doc);
    ok &= WriteSeed(strFolder, QStringLiteral("document.kvd"), SavedFile(doc, false));
    return ok;
}

// Writes the fuzzer's seed inputs into the folder given as the argument: documents the
// program itself saves (a version byte, then the body after the 32-byte header), one for
// each layout the reader knows. Run it again when the format grows.
#include "../tests/docmodel/DocBytes.h"
#include "docmodel/CPlaxDocument.h"
#include "docmodel/CPlaxLayer.h"
#include "docmodel/FileHeader.h"
#include "objects/CPlax2DCodeObject.h"
#include "objects/CPlaxBarcodeObject.h"
#include "objects/CPlaxEllipseObject.h"
#include "objects/CPlaxLineObject.h"
#include "objects/CPlaxRectObject.h"
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <cstdio>

namespace {

QByteArray PictureBytes(const char* format, int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(qRgb(20, 120, 220));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

bool WriteSeed(const QString& folder, const QString& name, char version, CPlaxDocument& doc)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("seed.kvd"));
    if (!doc.SaveDocument(path))
        return false;
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QFile out(QDir(folder).filePath(name));
    if (!out.open(QIODevice::WriteOnly))
        return false;
    return out.write(QByteArray(1, version) + in.readAll().mid(kFileHeaderSize)) > 0;
}

void SetUpSheet(CPlaxDocument& doc)
{
    doc.ResetContent();
    doc.SetSheetname(QStringLiteral("シート"));
    doc.SetSheetAvail(QStringLiteral("5183"));
    doc.SetPaperWidth(21000);
    doc.SetPaperHeight(29700);
    doc.SetCellWidth(6300);
    doc.SetCellHeight(2310);
    doc.SetCellCountH(3);
    doc.SetCellCountV(12);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s folder\n", argv[0]);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    bool ok = true;

    CPlaxDocument doc;
    SetUpSheet(doc);
    ok &= WriteSeed(folder, QStringLiteral("empty"), 0, doc);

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
    ok &= WriteSeed(folder, QStringLiteral("objects"), 0, doc);

    SetUpSheet(doc);
    doc.SetSheetBackData(PictureBytes("BMP", 3, 2));
    doc.SetCellShapeInfo(3, PictureBytes("JPEG", 4, 4));
    ok &= WriteSeed(folder, QStringLiteral("pictures"), 0, doc);

    // The first release wrote no Multi byte, no background and shorter object records, so
    // its seed is laid out field by field.
    using namespace DocBytes;
    const QByteArray firstRelease = SheetFields(DocBytes::Sheet(), false) +
                                    Layer("SHAPE", 1, ShapeRecord(potRect, -500, 500, 0x0000FF, false)) +
                                    Layer("IMAGE", 1, ShapeRecord(potEllipse, 0, 0, 0x00FF00, false)) + EndTag();
    QFile out(QDir(folder).filePath(QStringLiteral("first-release")));
    ok &= out.open(QIODevice::WriteOnly) && out.write(QByteArray(1, 1) + firstRelease) > 0;
    return ok ? 0 : 1;
}

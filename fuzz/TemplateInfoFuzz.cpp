// Reads any bytes as a file chosen in the template selector or on the start-up screen, the
// header included. The file's kind and the template's listing (sheet name and model number)
// must agree with each other and with what loading the file gives; a template or document
// that loads is shown in the preview box, and one that does not fails with a message.
// Changing a document's template to the file either takes its sheet or leaves the document
// as it was.
#include "FuzzSupport.h"
#include "dialogs/LabelPreview.h"
#include "docmodel/CPlaxDocument.h"
#include "docmodel/FileHeader.h"
#include <QFile>
#include <QImage>
#include <QPainter>
#include <cstdint>

namespace {

// Shows the document just loaded the way both dialogs do, in a box of their size.
void ShowPreview(LabelPreview& preview)
{
    const QRect rc(0, 0, 227, 242);
    preview.SetMapping(rc.size());
    QImage image(rc.size(), QImage::Format_RGB32);
    QPainter painter(&image);
    preview.Paint(painter, rc);
}

QByteArray FileBytes(const QString& strPath)
{
    QFile file(strPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A template that lists must load as the listing says, or fail with a message.
void CheckTemplate(const QString& strPath, const QString& strSheetName, const QString& strSheetNo)
{
    LabelPreview preview;
    CPlaxDocument& doc = preview.Document();
    if (!doc.CreateFromTemplate(strPath)) {
        FuzzCheck(!doc.ErrMsg().isEmpty() && doc.IsEmpty());
        return;
    }
    FuzzCheck(doc.Sheetname() == strSheetName && doc.SheetAvail() == strSheetNo);
    ShowPreview(preview);
}

void CheckDocument(const QString& strPath)
{
    LabelPreview preview;
    CPlaxDocument& doc = preview.Document();
    if (!doc.OpenDocument(strPath)) {
        FuzzCheck(!doc.ErrMsg().isEmpty() && doc.IsEmpty());
        return;
    }
    ShowPreview(preview);
}

void CheckChangeTemplate(const QString& strPath, bool bTemplate)
{
    CPlaxDocument doc;
    doc.ResetContent();
    doc.SetSheetname(QStringLiteral("before"));
    doc.SetCellWidth(5000);
    doc.SetCellHeight(3000);
    const QString before = FuzzPath(QStringLiteral("before.kvd"));
    FuzzCheck(doc.SaveDocument(before));
    if (doc.ChangeTemplate(strPath)) {
        FuzzCheck(bTemplate);
        return;
    }
    const QString after = FuzzPath(QStringLiteral("after.kvd"));
    FuzzCheck(!doc.ErrMsg().isEmpty() && doc.SaveDocument(after) && FileBytes(after) == FileBytes(before));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString in = WriteFuzzFile(QStringLiteral("in.kvt"), FuzzBytes(data, size));
    const std::int32_t lType = GetDocFileType(in);
    QString strSheetName, strSheetNo;
    const std::int32_t lInfo = ReadTemplateInfo(in, strSheetName, strSheetNo);
    switch (lType) {
    case dftTemplate:
        FuzzCheck(lInfo == 3 || (lInfo == 0 && strSheetNo.isEmpty()));
        if (lInfo == 3)
            CheckTemplate(in, strSheetName, strSheetNo);
        break;
    case dftNewerTemplate: FuzzCheck(lInfo == 4 && strSheetName.isEmpty()); break;
    case dftForeign:
    case dftDocument:
    case dftNewerDocument: FuzzCheck(lInfo == 1 && strSheetName.isEmpty()); break;
    default: FuzzCheck(false);
    }
    if (lType == dftDocument)
        CheckDocument(in);
    CheckChangeTemplate(in, lType == dftTemplate);
    return 0;
}

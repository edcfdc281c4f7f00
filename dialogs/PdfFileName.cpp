/*
 * Wraps the save dialog for PDF output and the memory of its folder. Both functions use the same
 * key, so the folder RememberPdfFolder stores is where the next AskPdfFileName starts; choosing a
 * name alone stores nothing.
 */
#include "dialogs/PdfFileName.h"
#include "docmodel/CPlaxDocument.h"
#include "docmodel/MRUDir.h"
#include "platform/FileDialog.h"
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

const QString kMRUKind = QStringLiteral("PrintPdf");

QString DocumentsFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The documents location can name a folder that does not exist; the home folder then stands
    // in.
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

} // namespace

QString AskPdfFileName(const CPlaxDocument& doc)
{
    FileDialogRequest request;
    request.bSave = true;
    request.strTitle = QStringLiteral("PDFファイルとして印刷");
    request.strFilter = QStringLiteral("PDFファイル(*.pdf)|*.pdf");
    request.strDefaultExt = QStringLiteral("pdf");
    request.strInitDir = GetMRUDir(kMRUKind, DocumentsFolder());
    // The name of a new document holds its sheet's model number, which may hold a slash.
    request.strFileName = doc.GetDispFilename().replace(QLatin1Char('/'), QLatin1Char('_')) + QStringLiteral(".pdf");
    request.lFlags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST |
                     OFN_NOREADONLYRETURN | OFN_LONGNAMES;
    const FileDialogResult chosen = ShowFileDialog(request);
    return chosen.bCancelled ? QString() : chosen.strFileName;
}

void RememberPdfFolder(const QString& strFile)
{
    SaveMRUDir(kMRUKind, strFile);
}

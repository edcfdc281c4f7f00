/*
 * Moves the document between memory and disk. Loading runs from ReadDocFile, which checks the
 * header and fetches the body, to the stream readers, which fill the sheet and, except for a paper
 * change, the layers. Saving builds header and body in one buffer and hands it over for writing in
 * a single call. Failures, exceptions included, end as text in m_strErrMsg and a false result.
 * ResetContent supplies the empty state that opening and creating start from and that a failed
 * load falls back to.
 */
#include "docmodel/CPlaxDocument.h"
#include "docmodel/CPlaxLayer.h"
#include "docmodel/FileHeader.h"
#include "docmodel/PaperCatalogue.h"
#include "docmodel/PathNames.h"
#include "docmodel/SystemServices.h"
#include "objects/CPlax2DCodeObject.h"
#include "objects/CPlaxBarcodeObject.h"
#include "platform/FileReplace.h"
#include "platform/RuntimeError.h"
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <exception>
#include <limits>
#include <new>

namespace {

QString CannotOpenMessage() { return QStringLiteral("ファイルを開けませんでした。"); }

QString ForeignMessage(bool bTmpl)
{
    return bTmpl ? QStringLiteral("ペルカ２のテンプレートファイルではありません。")
                 : QStringLiteral("ペルカ２のデータファイルではありません。");
}

// The error of the system call that just failed; a failure that left no code is an
// input/output error.
int LastSystemError()
{
    // Meaningful only if errno was set to 0 just before the call, since successful calls need not
    // clear it and an older code would be reported instead.
    return errno != 0 ? errno : EIO;
}

// The failures that mean the file at the path cannot be replaced there, as opposed to a
// failure of the writing itself.
bool IsPathRefusal(int err)
{
    // ENOENT here concerns a save, where it points to the path rather than the data. A code
    // outside the list, such as ENOSPC for a full disk, is shown with the system's own text.
    switch (err) {
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
    case EBUSY:
    case ENOENT:
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return true;
    default:
        return false;
    }
}

// The header and the body of a document (or template) file, or the message that says why
// not: no such file, not a file of this kind, a newer version, or a failed read.
struct FileContent {
    // Empty means success; callers test this before they use the body.
    QString strErrMsg;
    // Stays 0 unless the whole body was read, so a caller never sees the version of a rejected
    // file.
    std::int32_t lVersion = 0;
    QByteArray byBody;
};

FileContent ReadDocFile(const QString& strPath, bool bTmpl)
{
    FileContent c;
    const QFileInfo info(strPath);
    if (!info.isFile()) {
        c.strErrMsg = CannotOpenMessage();
        return c;
    }
    const qint64 lSize = info.size();
    // A file of exactly the header's size passes and yields an empty body, which is left to the
    // stream reader to judge.
    if (lSize < kFileHeaderSize) {
        c.strErrMsg = ForeignMessage(bTmpl);
        return c;
    }
    QFile file(strPath);
    errno = 0;
    if (!file.open(QIODevice::ReadOnly)) {
        c.strErrMsg = GetSysErrMsg(LastSystemError());
        return c;
    }
    const FileHeader header = ReadFileHeader(file.read(kFileHeaderSize));
    // The kind is tested before the version, so a template opened as a document is called foreign
    // even when it is also newer.
    if (header.kind != (bTmpl ? fhkTemplate : fhkDocument)) {
        c.strErrMsg = ForeignMessage(bTmpl);
        return c;
    }
    if (header.IsNewer()) {
        c.strErrMsg = NewerVersionMessage(bTmpl);
        return c;
    }
    // Positions in a body are 32-bit; no file this program writes comes near that size.
    const qint64 lBody = lSize - kFileHeaderSize;
    if (lBody > std::numeric_limits<std::int32_t>::max()) {
        c.strErrMsg = CPlaxDocument::CorruptFileMessage();
        return c;
    }
    errno = 0;
    c.byBody = file.read(lBody);
    // The size was taken before opening, so a file that shrank meanwhile or a read that broke off
    // shows up here. With 100 bytes expected and 60 read, the 60 are dropped and an error is
    // reported.
    if (c.byBody.size() != lBody) {
        c.strErrMsg = GetSysErrMsg(LastSystemError());
        c.byBody.clear();
        return c;
    }
    c.lVersion = header.lVersion;
    return c;
}

} // namespace

QString CPlaxDocument::PaperName() const
{
    if (m_sheet.strSheetAvail.isEmpty())
        return m_sheet.strSheetname;
    return m_sheet.strSheetAvail + QLatin1Char(' ') + m_sheet.strSheetname;
}

void CPlaxDocument::ResetContent()
{
    // The grid settings and the activation handler are not touched and so survive every reset and
    // load.
    m_strFilename.clear();
    m_sheet = Sheet();
    static const char* const names[] = {"BARCODE", "2DCODE", "TEXT", "SHAPEIMAGE", "background"};
    for (std::size_t i = 0; i < m_layers.size(); ++i) {
        // Layers are replaced, not cleared, so a layer pointer obtained earlier no longer refers
        // to this document's content.
        m_layers[i] = std::make_shared<CPlaxLayer>();
        m_layers[i]->SetName(QString::fromLatin1(names[i]));
    }
    m_layers[0]->AddObject(std::make_shared<CPlaxBarcodeObject>());
    m_layers[1]->AddObject(std::make_shared<CPlax2DCodeObject>());
    m_strErrMsg.clear();
    m_bDirty = false;
    // Emptiness is this flag and not a count of objects: the two objects just added do not end it.
    m_bEmpty = true;
}

bool CPlaxDocument::LoadFile(const QString& strPath, bool bTmpl, std::int32_t& lVersion)
{
    // Stays false when reading throws, so an exception takes the same clean-up path as a reported
    // failure.
    bool bOk = false;
    try {
        FileContent content = ReadDocFile(strPath, bTmpl);
        lVersion = content.lVersion;
        if (!content.strErrMsg.isEmpty()) {
            m_strErrMsg = content.strErrMsg;
        } else {
            std::int32_t lPos = 1;
            bOk = ReadFromByteStream(content.byBody, lPos, static_cast<std::int32_t>(content.byBody.size()),
                                     content.lVersion);
        }
    } catch (const std::exception& e) {
        m_strErrMsg = ErrorText(e);
    }
    if (bOk) {
        m_bEmpty = false;
        m_bDirty = false;
    } else {
        // ResetContent clears the message, so it is copied first and put back afterwards.
        const QString strErrMsg = m_strErrMsg;
        ResetContent();
        m_strErrMsg = strErrMsg;
    }
    return bOk;
}

bool CPlaxDocument::OpenDocument(const QString& strFilename)
{
    // Whatever was open is gone from here on, even if the new file turns out to be unreadable.
    ResetContent();
    const QString strPath = GetLongPath(strFilename);
    std::int32_t lVersion = 0;
    const bool bOk = LoadFile(strPath, false, lVersion);
    if (bOk)
        m_strFilename = strPath;
    // For files of the first version the sheet name is worked out from the model number, the cell
    // size and the byte count of the cell-shape picture, which counts as 0 when the shape holds a
    // number.
    if (lVersion == kFirstFileVersion) {
        const auto* bytes = std::get_if<QByteArray>(&m_sheet.vCellShape);
        m_sheet.strSheetname = GetPaperName(m_sheet.strSheetAvail, m_sheet.lCellWidth, m_sheet.lCellHeight,
                                            bytes ? static_cast<std::int32_t>(bytes->size()) : 0);
    }
    return bOk;
}

bool CPlaxDocument::CreateFromTemplate(const QString& strFilename)
{
    // The file name stays empty after this, so a document made from a template still counts as
    // new.
    ResetContent();
    std::int32_t lVersion = 0;
    return LoadFile(strFilename, true, lVersion);
}

bool CPlaxDocument::ChangeTemplate(const QString& strFilename)
{
    try {
        // No reset comes first, unlike in the other loads: the objects and the file name must
        // outlive a change of paper, and a file rejected here leaves the sheet untouched.
        FileContent content = ReadDocFile(strFilename, true);
        if (!content.strErrMsg.isEmpty()) {
            m_strErrMsg = content.strErrMsg;
            return false;
        }
        std::int32_t lPos = 1;
        if (!ReadSheetFromByteStream(content.byBody, lPos, static_cast<std::int32_t>(content.byBody.size()),
                                     content.lVersion))
            return false;
    } catch (const std::exception& e) {
        m_strErrMsg = ErrorText(e);
        return false;
    }
    m_bEmpty = false;
    m_bDirty = false;
    return true;
}

bool CPlaxDocument::SaveFile(const QString& strFilename, bool bTmpl)
{
    m_strErrMsg.clear();
    try {
        QByteArray byBuf;
        WriteFileHeader(byBuf, bTmpl);
        // Serialising finishes in memory before the disk is touched, so a failure here cannot harm
        // an existing file.
        if (!WriteToByteStream(byBuf, bTmpl)) {
            m_strErrMsg = QStringLiteral("図形を書き込めなかったため、保存できませんでした。");
            return false;
        }
        const int err = WriteFileReplacing(strFilename, byBuf);
        if (err != 0) {
            // A refused path asks the user for another place; other codes keep the system's
            // reason.
            m_strErrMsg = IsPathRefusal(err) ? QStringLiteral("パス名が無効です。別の場所に保存してください。")
                                             : GetSysErrMsg(err);
            return false;
        }
    } catch (const std::exception& e) {
        m_strErrMsg = ErrorText(e);
        return false;
    }
    return true;
}

bool CPlaxDocument::SaveDocument(const QString& strFilename)
{
    if (!SaveFile(strFilename, false))
        return false;
    // Taken over only after success, so a failed save leaves the document tied to its former file.
    m_strFilename = strFilename;
    return true;
}

// The document's file name is left alone, so it does not become the template's.
bool CPlaxDocument::SaveAsTemplate(const QString& strFilename) { return SaveFile(strFilename, true); }

QString CPlaxDocument::GetDispFilename() const
{
    if (!m_strFilename.isEmpty())
        return GetFileTitleNoExt(m_strFilename);
    if (m_sheet.strSheetAvail.isEmpty())
        return QStringLiteral("新規作成");
    return QStringLiteral("新規作成(") + m_sheet.strSheetAvail + QLatin1Char(')');
}

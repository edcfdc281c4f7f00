/*
 * Recognises and writes the header that starts documents and templates, and reads a template's
 * names without loading it. ReadFileHeader alone judges the bytes; GetDocFileType and
 * ReadTemplateInfo hand it the start of a file and map its answer to their own result codes. Both
 * ask EntryAt first, so that only a regular file is opened. ReadTemplateInfo then reads on from
 * where the header ended, which is why its two strings have to be read in file order.
 */
#include "docmodel/FileHeader.h"
#include "docmodel/ByteStream.h"
#include <QFile>
#include <QFileInfo>

QString DocMagic() { return QStringLiteral("KVPD"); }
QString TmplMagic() { return QStringLiteral("KVPT"); }
QString DocFormatId() { return QStringLiteral("1431E549A83B4C56B4FA4FD624352D27"); }
QString TmplFormatId() { return QStringLiteral("F1EDD4EC11414F188D12E32F3970C3F2"); }

namespace {

// What stands at a path. A folder counts as no file. An entry that is no regular file (a
// named pipe, a device) is never opened: opening a pipe waits for a writer that may never come.
enum class Entry { None, File, Unopenable };

Entry EntryAt(const QString& strFilename)
{
    const QFileInfo info(strFilename);
    if (!info.exists() || info.isDir())
        return Entry::None;
    return info.isFile() ? Entry::File : Entry::Unopenable;
}

// Reads the next counted string of the open file. A count below 0 or beyond the bytes that
// remain fails before anything is read, whatever the count claims.
bool ReadCountedFromFile(QFile& file, QString& strText)
{
    QByteArray buf = file.read(4);
    if (buf.size() != 4)
        return false;
    std::int32_t pos = 1;
    const std::int32_t n = ReadLong(buf, pos);
    // The position already stands behind the count, so the difference is what is left for the
    // text: a count of 10 with 9 bytes left fails.
    if (n < 0 || n > file.size() - file.pos())
        return false;
    buf += file.read(n);
    if (buf.size() != 4 + n)
        return false;
    // ReadCountedStr reads the count itself, so buf holds count and text together and reading
    // starts again at position 1.
    pos = 1;
    strText = ReadCountedStr(buf, pos);
    return true;
}

} // namespace

FileHeader ReadFileHeader(const QByteArray& byHeader)
{
    FileHeader header;
    // With 32 bytes assured, the reads below (4 + 16 + 4 bytes) cannot run past the end.
    if (byHeader.size() < kFileHeaderSize)
        return header;
    std::int32_t pos = 1;
    const QString magic = ReadStr(byHeader, pos, 4);
    FileHeaderKind kind;
    QString expectedId;
    if (magic == TmplMagic()) {
        kind = fhkTemplate;
        expectedId = TmplFormatId();
    } else if (magic == DocMagic()) {
        kind = fhkDocument;
        expectedId = DocFormatId();
    } else {
        return header;
    }
    if (ReadGUIDHex(byHeader, pos) != expectedId)
        return header;
    // Set only after both magic and identifier match; every earlier return hands back the default,
    // foreign with version 0.
    header.kind = kind;
    header.lVersion = ReadLong(byHeader, pos);
    return header;
}

void WriteFileHeader(QByteArray& byBuf, bool bTmpl)
{
    WriteAnsiStr(byBuf, bTmpl ? TmplMagic() : DocMagic(), false);
    AppendHexBE(byBuf, bTmpl ? TmplFormatId() : DocFormatId());
    WriteLong(byBuf, kCurrentFileVersion);
    // The two reserved Longs bring the 4 + 16 + 4 bytes before them to kFileHeaderSize.
    WriteLong(byBuf, 0);
    WriteLong(byBuf, 0);
}

QString NewerVersionMessage(bool bTmpl)
{
    return bTmpl ? QStringLiteral("対応していないバージョンのテンプレートファイルです。")
                 : QStringLiteral("対応していないバージョンのデータファイルです。");
}

std::int32_t GetDocFileType(const QString& strFilename)
{
    switch (EntryAt(strFilename)) {
    case Entry::None: return dftMissing;
    case Entry::Unopenable: return dftForeign;
    case Entry::File: break;
    }
    QFile file(strFilename);
    if (!file.open(QIODevice::ReadOnly))
        return dftForeign;
    // A failed read gives an empty or short array, which ReadFileHeader reports as foreign.
    const FileHeader header = ReadFileHeader(file.read(kFileHeaderSize));
    switch (header.kind) {
    case fhkDocument: return header.IsNewer() ? dftNewerDocument : dftDocument;
    case fhkTemplate: return header.IsNewer() ? dftNewerTemplate : dftTemplate;
    default: return dftForeign;
    }
}

std::int32_t ReadTemplateInfo(const QString& strFilename, QString& strSheetName, QString& strSheetNo)
{
    strSheetName.clear();
    strSheetNo.clear();
    if (EntryAt(strFilename) != Entry::File)
        return 0;
    QFile file(strFilename);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    QByteArray head(kFileHeaderSize, '\0');
    // This form of read returns -1 on an error, which keeps a read error (result 0) apart from a
    // file that is merely short (result 1).
    const qint64 got = file.read(head.data(), kFileHeaderSize);
    if (got < 0)
        return 0;
    // Cuts off the zero filling, so that a short file fails the size test in ReadFileHeader.
    head.truncate(got);
    const FileHeader header = ReadFileHeader(head);
    if (header.kind != fhkTemplate)
        return 1;
    if (header.IsNewer())
        return 4;
    // When only the second string fails, the result is 0 although strSheetName is already filled.
    if (!ReadCountedFromFile(file, strSheetName) || !ReadCountedFromFile(file, strSheetNo))
        return 0;
    return 3;
}

#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>

// Documents (".kvd") and templates (".kvt") share one byte format: a 32-byte header (magic,
// 16-byte format identifier, version Long, two reserved Longs) and a body. Files are written
// with version &H20000; readers take any version up to it, compared as a signed number.

constexpr std::int32_t kFileHeaderSize = 32;
constexpr std::int32_t kCurrentFileVersion = 0x20000;
constexpr std::int32_t kFirstFileVersion = 0x10000;

QString DocMagic();          // "KVPD"
QString TmplMagic();         // "KVPT"
QString DocFormatId();       // as ReadGUIDHex gives it
QString TmplFormatId();

enum FileHeaderKind { fhkForeign, fhkDocument, fhkTemplate };

struct FileHeader {
    FileHeaderKind kind = fhkForeign;
    std::int32_t lVersion = 0;
    bool IsNewer() const { return lVersion > kCurrentFileVersion; }
};

// The header at the start of byHeader: a document or a template when the magic and the
// identifier that belongs to it match exactly; foreign otherwise, also when byHeader holds
// fewer than 32 bytes.
FileHeader ReadFileHeader(const QByteArray& byHeader);
// Appends the header of a document or of a template (bTmpl), version &H20000.
void WriteFileHeader(QByteArray& byBuf, bool bTmpl);
// What the user is told of a document or a template (bTmpl) whose header is of a newer version.
QString NewerVersionMessage(bool bTmpl);

// Result of GetDocFileType.
enum DocFileType : std::int32_t {
    dftMissing = 0,
    dftForeign = 1,
    dftDocument = 2,
    dftTemplate = 3,
    dftNewerTemplate = 4,
    dftNewerDocument = 5,
};

// What the file at strFilename is, judged from its first 32 bytes; never raises an error.
// A folder counts as no file; a file that cannot be opened or read, and an entry that is no
// regular file (a named pipe, a device), count as foreign.
std::int32_t GetDocFileType(const QString& strFilename);

// For listing a template without loading it: 0 no such file or a read error, 1 not a
// template of this system, 4 a template of a newer version, 3 a usable template, with its
// sheet name and the paper's model number (the first two counted strings of the body) in
// strSheetName and strSheetNo. Both are emptied first; the sheet name is filled before the
// model number is read. An entry that is no regular file gives 0. Never raises an error.
std::int32_t ReadTemplateInfo(const QString& strFilename, QString& strSheetName, QString& strSheetNo);

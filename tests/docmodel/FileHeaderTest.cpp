/*
 * Checks how document and template files are recognised from their 32-byte header, and how a
 * template's sheet name and number are read from the strings behind it. Small builders put
 * together header and body bytes, the fixture writes them to a temporary folder, and the functions
 * under test get the path. The rows cover sound files as well as cut, mismatched, newer and
 * damaged ones. Separate tests cover a file without read permission and a named pipe.
 */
#include "docmodel/ByteStream.h"
#include "docmodel/FileHeader.h"
#include "NamedPipe.h"
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Lays out 4 bytes of magic, 16 of id, the version and two zero longs, 32 bytes in all. Magic and
// id are separate arguments so that a test can pair them wrongly.
QByteArray Header(const QString& magic, const QString& id, std::int32_t version)
{
    QByteArray buf;
    WriteAnsiStr(buf, magic, false);
    AppendHexBE(buf, id);
    WriteLong(buf, version);
    WriteLong(buf, 0);
    WriteLong(buf, 0);
    return buf;
}

// Both strings carry their count in front. The long behind them means a sound file does not end
// with the second string, so a reader has to go by the counts.
QByteArray Body(const QString& sheetName, const QString& sheetNo)
{
    QByteArray buf;
    WriteRawStr(buf, sheetName, true);
    WriteRawStr(buf, sheetNo, true);
    WriteLong(buf, 42);
    return buf;
}

class FileHeaderFiles : public ::testing::Test {
protected:
    // The QFile closes on return, which puts the bytes on disk before the caller opens the path. A
    // name used twice in one test overwrites the earlier file.
    QString Make(const QString& name, const QByteArray& bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    // Deletes the folder and its files when the fixture is destroyed; each test gets a fixture,
    // and so a folder, of its own.
    QTemporaryDir m_dir;
};

} // namespace

TEST(FileHeader, WrittenHeaderIsThe32BytesOfTheFormat)
{
    QByteArray doc;
    WriteFileHeader(doc, false);
    // The groups are magic, id, version and two zero longs. Longs are stored low byte first, so
    // version 0x20000 appears as 00 00 02 00.
    EXPECT_EQ(doc, QByteArray::fromHex("4B565044" "1431E549A83B4C56B4FA4FD624352D27" "00000200" "00000000" "00000000"));
    QByteArray tmpl;
    WriteFileHeader(tmpl, true);
    EXPECT_EQ(tmpl.left(20), QByteArray::fromHex("4B565054" "F1EDD4EC11414F188D12E32F3970C3F2"));
    const FileHeader read = ReadFileHeader(tmpl);
    EXPECT_EQ(read.kind, fhkTemplate);
    EXPECT_EQ(read.lVersion, 0x20000);
    // One byte less than a full header makes the data foreign; it is not an error.
    EXPECT_EQ(ReadFileHeader(tmpl.left(31)).kind, fhkForeign);
}

TEST_F(FileHeaderFiles, FileTypeOfEveryKindOfFile)
{
    const QString doc = DocFormatId(), tmpl = TmplFormatId();
    const QByteArray validDoc = Header(QStringLiteral("KVPD"), doc, 0x20000);
    // Magic and id must belong to the same kind, and the magic is case-sensitive. The version is
    // compared as a signed number: 0x20001 is newer than 0x20000, but a version with the top bit
    // set is negative and therefore still counts as a current file.
    const struct { const char* name; QByteArray bytes; std::int32_t type; } rows[] = {
        {"31 bytes", validDoc.left(31), dftForeign},
        {"empty", QByteArray(), dftForeign},
        {"exactly a document header", validDoc, dftDocument},
        {"document with body", validDoc + Body(QStringLiteral("x"), QStringLiteral("1")), dftDocument},
        {"template", Header(QStringLiteral("KVPT"), tmpl, 0x20000), dftTemplate},
        {"wrong magic", Header(QStringLiteral("KVPX"), doc, 0x20000), dftForeign},
        {"lower-case magic", Header(QStringLiteral("kvpd"), doc, 0x20000), dftForeign},
        {"document id under the template magic", Header(QStringLiteral("KVPT"), doc, 0x20000), dftForeign},
        {"template id under the document magic", Header(QStringLiteral("KVPD"), tmpl, 0x20000), dftForeign},
        {"id in lower case digits is the same bytes", Header(QStringLiteral("KVPD"), doc.toLower(), 0x20000), dftDocument},
        {"document 0x20001", Header(QStringLiteral("KVPD"), doc, 0x20001), dftNewerDocument},
        {"template 0x20001", Header(QStringLiteral("KVPT"), tmpl, 0x20001), dftNewerTemplate},
        {"document 0x10000", Header(QStringLiteral("KVPD"), doc, 0x10000), dftDocument},
        {"template 0x10000", Header(QStringLiteral("KVPT"), tmpl, 0x10000), dftTemplate},
        {"document top bit", Header(QStringLiteral("KVPD"), doc, -2147483647 - 1), dftDocument},
        {"template top bit", Header(QStringLiteral("KVPT"), tmpl, -1), dftTemplate},
    };
    for (const auto& r : rows)
        EXPECT_EQ(GetDocFileType(Make(QString::fromLatin1(r.name), r.bytes)), r.type) << r.name;
    EXPECT_EQ(GetDocFileType(m_dir.filePath(QStringLiteral("missing.kvd"))), dftMissing);
    // A folder and an empty path count as missing, just like a file that does not exist.
    EXPECT_EQ(GetDocFileType(m_dir.path()), dftMissing);
    EXPECT_EQ(GetDocFileType(QString()), dftMissing);
}

TEST_F(FileHeaderFiles, TemplateInfoOfEveryKindOfFile)
{
    const QString doc = DocFormatId(), tmpl = TmplFormatId();
    const QByteArray validTmpl = Header(QStringLiteral("KVPT"), tmpl, 0x20000);
    // Announces 1000 characters with only two bytes behind the count.
    QByteArray runsPast = validTmpl;
    WriteLong(runsPast, 1000);
    runsPast += "ab";
    // The first string is sound and the second has the largest signed count, which would overflow
    // if a reader added it to its position in 32 bits.
    QByteArray secondRunsPast = validTmpl;
    WriteRawStr(secondRunsPast, QStringLiteral("名前"), true);
    WriteLong(secondRunsPast, 0x7FFFFFFF);
    QByteArray negative = validTmpl;
    WriteLong(negative, -2);
    // Result 3 means both strings were read, 4 a newer template, 1 a file that is no template, and
    // 0 a template whose strings cannot be read. A newer template yields no strings although its
    // body holds them, while a damaged second string leaves the first one filled in.
    const struct { const char* name; QByteArray bytes; std::int32_t result; const char* sheet; const char* no; } rows[] = {
        {"template", validTmpl + Body(QStringLiteral("はがき 4面"), QStringLiteral("4101")), 3, "はがき 4面", "4101"},
        {"empty strings", validTmpl + Body(QString(), QString()), 3, "", ""},
        {"template version 0x10000", Header(QStringLiteral("KVPT"), tmpl, 0x10000) + Body(QStringLiteral("a"), QStringLiteral("1")), 3, "a", "1"},
        {"template top bit", Header(QStringLiteral("KVPT"), tmpl, -5) + Body(QStringLiteral("a"), QStringLiteral("1")), 3, "a", "1"},
        {"document", Header(QStringLiteral("KVPD"), doc, 0x20000) + Body(QStringLiteral("a"), QStringLiteral("1")), 1, "", ""},
        {"31 bytes", validTmpl.left(31), 1, "", ""},
        {"lower-case magic", Header(QStringLiteral("kvpt"), tmpl, 0x20000), 1, "", ""},
        {"newer template", Header(QStringLiteral("KVPT"), tmpl, 0x20001) + Body(QStringLiteral("a"), QStringLiteral("1")), 4, "", ""},
        {"header only", validTmpl, 0, "", ""},
        {"first count runs past the end", runsPast, 0, "", ""},
        {"negative count", negative, 0, "", ""},
        {"second count runs past the end", secondRunsPast, 0, "名前", ""},
    };
    for (const auto& r : rows) {
        // Starting from "stale" shows that both outputs are cleared even when the read fails.
        QString sheet = QStringLiteral("stale"), no = QStringLiteral("stale");
        EXPECT_EQ(ReadTemplateInfo(Make(QString::fromLatin1(r.name), r.bytes), sheet, no), r.result) << r.name;
        EXPECT_EQ(sheet, QString::fromUtf8(r.sheet)) << r.name;
        EXPECT_EQ(no, QString::fromUtf8(r.no)) << r.name;
    }
    QString sheet = QStringLiteral("stale"), no = QStringLiteral("stale");
    // A missing file gives 0, not the 1 of a foreign file.
    EXPECT_EQ(ReadTemplateInfo(m_dir.filePath(QStringLiteral("missing.kvt")), sheet, no), 0);
    EXPECT_TRUE(sheet.isEmpty() && no.isEmpty());
}

TEST_F(FileHeaderFiles, UnreadableFileIsForeignButNoTemplateInfo)
{
    const QString path = Make(QStringLiteral("locked.kvt"), Header(QStringLiteral("KVPT"), TmplFormatId(), 0x20000));
    QFile::setPermissions(path, QFileDevice::Permissions());
    // Some users, such as root, can read a file without any permission bits; the test would then
    // prove nothing, so it is skipped.
    QFile probe(path);
    if (probe.open(QIODevice::ReadOnly))
        GTEST_SKIP() << "permissions do not bind this user";
    // The file exists, so it is foreign and not missing, yet the template reader reports 0, a
    // failed read.
    EXPECT_EQ(GetDocFileType(path), dftForeign);
    QString sheet, no;
    EXPECT_EQ(ReadTemplateInfo(path, sheet, no), 0);
}

// Opening a pipe for reading normally blocks until a writer appears, so both functions have to
// return without such a wait.
TEST_F(FileHeaderFiles, NamedPipeIsNotWaitedOn)
{
    const QString path = m_dir.filePath(QStringLiteral("pipe.kvt"));
    ASSERT_TRUE(MakeNamedPipe(path));
    // Neither expected result is -1, so a call that never stored its value cannot pass.
    std::int32_t lType = -1, lInfo = -1;
    EXPECT_TRUE(ReturnsPromptly(path, [&] { lType = GetDocFileType(path); }));
    EXPECT_TRUE(ReturnsPromptly(path, [&] {
        QString sheet, no;
        lInfo = ReadTemplateInfo(path, sheet, no);
    }));
    EXPECT_EQ(lType, dftForeign);
    EXPECT_EQ(lInfo, 0);
}

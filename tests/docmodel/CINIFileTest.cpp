/*
 * Checks what CINIFile reads from key=value files. The tests write raw bytes into a temporary
 * folder, hand the path to ReadINIFile and ask Value for the keys, where an empty string stands
 * for a missing key as well as for an empty value. One CINIFile per test lets a second read or
 * ReloadIfModified work on what the first one left. The reload test depends on order: writing
 * comes before setting the time, since a write stamps the file anew.
 */
#include "NamedPipe.h"
#include "docmodel/CINIFile.h"
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// ASSERT macros leave only this helper, so it must return void, and the calling test carries on
// after a failure here.
void Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}
// ReadWrite without Truncate keeps the text while the time changes.
void Touch(const QString& path, qint64 secondsFromNow)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(secondsFromNow), QFileDevice::FileModificationTime));
}
}

class CINIFileTest : public ::testing::Test {
protected:
    QString Path(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }
    QTemporaryDir m_dir;
    CINIFile m_ini;
};

TEST_F(CINIFileTest, LaterKeyWinsAndSpacesNextToTheSignStay)
{
    // The first = splits a line, so B keeps its trailing space in the key and x=y in the value; a
    // lone \r ends a line too.
    Write(Path("a.dat"), "A=1\r\na=2\r\nB = x=y\r\n  TEMPLATE_VER=2.05  \rkey=\r\n");
    ASSERT_TRUE(m_ini.ReadINIFile(Path("a.dat")));
    EXPECT_EQ(m_ini.Value(QStringLiteral("A")), QStringLiteral("2"));
    EXPECT_EQ(m_ini.Value(QStringLiteral("a")), QStringLiteral("2"));
    EXPECT_EQ(m_ini.Value(QStringLiteral("B")), QString());
    EXPECT_EQ(m_ini.Value(QStringLiteral("B ")), QStringLiteral(" x=y"));
    EXPECT_EQ(m_ini.Value(QStringLiteral("template_ver")), QStringLiteral("2.05"));
    EXPECT_EQ(m_ini.Value(QStringLiteral("key")), QString());
    EXPECT_EQ(m_ini.Value(QStringLiteral("missing")), QString());
}

TEST_F(CINIFileTest, SkippedLinesAndLoneLineFeeds)
{
    Write(Path("b.dat"), "   \r\n[section]\r\n=value\r\nnoequals\r\n\tT=tab\r\nK=1\nL=2\nM=3\r\n版=１\r\n");
    ASSERT_TRUE(m_ini.ReadINIFile(Path("b.dat")));
    EXPECT_EQ(m_ini.Value(QStringLiteral("[section]")), QString());
    EXPECT_EQ(m_ini.Value(QString()), QString());
    EXPECT_EQ(m_ini.Value(QStringLiteral("\tT")), QStringLiteral("tab"));
    // A lone \n ends no line, so everything up to \r\n belongs to K.
    EXPECT_EQ(m_ini.Value(QStringLiteral("K")), QStringLiteral("1\nL=2\nM=3"));
    EXPECT_EQ(m_ini.Value(QStringLiteral("L")), QString());
}

TEST_F(CINIFileTest, AnsiTextIsDecoded)
{
    // Two bytes make one character: 93FA is 日 and 967B is 本.
    Write(Path("c.dat"), QByteArray("NAME=") + QByteArray::fromHex("93FA967B") + "\r\n");
    ASSERT_TRUE(m_ini.ReadINIFile(Path("c.dat")));
    EXPECT_EQ(m_ini.Value(QStringLiteral("name")), QStringLiteral("日本"));
}

TEST_F(CINIFileTest, SecondReadAddsAndReplacesButRemovesNothing)
{
    Write(Path("1.dat"), "A=1\r\nB=1\r\n");
    Write(Path("2.dat"), "B=2\r\nC=2\r\n");
    ASSERT_TRUE(m_ini.ReadINIFile(Path("1.dat")));
    ASSERT_TRUE(m_ini.ReadINIFile(Path("2.dat")));
    EXPECT_EQ(m_ini.Value(QStringLiteral("A")), QStringLiteral("1"));
    EXPECT_EQ(m_ini.Value(QStringLiteral("B")), QStringLiteral("2"));
    EXPECT_EQ(m_ini.Value(QStringLiteral("C")), QStringLiteral("2"));
    EXPECT_FALSE(m_ini.ReadINIFile(Path("missing.dat")));
    EXPECT_FALSE(m_ini.ReadINIFile(m_dir.path()));
    // Neither failed read has cleared the earlier values.
    EXPECT_EQ(m_ini.Value(QStringLiteral("A")), QStringLiteral("1"));
}

TEST_F(CINIFileTest, ReloadsOnlyWhenTheFileChanged)
{
    EXPECT_FALSE(m_ini.ReloadIfModified());
    Write(Path("d.dat"), "V=1\r\n");
    // Set times keep two quick writes from sharing one stamp, which would hide the change.
    Touch(Path("d.dat"), -100);
    ASSERT_TRUE(m_ini.ReadINIFile(Path("d.dat")));
    EXPECT_FALSE(m_ini.ReloadIfModified());
    Write(Path("d.dat"), "V=2\r\n");
    Touch(Path("d.dat"), -50);
    EXPECT_TRUE(m_ini.ReloadIfModified());
    EXPECT_EQ(m_ini.Value(QStringLiteral("V")), QStringLiteral("2"));
    EXPECT_FALSE(m_ini.ReloadIfModified());
    Write(Path("d.dat"), "V=3\r\n");
    Touch(Path("d.dat"), -200); // an older time counts as a change too
    EXPECT_TRUE(m_ini.ReloadIfModified());
    EXPECT_EQ(m_ini.Value(QStringLiteral("V")), QStringLiteral("3"));
    ASSERT_TRUE(QFile::remove(Path("d.dat")));
    EXPECT_FALSE(m_ini.ReloadIfModified());
    EXPECT_EQ(m_ini.Value(QStringLiteral("V")), QStringLiteral("3"));
}

TEST_F(CINIFileTest, NamedPipeIsNotWaitedOn)
{
    ASSERT_TRUE(MakeNamedPipe(Path("TEMPLATE.DAT")));
    bool bRead = true;
    // Opening a pipe for reading can block until a writer comes. bRead starts true, so only a
    // finished call that returned false passes.
    EXPECT_TRUE(ReturnsPromptly(Path("TEMPLATE.DAT"), [&] { bRead = m_ini.ReadINIFile(Path("TEMPLATE.DAT")); }));
    EXPECT_FALSE(bRead);
}

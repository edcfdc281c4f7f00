#include "platform/FileReplace.h"
#include "platform/SysErrorText.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <gtest/gtest.h>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
QByteArray Contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}
}

TEST(FileReplace, CreatesAndReplacesLeavingNothingBeside)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ラベル.kvd"));
    EXPECT_EQ(WriteFileReplacing(path, "first"), 0);
    EXPECT_EQ(Contents(path), QByteArray("first"));
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
    EXPECT_EQ(WriteFileReplacing(path, "second, longer"), 0);
    EXPECT_EQ(Contents(path), QByteArray("second, longer"));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(WriteFileReplacing(path, QByteArray()), 0);
    EXPECT_EQ(Contents(path), QByteArray());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList {QStringLiteral("ラベル.kvd")});
}

TEST(FileReplace, ThroughALinkTheFileItNamesIsReplaced)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("store")));
    const QString real = dir.filePath(QStringLiteral("store/label.kvd"));
    const QString link = dir.filePath(QStringLiteral("label.kvd"));
    ASSERT_EQ(WriteFileReplacing(real, "old"), 0);
    ASSERT_TRUE(QFile::link(real, link));
    EXPECT_EQ(WriteFileReplacing(link, "new"), 0);
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), real);
    EXPECT_EQ(Contents(real), QByteArray("new"));
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("store"))).entryList(QDir::Files | QDir::Hidden),
              QStringList {QStringLiteral("label.kvd")});
}

// A write that fails half-way (here: the file-size limit) leaves the old file as it was and
// nothing beside it.
TEST(FileReplace, FailedWriteLeavesTheOldFileWhole)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.kvd"));
    ASSERT_EQ(WriteFileReplacing(path, "keep"), 0);
    struct rlimit old {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    const auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    small.rlim_cur = 16;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const int err = WriteFileReplacing(path, QByteArray(4096, 'x'));
    ::setrlimit(RLIMIT_FSIZE, &old);
    ::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(err, EFBIG);
    EXPECT_EQ(Contents(path), QByteArray("keep"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList {QStringLiteral("a.kvd")});
}

TEST(FileReplace, UnwritableFolderLeavesTheOldFileWhole)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind root";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.kvd"));
    ASSERT_EQ(WriteFileReplacing(path, "keep"), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0555), 0);
    EXPECT_EQ(WriteFileReplacing(path, "lost"), EACCES);
    EXPECT_EQ(Contents(path), QByteArray("keep"));
    ::chmod(QFile::encodeName(dir.path()).constData(), 0755);
}

TEST(FileReplace, ReadOnlyFileAndBadPathsAreRefused)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ro.kvd"));
    ASSERT_EQ(WriteFileReplacing(path, "keep"), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0444), 0);
    // Even where permissions do not bind, a read-only file is never replaced behind its back.
    EXPECT_EQ(WriteFileReplacing(path, "lost"), EACCES);
    EXPECT_EQ(WriteFileReplacing(dir.filePath(QStringLiteral("no/such/folder/x.kvd")), "x"), ENOENT);
    EXPECT_EQ(WriteFileReplacing(dir.path(), "x"), EISDIR);
    EXPECT_EQ(Contents(path), QByteArray("keep"));
}

TEST(SysErrorText, JapaneseTextsAndANamedFallback)
{
    EXPECT_EQ(SysErrorText(ENOENT), QStringLiteral("指定されたファイルまたはフォルダーが見つかりません。"));
    EXPECT_EQ(SysErrorText(EACCES), QStringLiteral("アクセスが拒否されました。"));
    EXPECT_EQ(SysErrorText(ENOSPC), QStringLiteral("ディスクに十分な空き領域がありません。"));
    EXPECT_EQ(SysErrorText(987654), QStringLiteral("システム エラー (番号 987654) が発生しました。"));
    for (int err = -1; err < 200; ++err)
        EXPECT_FALSE(SysErrorText(err).isEmpty()) << err;
}

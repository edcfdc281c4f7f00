#include "platform/FileReplace.h"
#include "platform/SysErrorText.h"
#include "support/AsAnotherUser.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <gtest/gtest.h>
#include <csignal>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
QByteArray Contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}
} // namespace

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

// A name of 248 to 255 bytes is as valid as any; the file made beside it on the way must fit
// too.
TEST(FileReplace, NamesUpToTheLongestTheSystemAllows)
{
    QTemporaryDir dir;
    const QString japanese = QString(84, QChar(0x30E9)); // 252 bytes
    for (const QString& name : {QString(244, 'a') + ".kvd", QString(246, 'b') + ".kvd", QString(255, 'c'),
                                japanese + ".p"}) {
        const QString path = dir.filePath(name);
        EXPECT_EQ(WriteFileReplacing(path, "first"), 0) << name.size();
        EXPECT_EQ(WriteFileReplacing(path, "second"), 0) << name.size();
        EXPECT_EQ(Contents(path), QByteArray("second")) << name.size();
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{name});
        ASSERT_TRUE(QFile::remove(path));
    }
}

// The administrator saving a user's file leaves it the user's, with its permission bits, the
// set-group-id bit among them.
TEST(FileReplace, TheFileKeepsItsOwnerAndPermissions)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only the administrator may give a file to another user";
    const struct passwd* nobody = ::getpwnam("nobody");
    ASSERT_NE(nobody, nullptr);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("shared.kvd"));
    const QByteArray name = QFile::encodeName(path);
    ASSERT_EQ(WriteFileReplacing(path, "old"), 0);
    ASSERT_EQ(::chown(name.constData(), nobody->pw_uid, nobody->pw_gid), 0);
    ASSERT_EQ(::chmod(name.constData(), 02604), 0);
    EXPECT_EQ(WriteFileReplacing(path, "new"), 0);
    struct stat st {};
    ASSERT_EQ(::stat(name.constData(), &st), 0);
    EXPECT_EQ(st.st_uid, nobody->pw_uid);
    EXPECT_EQ(st.st_gid, nobody->pw_gid);
    EXPECT_EQ(st.st_mode & 07777, 02604u);
    EXPECT_EQ(Contents(path), QByteArray("new"));
}

// A folder the user may not add to: a file they may write there is written in place and
// keeps its permissions and identity; a new file cannot be made, and a write that fails half
// way leaves the file as it was. Permissions do not bind the administrator, so under root the
// writing is done by a child process that has become "nobody".
TEST(FileReplace, AWritableFileInAFolderThatTakesNoNewFiles)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ラベル.kvd"));
    const QString fresh = dir.filePath(QStringLiteral("new.kvd"));
    const QByteArray name = QFile::encodeName(path);
    const QByteArray folder = QFile::encodeName(dir.path());
    ASSERT_EQ(WriteFileReplacing(path, "old content"), 0);
    ASSERT_EQ(::chmod(name.constData(), 0646), 0);
    ASSERT_EQ(::chmod(folder.constData(), 0555), 0);
    struct stat before {};
    ASSERT_EQ(::stat(name.constData(), &before), 0);

    const struct {
        QByteArray data;
        rlim_t sizeLimit;
        int err;
        QByteArray after;
    } rows[] = {
        {"new", RLIM_INFINITY, 0, "new"},
        {QByteArray(300, 'x'), RLIM_INFINITY, 0, QByteArray(300, 'x')},
        {QByteArray(4096, 'y'), 1024, EFBIG, QByteArray(300, 'x')},
        {"short again", RLIM_INFINITY, 0, "short again"},
    };
    for (const auto& row : rows) {
        const int err = AsAnotherUser([&] {
            if (row.sizeLimit != RLIM_INFINITY) {
                ::signal(SIGXFSZ, SIG_IGN);
                const struct rlimit limit{row.sizeLimit, row.sizeLimit};
                ::setrlimit(RLIMIT_FSIZE, &limit);
            }
            return WriteFileReplacing(path, row.data);
        });
        EXPECT_EQ(err, row.err) << row.data.size();
        EXPECT_EQ(Contents(path), row.after) << row.data.size();
    }
    EXPECT_EQ(AsAnotherUser([&] { return WriteFileReplacing(fresh, "x"); }), EACCES);

    struct stat after {};
    ASSERT_EQ(::stat(name.constData(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_mode & 07777, 0646u);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("ラベル.kvd")});
    ::chmod(folder.constData(), 0755);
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

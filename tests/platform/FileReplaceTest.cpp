#include "platform/FileReplace.h"
#include "platform/SysErrorText.h"
#include "support/AsAnotherUser.h"
#include "support/FailingDisk.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <gtest/gtest.h>
#include <csignal>
#include <pthread.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
QByteArray Contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Bytes that differ from one position to the next and from one seed to another, so that a
// file holding a mix of two of them shows it.
QByteArray Pattern(qsizetype size, int seed)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 7 + seed) % 251);
    return bytes;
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

// A write that fails half way leaves the old file as it was and nothing beside it, whether
// the file is replaced or, in a folder that takes no new files, written in place. Under a
// file-size limit the user sees the write fail with EFBIG and the program go on: SIGXFSZ is
// at its default, which ends the process, and the writer leaves the signal's disposition and
// the thread's mask as they were. A disk that fails half way stands for every other failure.
TEST(FileReplace, AFailedWriteLeavesTheOldFileWhole)
{
    constexpr qsizetype kB = 1024;
    const struct {
        const char* name;
        mode_t folderMode;
        qsizetype oldSize;
        qsizetype newSize;
        rlim_t sizeLimit;
        long bytesBeforeFailure;
        int err;
    } rows[] = {
        {"replaced, beyond the limit", 0777, 4, 4096, 16, -1, EFBIG},
        {"replaced, the old one beyond the limit too", 0777, 90 * kB, 90 * kB, 40 * kB, -1, EFBIG},
        {"in place, as long", 0555, 90 * kB, 90 * kB, 40 * kB, -1, EFBIG},
        {"in place, shorter", 0555, 90 * kB, 60 * kB, 40 * kB, -1, EFBIG},
        {"in place, longer", 0555, 2 * kB, 90 * kB, 40 * kB, -1, EFBIG},
        {"replaced, the disk fails", 0777, 9000, 12000, RLIM_INFINITY, 4096, EIO},
        {"in place, the disk fails, longer", 0555, 9000, 12000, RLIM_INFINITY, 4096, EIO},
        {"in place, the disk fails, shorter", 0555, 9000, 5000, RLIM_INFINITY, 4096, EIO},
        {"in place, the disk fails at once", 0555, 9000, 9000, RLIM_INFINITY, 0, EIO},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("ラベル.kvd"));
        const QByteArray old = Pattern(row.oldSize, 1);
        ASSERT_EQ(WriteFileReplacing(path, old), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0666), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), row.folderMode), 0);

        const int err = AsAnotherUser([&] {
            ::signal(SIGXFSZ, SIG_DFL);
            const struct rlimit limit {row.sizeLimit, row.sizeLimit};
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
                return 254;
            FailWritesAfter(row.bytesBeforeFailure);
            const int result = WriteFileReplacing(path, Pattern(row.newSize, 2));
            struct sigaction action {};
            sigset_t mask;
            ::sigaction(SIGXFSZ, nullptr, &action);
            ::pthread_sigmask(SIG_SETMASK, nullptr, &mask);
            return action.sa_handler == SIG_DFL && !::sigismember(&mask, SIGXFSZ) ? result : 253;
        });
        ::chmod(QFile::encodeName(dir.path()).constData(), 0700);
        EXPECT_EQ(err, row.err);
        const QByteArray after = Contents(path);
        EXPECT_EQ(after.size(), old.size());
        EXPECT_TRUE(after == old);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList {QStringLiteral("ラベル.kvd")});
    }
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
// keeps its permissions and identity; a new file cannot be made, a write that fails half way
// leaves the file as it was, and a file the user may write but not read is not written. Permissions do not bind the administrator, so under root the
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
                const struct rlimit limit{row.sizeLimit, row.sizeLimit};
                ::setrlimit(RLIMIT_FSIZE, &limit);
            }
            return WriteFileReplacing(path, row.data);
        });
        EXPECT_EQ(err, row.err) << row.data.size();
        EXPECT_EQ(Contents(path), row.after) << row.data.size();
    }
    EXPECT_EQ(AsAnotherUser([&] { return WriteFileReplacing(fresh, "x"); }), EACCES);
    // Its old content could not be put back after a failure, so it is not written.
    ASSERT_EQ(::chmod(name.constData(), 0222), 0);
    EXPECT_EQ(AsAnotherUser([&] { return FileWriteError(path); }), EACCES);
    EXPECT_EQ(AsAnotherUser([&] { return WriteFileReplacing(path, "x"); }), EACCES);
    ASSERT_EQ(::chmod(name.constData(), 0646), 0);
    EXPECT_EQ(Contents(path), QByteArray("short again"));
    EXPECT_EQ(AsAnotherUser([&] { return FileWriteError(path); }), 0);

    struct stat after {};
    ASSERT_EQ(::stat(name.constData(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_mode & 07777, 0646u);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("ラベル.kvd")});
    ::chmod(folder.constData(), 0755);
}

// A shared folder with the sticky bit (mode 1777) lets only a file's owner rename over it; a
// file there that another user may write (mode 0666) is then written in place, and keeps its
// owner and permissions. Under root the writing is done by "nobody", for whom the
// administrator's file belongs to another user.
TEST(FileReplace, AWritableFileOfAnotherUserInASharedStickyFolder)
{
    QTemporaryDir dir;
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0711), 0);
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("shared")));
    const QString shared = dir.filePath(QStringLiteral("shared"));
    ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 01777), 0);
    const QString path = shared + QStringLiteral("/ラベル.kvd");
    const QByteArray name = QFile::encodeName(path);
    ASSERT_EQ(WriteFileReplacing(path, "old content"), 0);
    ASSERT_EQ(::chmod(name.constData(), 0666), 0);
    struct stat before {};
    ASSERT_EQ(::stat(name.constData(), &before), 0);

    EXPECT_EQ(AsAnotherUser([&] { return WriteFileReplacing(path, "new, longer content"); }), 0);
    EXPECT_EQ(Contents(path), QByteArray("new, longer content"));
    struct stat after {};
    ASSERT_EQ(::stat(name.constData(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_mode & 07777, 0666u);
    EXPECT_EQ(QDir(shared).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("ラベル.kvd")});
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

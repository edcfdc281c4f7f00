#include "platform/FileReplace.h"
#include "platform/DescriptorIo.h"
#include "platform/FileSizeSignal.h"
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The file a path names, a symbolic link followed, as it stands before it is written.
struct Target {
    QByteArray path;
    QByteArray folder;
    bool exists = false;
    struct stat st {};
};

// Finds the file strPath names; returns the errno value for one that may not be written.
int Examine(const QString& strPath, Target& target)
{
    // Through a symbolic link the file it names gets the new content; the link stays.
    const QFileInfo named(strPath);
    const QFileInfo info(named.isSymLink() && named.exists() ? named.canonicalFilePath() : strPath);
    target.path = QFile::encodeName(info.absoluteFilePath());
    target.folder = QFile::encodeName(info.absolutePath());
    target.exists = ::stat(target.path.constData(), &target.st) == 0;
    if (!target.exists)
        return 0;
    if (!S_ISREG(target.st.st_mode))
        return EISDIR;
    // A file that no one may write is read-only to everyone, the administrator included.
    if ((target.st.st_mode & 0222) == 0)
        return EACCES;
    return ::access(target.path.constData(), W_OK) == 0 ? 0 : errno;
}

// Whether this process may make a file of lSize bytes; a write beyond the limit fails half
// way, after the bytes before it have been written.
bool WithinFileSizeLimit(qsizetype lSize)
{
    struct rlimit limit {};
    return ::getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY ||
           static_cast<rlim_t>(lSize) <= limit.rlim_cur;
}

// Syncs and closes fd; returns err, or the first failure of these steps when err is 0.
int Finish(int fd, int err)
{
    if (err == 0 && ::fsync(fd) != 0)
        err = errno;
    if (::close(fd) != 0 && err == 0)
        err = errno;
    return err;
}

// The owner, group and permission bits a new file takes over from the one it replaces; the
// usual permissions under the process's umask for a file that is new. Only the administrator
// may give a file away, so an owner that cannot be kept leaves the writer's, and the group is
// then kept where the writer belongs to it. The owner goes first, as a change of owner clears
// the set-id bits.
int TakeOver(int fd, const Target& target)
{
    if (target.exists) {
        if (::fchown(fd, target.st.st_uid, target.st.st_gid) != 0)
            (void)::fchown(fd, static_cast<uid_t>(-1), target.st.st_gid);
        return ::fchmod(fd, target.st.st_mode & 07777) == 0 ? 0 : errno;
    }
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return ::fchmod(fd, 0666 & ~mask) == 0 ? 0 : errno;
}

// Puts the old content and length back. Where a limit stopped the new content half way, it
// stops the old one at the same place, past which nothing had changed.
void WriteBack(int fd, const QByteArray& old)
{
    if (::lseek(fd, 0, SEEK_SET) == 0)
        (void)WriteAll(fd, old);
    (void)::ftruncate(fd, old.size());
    (void)::fsync(fd);
}

// The file itself is overwritten: it keeps its owner, permissions and links. A file the user
// may not read is not written, since its content could not be put back. A content beyond the
// file-size limit is refused, and room for a longer one is taken first, so the commonest
// failures come before a byte changes; after any other failure the old content is written
// back, so the file never keeps a mix of old and new.
int WriteInPlace(const Target& target, const QByteArray& byData)
{
    if (!WithinFileSizeLimit(byData.size()))
        return EFBIG;
    const int fd = ::open(target.path.constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return errno;
    QByteArray old;
    int err = ReadAll(fd, old);
    if (err == 0 && byData.size() > old.size()) {
        err = ::posix_fallocate(fd, old.size(), byData.size() - old.size());
        if (err != 0)
            (void)::ftruncate(fd, old.size());
    }
    if (err != 0) {
        ::close(fd);
        return err;
    }
    err = WriteAll(fd, byData);
    if (err == 0 && ::ftruncate(fd, byData.size()) != 0)
        err = errno;
    if (err == 0 && ::fsync(fd) != 0)
        err = errno;
    if (err != 0)
        WriteBack(fd, old);
    if (::close(fd) != 0 && err == 0)
        err = errno;
    return err;
}

// A file whose folder will not let it be replaced (no file may be made beside it, or none may
// take its place) is written in place, where the user may write it; otherwise the answer is
// the folder's refusal, err.
int InPlaceWhereRefused(const Target& target, const QByteArray& byData, int err)
{
    return target.exists && (err == EACCES || err == EPERM) ? WriteInPlace(target, byData) : err;
}

} // namespace

int WriteFileReplacing(const QString& strPath, const QByteArray& byData)
{
    const FileSizeSignalHeld held;
    Target target;
    if (const int err = Examine(strPath, target))
        return err;

    // A short name of its own, so that it fits wherever the target's name fits.
    QByteArray temp = target.folder + "/.tovane2-XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
        return InPlaceWhereRefused(target, byData, errno);
    int err = WriteAll(fd, byData);
    if (err == 0)
        err = TakeOver(fd, target);
    err = Finish(fd, err);
    if (err == 0 && ::rename(temp.constData(), target.path.constData()) != 0) {
        // A folder with the sticky bit lets only the file's owner replace it.
        err = errno;
        ::unlink(temp.constData());
        return InPlaceWhereRefused(target, byData, err);
    }
    if (err != 0)
        ::unlink(temp.constData());
    return err;
}

int FileWriteError(const QString& strPath)
{
    Target target;
    if (const int err = Examine(strPath, target))
        return err;
    if (::access(target.folder.constData(), W_OK | X_OK) == 0)
        return 0;
    const int err = errno;
    // Without a new file beside it, the file is written in place, which needs its old content.
    if (target.exists)
        return ::access(target.path.constData(), R_OK) == 0 ? 0 : errno;
    return err;
}

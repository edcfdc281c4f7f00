#include "platform/FileReplace.h"
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <stdlib.h>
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

// Writes everything from the descriptor's position on, retrying short writes; returns 0 or errno.
int WriteAll(int fd, const QByteArray& bytes)
{
    const char* p = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, static_cast<size_t>(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        p += n;
        left -= n;
    }
    return 0;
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

// The file itself is overwritten: it keeps its owner, permissions and links. Room for a
// longer content is taken first, so a full disk refuses it before a byte changes.
int WriteInPlace(const Target& target, const QByteArray& byData)
{
    const int fd = ::open(target.path.constData(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    if (byData.size() > target.st.st_size) {
        const int err = ::posix_fallocate(fd, target.st.st_size, byData.size() - target.st.st_size);
        if (err != 0) {
            (void)::ftruncate(fd, target.st.st_size);
            ::close(fd);
            return err;
        }
    }
    int err = WriteAll(fd, byData);
    if (err == 0 && ::ftruncate(fd, byData.size()) != 0)
        err = errno;
    return Finish(fd, err);
}

} // namespace

int WriteFileReplacing(const QString& strPath, const QByteArray& byData)
{
    Target target;
    if (const int err = Examine(strPath, target))
        return err;

    // A short name of its own, so that it fits wherever the target's name fits.
    QByteArray temp = target.folder + "/.tovane2-XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        const int err = errno;
        return target.exists && (err == EACCES || err == EPERM) ? WriteInPlace(target, byData) : err;
    }
    int err = WriteAll(fd, byData);
    if (err == 0)
        err = TakeOver(fd, target);
    err = Finish(fd, err);
    if (err == 0 && ::rename(temp.constData(), target.path.constData()) != 0)
        err = errno;
    if (err != 0)
        ::unlink(temp.constData());
    return err;
}

int FileWriteError(const QString& strPath)
{
    Target target;
    if (const int err = Examine(strPath, target))
        return err;
    if (target.exists)
        return 0;
    return ::access(target.folder.constData(), W_OK | X_OK) == 0 ? 0 : errno;
}

#include "platform/FileReplace.h"
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Writes everything, retrying short writes; returns 0 or errno.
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

// The permissions a file created here gets: those of the file it replaces, else the usual
// ones under the process's umask.
mode_t ModeFor(const struct stat* existing)
{
    if (existing)
        return existing->st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

} // namespace

int WriteFileReplacing(const QString& strPath, const QByteArray& byData)
{
    // Through a symbolic link the file it names gets the new content; the link stays.
    const QFileInfo named(strPath);
    const QString strTarget = named.isSymLink() && named.exists() ? named.canonicalFilePath() : strPath;
    const QByteArray target = QFile::encodeName(strTarget);
    struct stat st {};
    const bool exists = ::stat(target.constData(), &st) == 0;
    if (exists && !S_ISREG(st.st_mode))
        return EISDIR;
    // A file that no one may write is read-only to everyone, the administrator included.
    if (exists && (st.st_mode & 0222) == 0)
        return EACCES;
    if (exists && ::access(target.constData(), W_OK) != 0)
        return errno;

    const QFileInfo info(strTarget);
    QByteArray temp = QFile::encodeName(info.absolutePath() + QStringLiteral("/.") + info.fileName()) + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
        return errno;

    int err = WriteAll(fd, byData);
    if (err == 0 && ::fchmod(fd, ModeFor(exists ? &st : nullptr)) != 0)
        err = errno;
    if (err == 0 && ::fsync(fd) != 0)
        err = errno;
    if (::close(fd) != 0 && err == 0)
        err = errno;
    if (err == 0 && ::rename(temp.constData(), target.constData()) != 0)
        err = errno;
    if (err != 0)
        ::unlink(temp.constData());
    return err;
}

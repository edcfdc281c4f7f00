/*
 * Collects the bytes written to the device in m_held and passes them to an unnamed temporary file
 * in larger chunks. Create comes first, then the writes, then Finish, which reads the file back.
 * They share m_lError: once it is set, writes are refused and Finish reports failure.
 */
#include "platform/JobFile.h"
#include "platform/DescriptorIo.h"
#include "platform/FileSizeSignal.h"
#include <QDir>
#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

namespace {
// The PDF engine writes in pieces of a few bytes; they reach the file in chunks of this size.
constexpr qsizetype kChunk = 64 * 1024;
} // namespace

JobFile::~JobFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool JobFile::Create()
{
    QByteArray name = QFile::encodeName(QDir::tempPath()) + "/Tovane2.XXXXXX";
    m_fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (m_fd < 0) {
        m_lError = errno;
        return false;
    }
    ::unlink(name.constData());
    m_held.reserve(kChunk);
    // Unbuffered, because m_held already does the gathering.
    return open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

bool JobFile::Finish(QByteArray& byJob)
{
    if (m_lError == 0 && Flush())
        m_lError = ReadAll(m_fd, byJob);
    const int fd = m_fd;
    // Cleared before closing, so that the destructor does not close the descriptor a second time.
    m_fd = -1;
    close();
    if (fd >= 0 && ::close(fd) != 0 && m_lError == 0)
        m_lError = errno;
    return m_lError == 0;
}

qint64 JobFile::readData(char*, qint64)
{
    return -1;
}

qint64 JobFile::writeData(const char* data, qint64 len)
{
    if (m_lError != 0)
        return -1;
    m_held.append(data, len);
    if (m_held.size() >= kChunk && !Flush())
        return -1;
    return len;
}

bool JobFile::Flush()
{
    const FileSizeSignalHeld held;
    m_lError = WriteAll(m_fd, m_held);
    // Emptied even after a failure, so the bytes of a failed write are not tried again.
    m_held.truncate(0);
    return m_lError == 0;
}

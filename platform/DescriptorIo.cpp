/*
 * Moves whole buffers through a file descriptor in loops, so that short transfers and interrupting
 * signals stay hidden from the caller and a failed system call comes back as its errno value.
 */
#include "platform/DescriptorIo.h"
#include <cerrno>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

int WriteAll(int fd, QByteArrayView bytes)
{
    const char* p = bytes.data();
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

int ReadAll(int fd, QByteArray& bytes)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return errno;
    try {
        bytes.resize(static_cast<qsizetype>(st.st_size));
    } catch (const std::bad_alloc&) {
        return ENOMEM;
    }
    // pread takes its own offset, so the descriptor's position stays put. A file that shrank after
    // fstat ends the loop early, and truncate then drops the unfilled tail.
    qsizetype lRead = 0;
    while (lRead < bytes.size()) {
        const ssize_t n = ::pread(fd, bytes.data() + lRead, static_cast<size_t>(bytes.size() - lRead), lRead);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        if (n == 0)
            break;
        lRead += n;
    }
    bytes.truncate(lRead);
    return 0;
}

#include "support/FailingDisk.h"
#include <sys/syscall.h>
#include <unistd.h>

namespace {
long g_lBytesBeforeFailure = -1;
int g_lFailure = EIO;
} // namespace

void FailWritesAfter(long lBytes, int err)
{
    g_lBytesBeforeFailure = lBytes;
    g_lFailure = err;
}

// Every write() of a test program that uses the stand-in comes here, the program's own and
// Qt's among them; unarmed, it is the system's own.
extern "C" ssize_t write(int fd, const void* buf, size_t count)
{
    if (g_lBytesBeforeFailure == 0) {
        g_lBytesBeforeFailure = -1;
        errno = g_lFailure;
        return -1;
    }
    if (g_lBytesBeforeFailure > 0 && count > static_cast<size_t>(g_lBytesBeforeFailure))
        count = static_cast<size_t>(g_lBytesBeforeFailure);
    const ssize_t n = ::syscall(SYS_write, fd, buf, count);
    if (g_lBytesBeforeFailure > 0 && n > 0)
        g_lBytesBeforeFailure -= n;
    return n;
}

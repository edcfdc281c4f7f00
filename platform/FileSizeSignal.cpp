#include "platform/FileSizeSignal.h"
#include <pthread.h>
#include <ctime>

namespace {
bool FileSizeSignalPending()
{
    sigset_t pending;
    return ::sigpending(&pending) == 0 && ::sigismember(&pending, SIGXFSZ) == 1;
}
} // namespace

FileSizeSignalHeld::FileSizeSignalHeld()
{
    ::sigemptyset(&m_signal);
    ::sigaddset(&m_signal, SIGXFSZ);
    ::pthread_sigmask(SIG_BLOCK, &m_signal, &m_oldMask);
    // One that was waiting already was held back by the caller, and stays theirs.
    m_bWasPending = FileSizeSignalPending();
}

FileSizeSignalHeld::~FileSizeSignalHeld()
{
    if (!m_bWasPending && FileSizeSignalPending()) {
        const struct timespec now {};
        (void)::sigtimedwait(&m_signal, nullptr, &now);
    }
    ::pthread_sigmask(SIG_SETMASK, &m_oldMask, nullptr);
}

#pragma once
#include <csignal>

// While it lives, a write beyond the file-size limit fails with EFBIG in the calling thread
// instead of ending the process: the limit's signal, SIGXFSZ, whose default is to end the
// process, is held back in this thread, and one raised meanwhile is taken off before the
// thread's signal mask is put back. Only this thread's mask changes; what the process does on
// the signal is its program's choice, and a library that other programs load leaves it alone.
class FileSizeSignalHeld {
public:
    FileSizeSignalHeld();
    ~FileSizeSignalHeld();
    FileSizeSignalHeld(const FileSizeSignalHeld&) = delete;
    FileSizeSignalHeld& operator=(const FileSizeSignalHeld&) = delete;

private:
    sigset_t m_signal;
    sigset_t m_oldMask;
    bool m_bWasPending;
};

#pragma once
#include <QThreadPool>
#include <chrono>
#include <cstdio>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// How a step run in a child process ended: its exit code (or the signal that ended it),
// its peak resident memory and how long it took. A child's figures start from the test's
// own size rather than from whatever an earlier test left behind, and a crash or a runaway
// allocation in it fails the test instead of ending the test program.
struct ChildOutcome {
    bool bExited = false;
    int nCode = -1;   // the exit code when it exited, else the signal
    long lPeakKB = 0; // peak resident set, kilobytes
    double dSeconds = 0;
};

// Whether a child's peak memory is the program's own. The address sanitizer keeps what is freed
// in quarantine, up to a quarter of a gigabyte, so in its builds a step that makes and frees
// large bitmaps peaks far above what the program itself holds.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kPeakIsTheProgramsOwn = false;
#else
inline constexpr bool kPeakIsTheProgramsOwn = true;
#endif

// What this process holds in memory now, in kilobytes: in a child, what a step still holds once
// it is done. 0 where it cannot be read.
inline long ResidentKB()
{
    long lPages = 0, lResident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &lPages, &lResident) != 2)
            lResident = 0;
        std::fclose(statm);
    }
    return lResident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Starts counting this process's peak resident memory afresh from what it holds now.
inline void ForgetPeak()
{
    if (FILE* refs = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", refs);
        std::fclose(refs);
    }
}

// This process's peak resident memory since it started or since ForgetPeak, in kilobytes; 0
// where it cannot be read.
inline long PeakKB()
{
    long lPeak = 0;
    if (FILE* status = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, status))
            if (std::sscanf(line, "VmHWM: %ld", &lPeak) == 1)
                break;
        std::fclose(status);
    }
    return lPeak;
}

// Far above any figure a test holds a step to, and far below what would crowd the machine.
inline constexpr long long kChildDataCap = 3LL << 30;

// Runs step in a forked child, which exits with what step returns, its data memory capped at
// lDataCap bytes. A test of a limit of our own that lies below the usual cap raises it, so that
// the limit, not the cap, is what the test sees.
inline ChildOutcome RunInChild(const std::function<int()>& step, [[maybe_unused]] long long lDataCap = kChildDataCap)
{
    // A child has only the thread that forked: the pool's threads, which Qt's smooth scaling
    // hands its work to, must be made anew there, not waited for.
    QThreadPool::globalInstance()->waitForDone();
    ChildOutcome outcome;
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child < 0)
        return outcome;
    if (child == 0) {
#if !defined(__SANITIZE_ADDRESS__)
        // The sanitizer's shadow memory would not fit under the cap.
        const rlimit cap{rlim_t(lDataCap), rlim_t(lDataCap)};
        setrlimit(RLIMIT_DATA, &cap);
#endif
        _exit(step() & 0xFF);
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child)
        return outcome;
    outcome.dSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    outcome.bExited = WIFEXITED(status);
    outcome.nCode = outcome.bExited ? WEXITSTATUS(status) : WIFSIGNALED(status) ? WTERMSIG(status) : -1;
    outcome.lPeakKB = usage.ru_maxrss;
    return outcome;
}

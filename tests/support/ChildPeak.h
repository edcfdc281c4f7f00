#pragma once
#include <QThreadPool>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// What a piece of work cost in a child process of its own: the figures start from the test's
// own size rather than from whatever an earlier test left behind, and a runaway allocation
// ends the child, not the test run.
struct ChildRun {
    bool bExited = false;
    int code = -1;
    long peakKb = 0;
    double seconds = 0;
};

inline ChildRun RunInChild(const std::function<int()>& work)
{
    // A child has only the thread that forked: the pool's threads, which Qt's smooth scaling
    // hands its work to, must be made anew there, not waited for.
    QThreadPool::globalInstance()->waitForDone();
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
#if !defined(__SANITIZE_ADDRESS__)
        // Far above any figure a test holds work to, and far below what would crowd the
        // machine (the sanitizer's shadow memory would not fit under it).
        const rlimit cap{3LL << 30, 3LL << 30};
        setrlimit(RLIMIT_DATA, &cap);
#endif
        _exit(work() & 0xFF);
    }
    ChildRun run;
    if (child < 0)
        return run;
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child)
        return run;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.bExited = WIFEXITED(status);
    run.code = run.bExited ? WEXITSTATUS(status) : -1;
    run.peakKb = usage.ru_maxrss;
    return run;
}

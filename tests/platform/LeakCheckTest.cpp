#include "support/ChildProcess.h"
#include <QEventLoop>
#include <QFile>
#include <QTemporaryFile>
#include <QTimer>
#include <gtest/gtest.h>
#include <unistd.h>

// Only the sanitizer build looks for leaks; elsewhere there is nothing to check.
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>

namespace {
char* volatile g_pLost = nullptr;
} // namespace

// The leak checker passes over what the system libraries leak, named by their own functions,
// and nothing of ours: a leak made in a slot, which Qt calls from its event loop, is reported,
// and it is all that is reported. The leak is made in a child process, which checks itself
// with the suppressions the whole suite runs with, so the suite itself stays clean.
TEST(LeakCheck, ALeakOfOursInASlotIsReportedAndNothingElse)
{
    QTemporaryFile report;
    ASSERT_TRUE(report.open());
    const ChildOutcome outcome = RunInChild([&] {
        ::dup2(report.handle(), STDERR_FILENO);
        QEventLoop loop;
        QTimer::singleShot(0, [] {
            g_pLost = new char[222];
            g_pLost = nullptr;
        });
        QTimer::singleShot(0, &loop, &QEventLoop::quit);
        loop.exec();
        return __lsan_do_recoverable_leak_check();
    });
    EXPECT_TRUE(outcome.bExited);
    EXPECT_NE(outcome.nCode, 0);
    QFile read(report.fileName());
    ASSERT_TRUE(read.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(read.readAll());
    EXPECT_TRUE(text.contains("Direct leak of 222 byte(s) in 1 object(s)")) << text.toStdString();
    EXPECT_TRUE(text.contains("SUMMARY: AddressSanitizer: 222 byte(s) leaked in 1 allocation(s).")) << text.toStdString();
}
#endif

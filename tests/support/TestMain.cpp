#include <QApplication>
#include <QStandardPaths>
#include <gtest/gtest.h>

// Sanitizer builds read their options from here, as a test's environment list cannot carry
// them. The leak checker of this compiler's runtime can crash at exit reading the thread
// storage of libraries loaded later (libjpeg, which Qt's JPEG plugin brings), depending on how
// the program happens to be laid out, so it is kept from tracking that storage. The system
// libraries are built without frame pointers: only the slower unwinder follows an allocation
// through them to the functions the suppressions name.
extern "C" const char* __asan_default_options()
{
    return "detect_leaks=1:intercept_tls_get_addr=0:fast_unwind_on_malloc=0";
}

extern "C" const char* __lsan_default_options()
{
    return "suppressions=" TOVANE2_SOURCE_DIR "/tests/support/lsan.supp";
}

int main(int argc, char** argv)
{
    // Tests never need a display, and must never read or write the user's own settings.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

/*
 * Runs the program's start-up through Main and checks the global state it leaves behind. The
 * fixture points the program folder at a chosen place and passes Main two callbacks, which record
 * what the splash finds already built and which path the main window is handed. The fonts,
 * clipboard format, digit pictures and code library are globals shared by the whole process, so
 * they are put back around each test. The tests cover a normal start, a start without arguments, a
 * refused system and a library that cannot be used.
 */
#include "docmodel/MMain.h"
#include "docmodel/FontTable.h"
#include "docmodel/ProcessState.h"
#include "objects/CPlax2DCodeObject.h"
#include "objects/DigitPictures.h"
#include "objects/TwoDCodeLib.h"
#include "platform/ProgramFolder.h"
#include "support/MessageBoxRecorder.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

constexpr OsVersion kLinux{VER_PLATFORM_LINUX, 6, 1};

// Start-up with the program's folder in a chosen place, recording what the main window is handed.
class MainTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ReleaseSharedState();
        // Start's first callback takes an empty format as proof that the rest is not built yet, so
        // a value left by an earlier test would make it record false.
        g_ClipFormat.clear();
        SetProgramFolder(TOVANE2_PROGRAM_DIR);
    }
    void TearDown() override
    {
        ReleaseSharedState();
        SetProgramFolder(QString());
    }

    // Returns Main's own answer; what the callbacks saw is left in Loaded and Shown, which grow
    // with each call.
    bool Start(const QStringList& arguments, const OsVersion& version = kLinux)
    {
        return Main(
            [this] {
                // The splash loads the main window once the font table is built, before the
                // rest of the shared state.
                Loaded.push_back(FindFontEntry(kDefaultFontName) != nullptr && g_ClipFormat.isEmpty());
            },
            [this](const std::optional<QString>& strPath) { Shown.push_back(strPath); }, arguments, version);
    }

    static bool AllDigitsLoaded()
    {
        return std::all_of(g_DigitPictures.begin(), g_DigitPictures.end(), [](const PicturePtr& p) { return p != nullptr; });
    }

    std::vector<bool> Loaded;
    std::vector<std::optional<QString>> Shown;
};

} // namespace

TEST_F(MainTest, BuildsTheSharedStateAndHandsOverTheFirstArgument)
{
    // The counter is moved off zero and the font table emptied, so the checks below pass only if
    // Main resets the one and fills the other.
    g_Seq.Reset(4711);
    g_Fonts.clear();
    ASSERT_TRUE(Start({"Tovane2", "/tmp/a b.kvd", "ignored.kvd"}));
    EXPECT_EQ(Loaded, std::vector<bool>{true});
    EXPECT_NE(FindFontEntry(kDefaultFontName), nullptr);
    ASSERT_EQ(Shown.size(), 1u);
    EXPECT_EQ(Shown[0], QStringLiteral("/tmp/a b.kvd"));
    EXPECT_EQ(g_ClipFormat, QStringLiteral("application/x-plaxclipformat"));
    EXPECT_EQ(g_Seq.GetNext(), 0);
    EXPECT_TRUE(AllDigitsLoaded());
    ASSERT_NE(g_h2DCodeLib, nullptr);
    CPlax2DCodeObject qr;
    qr.SetText(QStringLiteral("01234567"));
    EXPECT_GT(qr.Width(), 0);

    ReleaseSharedState();
    EXPECT_EQ(g_h2DCodeLib, nullptr);
    EXPECT_EQ(g_DigitPictures[0], nullptr);
}

TEST_F(MainTest, WithoutArgumentsTheMainWindowGetsNoPath)
{
    ASSERT_TRUE(Start({"Tovane2"}));
    ASSERT_EQ(Shown.size(), 1u);
    EXPECT_EQ(Shown[0], std::nullopt);
}

TEST_F(MainTest, RefusedSystemCreatesNothing)
{
    MessageBoxRecorder boxes;
    // The table is set aside because fonts from an earlier start would hide whether this one built
    // any. The second exchange hands over what Main left and restores the table in one step, even
    // when the expectation fails.
    const auto fonts = std::exchange(g_Fonts, {});
    EXPECT_FALSE(Start({"Tovane2", "a.kvd"}, {VER_PLATFORM_WIN32_WINDOWS, 4, 10}));
    EXPECT_TRUE(std::exchange(g_Fonts, fonts).empty());
    ASSERT_EQ(boxes.Boxes.size(), 1);
    EXPECT_EQ(boxes.Boxes[0].strText, QStringLiteral("ペルカ２ Ver.4.1 は Windows 98 では動作しません。"));
    EXPECT_EQ(boxes.Boxes[0].lStyle, 16);
    EXPECT_TRUE(Loaded.empty());
    EXPECT_TRUE(Shown.empty());
    EXPECT_TRUE(g_ClipFormat.isEmpty());
    EXPECT_EQ(g_h2DCodeLib, nullptr);
    EXPECT_EQ(g_DigitPictures[0], nullptr);
}

// A program folder whose library is missing, empty, not a library at all, or a library
// without the two functions: start-up goes on silently and QR codes get no symbol.
TEST_F(MainTest, UnusableLibraryLeavesQrCodesBlank)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    SetProgramFolder(folder.path());
    const QString systemFiles = folder.filePath("System Files");
    const QString libraryPath = systemFiles + "/libDovik2dcLib.so";
    const auto writeLibrary = [&](const QByteArray& bytes) {
        QFile file(libraryPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    };
    // QFile::copy does not overwrite, so the garbage file of the case before has to go first.
    const auto copyForeignLibrary = [&] {
        // A genuine shared library that exports neither function.
        QFile::remove(libraryPath);
        ASSERT_TRUE(QFile::copy(QStringLiteral("/lib/x86_64-linux-gnu/libz.so.1"), libraryPath)
                    || QFile::copy(QStringLiteral("/usr/lib/x86_64-linux-gnu/libz.so.1"), libraryPath));
    };
    // The order matters: "missing" needs the folder absent, and "empty" makes the folder that the
    // later cases write into.
    const std::vector<std::pair<const char*, std::function<void()>>> cases = {
        {"missing", [] {}},
        {"empty", [&] { ASSERT_TRUE(QDir().mkpath(systemFiles)); writeLibrary({}); }},
        {"garbage", [&] { writeLibrary(QByteArray("\x7f" "ELF garbage that is no library", 31)); }},
        {"foreign", copyForeignLibrary},
    };
    for (const auto& [name, prepare] : cases) {
        SCOPED_TRACE(name);
        prepare();
        // One fixture serves all the cases, so without this the second would count two entries.
        Shown.clear();
        ASSERT_TRUE(Start({"Tovane2", "x.kvd"}));
        EXPECT_EQ(Shown.size(), 1u);
        EXPECT_EQ(g_h2DCodeLib, nullptr);
        CPlax2DCodeObject qr;
        qr.SetText(QStringLiteral("01234567"));
        EXPECT_EQ(qr.Width(), 0);
    }
}

/*
 * Exercises small helpers for paths, system messages, keyboard state, message boxes, system
 * checks, command lines and colour settings. Most tests are plain tables of input and expected
 * answer. The key modifier source and the settings file are state that outlives a test, so the
 * tests that set them put them back at their end. Message boxes are caught by a recorder that
 * lives as long as its test.
 */
#include "docmodel/ColorSetting.h"
#include "docmodel/CommandLine.h"
#include "docmodel/PathNames.h"
#include "docmodel/ShowMsg.h"
#include "docmodel/SystemCheck.h"
#include "docmodel/SystemServices.h"
#include "platform/KeyState.h"
#include "platform/SettingsStore.h"
#include "support/MessageBoxRecorder.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <gtest/gtest.h>

TEST(PathNames, FileTitleWithoutExtension)
{
    // Only the last dot of the last path part counts: label.old.kvd keeps label.old, and the dot
    // in the folder v1.2 is ignored. A trailing slash is dropped first, and a name whose only dot
    // comes first has an empty title.
    const struct { const char* path; const char* title; } rows[] = {
        {"/data/label.old.kvd", "label.old"},
        {"/data/ラベル/", "ラベル"},
        {"/data/v1.2/README", "README"},
        {"/data/.hidden", ""},
        {"name", "name"},
        {"", ""},
    };
    for (const auto& r : rows)
        EXPECT_EQ(GetFileTitleNoExt(QString::fromUtf8(r.path)), QString::fromUtf8(r.title)) << r.path;
}

TEST(PathNames, LongPathNeverMatchesPatterns)
{
    // a.kvd really exists, so both patterns have a file they could match; each path must still
    // come back unchanged, spaces, relative names and missing files included.
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("a.kvd")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    for (const QString& path : {dir.filePath(QStringLiteral("*.kvd")), dir.filePath(QStringLiteral("?.kvd")),
                                dir.filePath(QStringLiteral("a.kvd")), dir.filePath(QStringLiteral(" a.kvd ")),
                                QStringLiteral("a.kvd"), QStringLiteral("/no/such/file")})
        EXPECT_EQ(GetLongPath(path), path);
}

TEST(SystemServices, ErrorTextsAreNeverEmpty)
{
    EXPECT_EQ(GetSysErrMsg(EACCES), QStringLiteral("アクセスが拒否されました。"));
    // A number with no text of its own gets a general sentence that carries the number.
    EXPECT_EQ(GetSysErrMsg(-7), QStringLiteral("システム エラー (番号 -7) が発生しました。"));
}

TEST(SystemServices, ShiftStateComesFromTheKeyboard)
{
    // Control is held in both cases, so the answer must come from the Shift bit alone and not from
    // any modifier being down.
    SetKeyModifierSource([] { return Qt::KeyboardModifiers(Qt::ShiftModifier | Qt::ControlModifier); });
    EXPECT_TRUE(IsShiftDown());
    SetKeyModifierSource([] { return Qt::KeyboardModifiers(Qt::ControlModifier); });
    EXPECT_FALSE(IsShiftDown());
    SetKeyModifierSource({});
}

TEST(ShowMsg, ShowsTheTextUnderTheProgramsTitle)
{
    MessageBoxRecorder boxes;
    // The single queued answer goes to the first box; the second box finds none left and returns
    // 1.
    boxes.Answers = {7};
    EXPECT_EQ(ShowMsg(QStringLiteral("保存しますか？"), 36), 7);
    EXPECT_EQ(ShowMsg(QStringLiteral("完了"), 64), 1);
    ASSERT_EQ(boxes.Boxes.size(), 2);
    EXPECT_EQ(boxes.Boxes[0].strText, QStringLiteral("保存しますか？"));
    EXPECT_EQ(boxes.Boxes[0].strTitle, QStringLiteral("ペルカ２"));
    EXPECT_EQ(boxes.Boxes[0].lStyle, 36);
}

TEST(SystemCheck, NamesOnlyTheOldConsumerLine)
{
    // On platform 1, major version 4 is named by its exact minor number, and an unlisted one such
    // as 4.3 gives an empty name. Other major versions there get the general wording. Every other
    // platform in the table gives an empty name, even for 4.10.
    const struct { std::int32_t platform, major, minor; const char* name; } rows[] = {
        {1, 4, 0, "Windows 95"}, {1, 4, 10, "Windows 98"}, {1, 4, 90, "Windows Me"},
        {1, 4, 3, ""}, {1, 5, 0, "お使いのOS"}, {1, 3, 10, "お使いのOS"},
        {2, 4, 10, ""}, {2, 10, 0, ""}, {0, 4, 0, ""}, {VER_PLATFORM_LINUX, 6, 1, ""},
    };
    for (const auto& r : rows)
        EXPECT_EQ(GetUnsupportedSystemName(r.platform, r.major, r.minor), QString::fromUtf8(r.name))
            << r.platform << " " << r.major << "." << r.minor;
}

TEST(SystemCheck, RefusalIsShownAsAnError)
{
    MessageBoxRecorder boxes;
    EXPECT_FALSE(CheckSystem({1, 4, 10}));
    EXPECT_FALSE(CheckSystem({1, 5, 0}));
    EXPECT_TRUE(CheckSystem({2, 4, 10}));
    EXPECT_TRUE(CheckSystem());
    // Four checks leave two boxes, so a system that passes shows nothing.
    ASSERT_EQ(boxes.Boxes.size(), 2);
    EXPECT_EQ(boxes.Boxes[0].strText, QStringLiteral("ペルカ２ Ver.4.1 は Windows 98 では動作しません。"));
    EXPECT_EQ(boxes.Boxes[0].lStyle, 16);
    EXPECT_EQ(boxes.Boxes[1].strText, QStringLiteral("ペルカ２ Ver.4.1 は お使いのOS では動作しません。"));
}

TEST(CommandLine, ArgumentsFromIndexOneUpToTheMaximum)
{
    const QString prog = QStringLiteral("/opt/Tovane2");
    // Element 0 is an empty placeholder instead of the program's path, which lets each argument
    // keep its own index.
    EXPECT_EQ(GetCommandLine(0, {prog}), QStringList {QString()});
    EXPECT_EQ(GetCommandLine(0, {prog, QStringLiteral("a"), QStringLiteral("b c"), QStringLiteral("d")}),
              (QStringList {QString(), QStringLiteral("a"), QStringLiteral("b c"), QStringLiteral("d")}));
    // An empty argument keeps its place, so x stays at index 2.
    EXPECT_EQ(GetCommandLine(0, {prog, QString(), QStringLiteral("x")}), (QStringList {QString(), QString(), QStringLiteral("x")}));
    QStringList eleven {prog};
    for (int i = 1; i <= 11; ++i)
        eleven.append(QString::number(i));
    const QStringList ten = GetCommandLine(0, eleven);
    // A maximum of 0 means ten arguments: with the placeholder that makes 11 elements, and the
    // eleventh argument is cut off. A negative maximum acts the same.
    ASSERT_EQ(ten.size(), 11);
    EXPECT_EQ(ten.back(), QStringLiteral("10"));
    EXPECT_EQ(GetCommandLine(-3, eleven).size(), 11);
    EXPECT_EQ(GetCommandLine(2, eleven), (QStringList {QString(), QStringLiteral("1"), QStringLiteral("2")}));
}

TEST(ColorSetting, HandEditedValueGivesTheDefault)
{
    QTemporaryDir dir;
    SetSettingsFile(dir.filePath(QStringLiteral("s.ini")));
    // Nothing is stored yet in the new folder, so the third argument supplies the colour.
    EXPECT_EQ(GetColorSetting(QStringLiteral("UserColor"), QStringLiteral("1"), QStringLiteral("FFFFFF")), 0xFFFFFF);
    SaveSetting(QStringLiteral("UserColor"), QStringLiteral("1"), QStringLiteral("0000FF"));
    // The text is written red, green, blue, while the number holds red in its lowest byte: 0000FF
    // is pure blue and becomes 0xFF0000.
    EXPECT_EQ(GetColorSetting(QStringLiteral("UserColor"), QStringLiteral("1"), QStringLiteral("FFFFFF")), 0xFF0000);
    SaveSetting(QStringLiteral("UserColor"), QStringLiteral("2"), QStringLiteral("blue!"));
    EXPECT_EQ(GetColorSetting(QStringLiteral("UserColor"), QStringLiteral("2"), QStringLiteral("FFFFFF")), 0xFFFFFF);
    SetSettingsFile(QString());
}

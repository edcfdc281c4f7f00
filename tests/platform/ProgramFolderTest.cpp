/*
 * Checks the program folder, the system version and the source of keyboard modifiers. The folder
 * and the modifier source can be replaced for the whole process, so their tests also take the
 * replacement out again.
 */
#include "platform/KeyState.h"
#include "platform/OsVersion.h"
#include "platform/ProgramFolder.h"
#include <QCoreApplication>
#include <QDir>
#include <gtest/gtest.h>

TEST(ProgramFolder, IsTheFolderOfTheRunningExecutable)
{
    EXPECT_EQ(ProgramFolder(), QDir(QCoreApplication::applicationDirPath()).canonicalPath());
    SetProgramFolder(QStringLiteral("/opt/ペルカ/"));
    EXPECT_EQ(ProgramFolder(), QStringLiteral("/opt/ペルカ"));
    // Passing QString() drops the override, so tests that run later get the executable's folder
    // again.
    SetProgramFolder(QString());
    EXPECT_EQ(ProgramFolder(), QDir(QCoreApplication::applicationDirPath()).canonicalPath());
}

TEST(OsVersion, ThisSystemIsNotTheOldWindowsLine)
{
    const OsVersion version = GetOsVersion();
    EXPECT_NE(version.lPlatformId, VER_PLATFORM_WIN32_WINDOWS);
    EXPECT_GT(version.lMajorVersion, 0);
}

TEST(KeyState, SourceCanBeReplacedAndGivenBack)
{
    SetKeyModifierSource([] { return Qt::KeyboardModifiers(Qt::ShiftModifier); });
    EXPECT_EQ(CurrentKeyModifiers(), Qt::ShiftModifier);
    SetKeyModifierSource({});
    EXPECT_FALSE(CurrentKeyModifiers() & Qt::ShiftModifier);
}

#pragma once
#include "docmodel/FontTable.h"
#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <gtest/gtest.h>

// The locales whose users see the installed families under other names: Latin names under
// the first, Japanese ones under the second. Each with the name the system then lists IPA
// Gothic under.
struct TestLocale {
    const char* lang;
    const char16_t* gothic;
};
inline constexpr TestLocale kTestLocales[] = {{"C.UTF-8", u"IPAGothic"}, {"ja_JP.UTF-8", u"IPAゴシック"}};

// In a test run by ExpectPassesUnderLocale, the font table lists IPA Gothic under the name the
// locale's users see, so the run shows what it claims to.
inline void ExpectTheLocalesListing()
{
    const QString strListed = qEnvironmentVariable("TOVANE2_TEST_GOTHIC_LISTING");
    if (strListed.isEmpty())
        return;
    const FontEntry* entry = FindFontEntry(QStringLiteral("IPAGothic"));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->FontName, strListed);
}

// Runs one test of this program again in a process of its own under the locale, as a user of
// that language starts the program: the font system reads the locale once, when it starts,
// so a running test cannot change it. Only LANG is set (the locale need not be generated);
// the variables that would override it are removed.
inline void ExpectPassesUnderLocale(const QString& strTest, const TestLocale& locale)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LC_MESSAGES", "LANGUAGE", "FC_LANG"})
        env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("LANG"), QString::fromLatin1(locale.lang));
    env.insert(QStringLiteral("TOVANE2_TEST_GOTHIC_LISTING"), QString::fromUtf16(locale.gothic));
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + strTest});
    ASSERT_TRUE(child.waitForFinished(300000)) << strTest.toStdString();
    const QString strOutput = QString::fromUtf8(child.readAll());
    EXPECT_EQ(child.exitCode(), 0) << locale.lang << "\n" << strOutput.toStdString();
    // A filter that matches nothing passes too.
    EXPECT_TRUE(strOutput.contains(QStringLiteral("[  PASSED  ] 1 test."))) << locale.lang << "\n" << strOutput.toStdString();
}

/*
 * Checks the settings store, which keeps text values by section and key in an INI file. The first
 * test looks only at the default path. The others use a fixture that points the store at a file in
 * a fresh temporary folder, so the user's own settings are not touched. The last one makes writing
 * fail in a child process and then reads the file back in the parent.
 */
#include "platform/SettingsStore.h"
#include "support/ChildProcess.h"
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <csignal>

TEST(SettingsStore, UserFileIsInTheConfigFolderUnderTheApplicationName)
{
    const QString path = SettingsFilePath();
    EXPECT_TRUE(path.startsWith(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)));
    EXPECT_TRUE(path.endsWith(QStringLiteral("/ペルカ２/ペルカ２.ini"))) << path.toStdString();
}

class SettingsStoreFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_path = m_dir.filePath(QStringLiteral("settings.ini"));
        SetSettingsFile(m_path);
    }
    // This ends the redirection before m_dir is destroyed and removes the folder with the file in
    // it.
    void TearDown() override { SetSettingsFile(QString()); }

    QTemporaryDir m_dir;
    QString m_path;
};

TEST_F(SettingsStoreFile, ValuesRoundTripPerSection)
{
    EXPECT_EQ(GetSetting(QStringLiteral("MRUDir"), QStringLiteral("Document"), QStringLiteral("なし")), QStringLiteral("なし"));
    EXPECT_EQ(GetSetting(QStringLiteral("MRUDir"), QStringLiteral("Document")), QString());
    // Separators, quotes, spaces and letters outside ASCII could all be taken for INI syntax or be
    // lost in encoding, and have to come back unchanged.
    const QString awkward = QStringLiteral("/ホーム/a, b;c=d \"e\" @f");
    SaveSetting(QStringLiteral("MRUDir"), QStringLiteral("Document"), awkward);
    // The same key in a second section must not overwrite the first.
    SaveSetting(QStringLiteral("Grid"), QStringLiteral("Document"), QStringLiteral("1"));
    EXPECT_EQ(GetSetting(QStringLiteral("MRUDir"), QStringLiteral("Document")), awkward);
    EXPECT_EQ(GetSetting(QStringLiteral("Grid"), QStringLiteral("Document")), QStringLiteral("1"));
    SaveSetting(QStringLiteral("MRUDir"), QStringLiteral("Document"), QString());
    // An entry saved with an empty value still exists, so the default "x" is not used. QString
    // treats null and empty as equal here.
    EXPECT_EQ(GetSetting(QStringLiteral("MRUDir"), QStringLiteral("Document"), QStringLiteral("x")), QString());
}

TEST_F(SettingsStoreFile, ListsAndDeletesTheEntriesOfASection)
{
    // The entries are saved in the order 2, 1 and expected back as 1, 2, so the list follows the
    // keys and not the time of saving.
    SaveSetting(QStringLiteral("MRU"), QStringLiteral("2"), QStringLiteral("/b.kvd"));
    SaveSetting(QStringLiteral("MRU"), QStringLiteral("1"), QStringLiteral("/a.kvd"));
    SaveSetting(QStringLiteral("Print"), QStringLiteral("1"), QStringLiteral("other"));
    const QList<QPair<QString, QString>> expected {{QStringLiteral("1"), QStringLiteral("/a.kvd")},
                                                   {QStringLiteral("2"), QStringLiteral("/b.kvd")}};
    EXPECT_EQ(GetAllSettings(QStringLiteral("MRU")), expected);
    DeleteSetting(QStringLiteral("MRU"), QStringLiteral("1"));
    EXPECT_EQ(GetAllSettings(QStringLiteral("MRU")).size(), 1);
    EXPECT_EQ(GetSetting(QStringLiteral("MRU"), QStringLiteral("1"), QStringLiteral("gone")), QStringLiteral("gone"));
    EXPECT_TRUE(GetAllSettings(QStringLiteral("Nothing")).isEmpty());
}

TEST_F(SettingsStoreFile, HandEditedFileIsReadAsText)
{
    QFile file(m_path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The first value is no valid hexadecimal number and the second has a bare comma. Both come
    // back as written: the store neither checks values nor splits them into lists.
    file.write("[UserColor]\n1=FF00zz\n2=a,b\n");
    file.close();
    EXPECT_EQ(GetSetting(QStringLiteral("UserColor"), QStringLiteral("1")), QStringLiteral("FF00zz"));
    EXPECT_EQ(GetSetting(QStringLiteral("UserColor"), QStringLiteral("2")), QStringLiteral("a,b"));
}

// Under a file-size limit the settings are not written, and the program goes on (SIGXFSZ is
// at its default, which ends the process); the file keeps what it held.
TEST_F(SettingsStoreFile, AFileSizeLimitLeavesTheSettingsAsTheyWere)
{
    SaveSetting(QStringLiteral("Print"), QStringLiteral("AdjustH"), QStringLiteral("-1200"));
    QFile before(m_path);
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    const QByteArray stored = before.readAll();
    const ChildOutcome outcome = RunInChild([&] {
        ::signal(SIGXFSZ, SIG_DFL);
        // The limit holds for a whole process, so it is set in the child only. The return value
        // 254 tells a failed setup from a failure of the store.
        const struct rlimit limit {16, 16};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            return 254;
        // 64 characters cannot fit into 16 bytes, so this save cannot be completed.
        SaveSetting(QStringLiteral("Print"), QStringLiteral("AdjustV"), QString(64, QLatin1Char('3')));
        DeleteSetting(QStringLiteral("Print"), QStringLiteral("AdjustH"));
        return 0;
    });
    EXPECT_TRUE(outcome.bExited) << "ended by signal " << outcome.nCode;
    EXPECT_EQ(outcome.nCode, 0);
    QFile after(m_path);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), stored);
    // The child's delete has not reached the file either, so the old value is still read.
    EXPECT_EQ(GetSetting(QStringLiteral("Print"), QStringLiteral("AdjustH")), QStringLiteral("-1200"));
}

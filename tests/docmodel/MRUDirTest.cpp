#include "docmodel/MRUDir.h"
#include "platform/ProgramFolder.h"
#include "platform/SettingsStore.h"
#include "platform/UserDataFolder.h"
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// A program folder and a settings file of the test's own, so the fallback chain can be
// walked with folders made and removed here.
class MRUDirTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_program.isValid() && m_settings.isValid());
        SetProgramFolder(m_program.path());
        SetSettingsFile(m_settings.filePath(QStringLiteral("s.ini")));
    }
    void TearDown() override
    {
        SetProgramFolder(QString());
        SetSettingsFile(QString());
    }
    QString Folder(const QString& name) const { return m_program.path() + QLatin1Char('/') + name; }
    QString Make(const QString& name) const
    {
        QDir().mkpath(Folder(name));
        return Folder(name);
    }

    QTemporaryDir m_program;
    QTemporaryDir m_settings;
    const QString m_default = QStringLiteral("/the/callers/default");
};

TEST_F(MRUDirTest, FreshUserGetsTheKindsFolderWhenItExists)
{
    const struct { const char* kind; const char* folder; } rows[] = {
        {"Document", "DataFile"}, {"Image", "Images"}, {"Template", "Templates"}, {"ExportImg", "OrderFile"}};
    for (const auto& r : rows) {
        const QString kind = QString::fromLatin1(r.kind);
        EXPECT_EQ(GetMRUDir(kind, m_default), m_default) << r.kind;
        EXPECT_EQ(GetMRUDir(kind, m_default), m_default);
        const QString folder = Make(QString::fromLatin1(r.folder));
        EXPECT_EQ(GetMRUDir(kind, m_default), folder) << r.kind;
    }
    EXPECT_EQ(GetMRUDir(QStringLiteral("Unknown"), m_default), m_default);
}

TEST_F(MRUDirTest, SavedFolderIsUsedWhileItExists)
{
    const QString pictures = Make(QStringLiteral("elsewhere/写真"));
    SaveMRUDir(QStringLiteral("Image"), pictures + QStringLiteral("/花.jpg"));
    EXPECT_EQ(GetSetting(QStringLiteral("MRUDir"), QStringLiteral("Image")), pictures);
    EXPECT_EQ(GetMRUDir(QStringLiteral("Image"), m_default), pictures);
    EXPECT_EQ(GetMRUDir(QStringLiteral("Document"), m_default), m_default);

    ASSERT_TRUE(QDir(pictures).removeRecursively());
    EXPECT_EQ(GetMRUDir(QStringLiteral("Image"), m_default), m_default);
    const QString images = Make(QStringLiteral("Images"));
    EXPECT_EQ(GetMRUDir(QStringLiteral("Image"), m_default), images);
}

TEST_F(MRUDirTest, KindWithoutADefaultFolderKeepsItsSavedFolder)
{
    const QString folder = Make(QStringLiteral("x"));
    SaveMRUDir(QStringLiteral("Other"), folder + QStringLiteral("/a.txt"));
    EXPECT_EQ(GetMRUDir(QStringLiteral("Other"), m_default), folder);
}

TEST_F(MRUDirTest, BareFileNameStoresNothingUsable)
{
    const QString dataFile = Make(QStringLiteral("DataFile"));
    SaveMRUDir(QStringLiteral("Document"), Make(QStringLiteral("docs")) + QStringLiteral("/a.kvd"));
    SaveMRUDir(QStringLiteral("Document"), QStringLiteral("a.kvd"));
    EXPECT_EQ(GetSetting(QStringLiteral("MRUDir"), QStringLiteral("Document"), QStringLiteral("absent")), QString());
    EXPECT_EQ(GetMRUDir(QStringLiteral("Document"), m_default), dataFile);
    SaveMRUDir(QStringLiteral("Document"), QStringLiteral("/a.kvd"));
    EXPECT_EQ(GetMRUDir(QStringLiteral("Document"), m_default), dataFile);
}

// An installed program's folder cannot be written (here: one that is not there at all), so the
// user's own files start in folders of the user's data folder, made for the purpose; the
// templates stay with the program.
TEST_F(MRUDirTest, AProgramFolderThatCannotBeWrittenLeavesTheUsersFilesToTheUsersDataFolder)
{
    SetProgramFolder(Folder(QStringLiteral("not-there")));
    const struct { const char* kind; const char* folder; } rows[] = {
        {"Document", "DataFile"}, {"Image", "Images"}, {"ExportImg", "OrderFile"}};
    for (const auto& r : rows) {
        const QString own = UserDataFolder() + QLatin1Char('/') + QLatin1String(r.folder);
        EXPECT_EQ(GetMRUDir(QString::fromLatin1(r.kind), m_default), own) << r.kind;
        EXPECT_TRUE(QFileInfo(own).isDir()) << r.kind;
    }
    EXPECT_EQ(GetMRUDir(QStringLiteral("Template"), m_default), m_default);
}

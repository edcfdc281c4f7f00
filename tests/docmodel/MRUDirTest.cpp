#include "docmodel/MRUDir.h"
#include "platform/ProgramFolder.h"
#include "platform/SettingsStore.h"
#include "platform/UserDataFolder.h"
#include "support/AsAnotherUser.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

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

// An installed program's folder cannot be written: the files the user makes (documents,
// pictures, exports) then start in folders of the program's own folder in the user's documents
// folder, made when first asked for, where a file manager shows them; the templates stay with
// the program, the stock sentences in the user's data folder, and a folder the user chose
// still wins. Permissions do not bind the administrator, so the user is "nobody", with a home
// of the test's own.
TEST_F(MRUDirTest, AProgramFolderThatCannotBeWrittenLeavesTheUsersFilesToTheDocumentsFolder)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString chosen = Make(QStringLiteral("chosen"));
    for (const char* folder : {"DataFile", "Images", "OrderFile", "Templates", "TextData"})
        Make(QLatin1String(folder));
    SaveMRUDir(QStringLiteral("Image"), chosen + QStringLiteral("/花.jpg"));
    for (const QString& path : {m_settings.path(), m_settings.filePath(QStringLiteral("s.ini")), home.path()})
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0777), 0);

    const struct {
        const char* name;
        mode_t programMode;
    } rows[] = {{"read-only", 0555}, {"another user's", 0755}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_EQ(::chmod(QFile::encodeName(m_program.path()).constData(), row.programMode), 0);
        // Each check the user's view fails is a bit of the child's answer.
        const int failed = AsAnotherUser([&] {
            qputenv("HOME", QFile::encodeName(home.path()));
            const QString documents = home.path() + QStringLiteral("/Documents/ペルカ２/");
            int bits = 0;
            const struct {
                const char* kind;
                QString expected;
            } kinds[] = {{"Document", documents + QStringLiteral("DataFile")},
                         {"ExportImg", documents + QStringLiteral("OrderFile")},
                         {"Template", Folder(QStringLiteral("Templates"))},
                         {"Image", chosen}};
            for (const auto& kind : kinds) {
                bits <<= 1;
                const QString folder = GetMRUDir(QString::fromLatin1(kind.kind), m_default);
                bits |= folder != kind.expected || !QFileInfo(folder).isDir();
            }
            SaveSetting(QStringLiteral("MRUDir"), QStringLiteral("Image"), QString());
            bits <<= 1;
            bits |= GetMRUDir(QStringLiteral("Image"), m_default) != documents + QStringLiteral("Images");
            bits <<= 1;
            bits |= UserFilesFolder(QStringLiteral("TextData"), UserDataFolder())
                    != UserDataFolder() + QStringLiteral("/TextData");
            bits <<= 1;
            bits |= !UserDataFolder().startsWith(home.path() + QStringLiteral("/."));
            return bits;
        });
        EXPECT_EQ(failed, 0);
        ::chmod(QFile::encodeName(m_program.path()).constData(), 0755);
        SaveMRUDir(QStringLiteral("Image"), chosen + QStringLiteral("/花.jpg"));
    }
}

/*
 * Checks the templates that come with the program in two ways. The first test runs the tool that
 * makes them into an empty folder and compares the result with the shipped folder byte for byte,
 * so a change to either side alone fails. The second walks the shipped folder by category and
 * paper type, as the program's own store functions read it, and opens each template to see that
 * its labels fit the paper.
 */
#include "dialogs/TemplateStore.h"
#include "docmodel/CINIFile.h"
#include "docmodel/CPlaxDocument.h"
#include "platform/ProgramFolder.h"
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Joined by the compiler, so TOVANE2_SOURCE_DIR has to be defined as a string literal.
const QString kShipped = QStringLiteral(TOVANE2_SOURCE_DIR "/data/Templates");

// Every file under the folder, by its path relative to it, with its bytes.
QMap<QString, QByteArray> FilesUnder(const QString& strFolder)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(strFolder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        // Keyed by relative path, so that trees under different folders can be compared; a file
        // that fails to open is reported and kept with no bytes.
        files.insert(QDir(strFolder).relativeFilePath(path), file.readAll());
    }
    return files;
}

TEST(ShippedTemplates, AreWhatTheirToolWrites)
{
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    QProcess tool;
    tool.start(QStringLiteral(MAKE_TEMPLATES), {out.path()});
    // False after 60 seconds and also when the tool could not be started.
    ASSERT_TRUE(tool.waitForFinished(60000));
    ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    const auto written = FilesUnder(out.path());
    const auto shipped = FilesUnder(kShipped);
    // QMap keeps its keys sorted, so the order in which the folders were walked does not matter.
    EXPECT_EQ(written.keys(), shipped.keys());
    for (auto it = written.cbegin(); it != written.cend(); ++it)
        EXPECT_TRUE(shipped.value(it.key()) == it.value()) << it.key().toStdString() << " differs";
}

TEST(ShippedTemplates, EveryPaperTypeOffersTemplatesThatFitTheirSheet)
{
    SetProgramFolder(QStringLiteral(TOVANE2_SOURCE_DIR "/data"));
    const QStringList categories = ReadStoreFolders(TemplateFolder());
    EXPECT_GE(categories.size(), 2);
    int templates = 0;
    for (const QString& cat : categories) {
        const QString strCat = TemplateFolder() + cat + QLatin1Char('/');
        EXPECT_TRUE(QFile::exists(strCat + QStringLiteral("CatIcon.ico"))) << cat.toStdString();
        const QStringList types = ReadStoreFolders(strCat);
        EXPECT_FALSE(types.isEmpty()) << cat.toStdString();
        for (const QString& type : types) {
            const QString strType = strCat + type + QLatin1Char('/');
            EXPECT_TRUE(QFile::exists(strType + QStringLiteral("TypeIcon.ico"))) << type.toStdString();
            const std::vector<TemplateEntry> entries = ReadTemplateEntries(strType);
            // A template file that yields no entry would otherwise go unnoticed, as the loop below
            // sees only the entries.
            EXPECT_EQ(entries.size(), QDir(strType).entryList({QStringLiteral("*.kvt")}, QDir::Files).size());
            for (const TemplateEntry& entry : entries) {
                CPlaxDocument doc;
                ASSERT_TRUE(doc.CreateFromTemplate(entry.FilePath)) << entry.FilePath.toStdString();
                EXPECT_EQ(doc.SheetAvail(), entry.SheetNo);
                EXPECT_EQ(doc.Sheetname(), entry.TemplateName);
                EXPECT_GE(doc.LeftMargin(), 0);
                EXPECT_GE(doc.TopMargin(), 0);
                // The margin counts on both sides, and there is one gap fewer than there are
                // cells: three cells across have two gaps between them.
                EXPECT_LE(doc.LeftMargin() * 2 + doc.CellCountH() * doc.CellWidth() +
                              (doc.CellCountH() - 1) * doc.CellSpacingH(),
                          doc.PaperWidth())
                    << entry.FilePath.toStdString();
                EXPECT_LE(doc.TopMargin() * 2 + doc.CellCountV() * doc.CellHeight() +
                              (doc.CellCountV() - 1) * doc.CellSpacingV(),
                          doc.PaperHeight())
                    << entry.FilePath.toStdString();
                ++templates;
            }
        }
    }
    // Guards against loops that pass because they found nothing to check.
    EXPECT_GE(templates, 10);
    CINIFile dat;
    ASSERT_TRUE(dat.ReadINIFile(TemplateFolder() + QStringLiteral("TEMPLATE.DAT")));
    EXPECT_FALSE(dat.Value(QStringLiteral("TEMPLATE_VER")).isEmpty());
    SetProgramFolder(QString());
}

} // namespace

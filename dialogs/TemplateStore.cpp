/*
 * Lists the template store from disk: folder names are filtered by their two-digit prefix and
 * sorted, and files are kept only when ReadTemplateInfo reports a template. Nothing is cached
 * between calls.
 */
#include "dialogs/TemplateStore.h"
#include "docmodel/FileHeader.h"
#include "platform/ProgramFolder.h"
#include <QDir>
#include <algorithm>

namespace {

bool IsAsciiDigit(QChar c)
{
    // QChar::isDigit would also accept full-width and other Unicode digits.
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

} // namespace

QString TemplateFolder()
{
    return ProgramFolder() + QStringLiteral("/Templates/");
}

bool IsStoreFolderName(const QString& strName)
{
    // The length test comes first so that the indexed characters exist; "01_" alone fails because
    // its caption would be empty.
    return strName.size() > 3 && IsAsciiDigit(strName[0]) && IsAsciiDigit(strName[1]) &&
           strName[2] == QLatin1Char('_');
}

QString StoreFolderCaption(const QString& strName)
{
    return strName.mid(3);
}

QStringList ReadStoreFolders(const QString& strFolder)
{
    QStringList names;
    for (const QString& name : QDir(strFolder).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (IsStoreFolderName(name))
            names << name;
    }
    // A stable sort leaves names that differ only in letter case in the order the directory
    // listing gave them.
    std::stable_sort(names.begin(), names.end(), ListOrderLess);
    return names;
}

std::vector<TemplateEntry> ReadTemplateEntries(const QString& strTypeFolder)
{
    std::vector<TemplateEntry> entries;
    const QDir dir(strTypeFolder);
    const QStringList files =
        dir.entryList({QStringLiteral("*.kvt")}, QDir::Files, QDir::Name);
    for (const QString& name : files) {
        TemplateEntry entry{dir.filePath(name), QString(), QString()};
        if (ReadTemplateInfo(entry.FilePath, entry.TemplateName, entry.SheetNo) == dftTemplate)
            entries.push_back(entry);
    }
    return entries;
}

bool ListOrderLess(const QString& a, const QString& b)
{
    return QString::compare(a, b, Qt::CaseInsensitive) < 0;
}

#include "docmodel/MRUDir.h"
#include "platform/ProgramFolder.h"
#include "platform/SettingsStore.h"
#include "platform/UserDataFolder.h"
#include <QFileInfo>

namespace {

const QString kSection = QStringLiteral("MRUDir");

QString DefaultFolderName(const QString& strKind)
{
    if (strKind == QLatin1String("Document")) return QStringLiteral("DataFile");
    if (strKind == QLatin1String("Image")) return QStringLiteral("Images");
    if (strKind == QLatin1String("Template")) return QStringLiteral("Templates");
    if (strKind == QLatin1String("ExportImg")) return QStringLiteral("OrderFile");
    return QString();
}

// The kind's default folder. The templates the program ships stay where they are; the files
// the user makes go where the user looks for them when the program's folder cannot be written.
QString DefaultFolder(const QString& strKind)
{
    const QString name = DefaultFolderName(strKind);
    if (name.isEmpty())
        return QString();
    if (strKind == QLatin1String("Template"))
        return ProgramFolder() + QLatin1Char('/') + name;
    return UserFilesFolder(name, UserDocumentsFolder());
}

// Any directory entry of that name counts, as the dialogs only need somewhere to start.
bool EntryExists(const QString& strPath)
{
    return !strPath.isEmpty() && QFileInfo::exists(strPath);
}

} // namespace

QString GetMRUDir(const QString& strKind, const QString& strDefault)
{
    QString s = GetSetting(kSection, strKind);
    if (EntryExists(s))
        return s;
    const QString folder = DefaultFolder(strKind);
    if (!folder.isEmpty())
        s = folder;
    return EntryExists(s) ? s : strDefault;
}

void SaveMRUDir(const QString& strKind, const QString& strPath)
{
    const qsizetype slash = strPath.lastIndexOf(QLatin1Char('/'));
    SaveSetting(kSection, strKind, slash >= 0 ? strPath.left(slash) : QString());
}

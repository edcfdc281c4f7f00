#include "platform/SettingsStore.h"
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <QVariant>

namespace {

const QString kApplication = QStringLiteral("ペルカ２");

QString& OverriddenFile()
{
    static QString path;
    return path;
}

QSettings Store()
{
    return QSettings(SettingsFilePath(), QSettings::IniFormat);
}

// A hand-edited value with a comma comes back from the INI reader as a list; the stored
// text is what the caller asked for.
QString AsText(const QVariant& value)
{
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QLatin1Char(','));
    return value.toString();
}

} // namespace

QString SettingsFilePath()
{
    if (!OverriddenFile().isEmpty())
        return OverriddenFile();
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QLatin1Char('/') + kApplication
        + QLatin1Char('/') + kApplication + QStringLiteral(".ini");
}

void SetSettingsFile(const QString& strPath)
{
    OverriddenFile() = strPath;
}

QString GetSetting(const QString& strSection, const QString& strKey, const QString& strDefault)
{
    QSettings store = Store();
    store.beginGroup(strSection);
    if (!store.contains(strKey))
        return strDefault;
    return AsText(store.value(strKey));
}

void SaveSetting(const QString& strSection, const QString& strKey, const QString& strValue)
{
    QSettings store = Store();
    store.beginGroup(strSection);
    store.setValue(strKey, strValue);
}

void DeleteSetting(const QString& strSection, const QString& strKey)
{
    QSettings store = Store();
    store.beginGroup(strSection);
    store.remove(strKey);
}

QList<QPair<QString, QString>> GetAllSettings(const QString& strSection)
{
    QSettings store = Store();
    store.beginGroup(strSection);
    QList<QPair<QString, QString>> entries;
    for (const QString& key : store.childKeys())
        entries.append({key, AsText(store.value(key))});
    return entries;
}

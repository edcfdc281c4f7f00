#include "platform/SettingsStore.h"
#include "platform/FileSizeSignal.h"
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

// One section of the store, as one call uses it. The file is written when it goes out of
// scope; a write beyond the file-size limit then fails and leaves the file as it was, instead
// of ending the program.
class Section {
public:
    explicit Section(const QString& strSection) { m_settings.beginGroup(strSection); }
    QSettings* operator->() { return &m_settings; }

private:
    const FileSizeSignalHeld m_held;
    QSettings m_settings{SettingsFilePath(), QSettings::IniFormat};
};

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
    Section store(strSection);
    if (!store->contains(strKey))
        return strDefault;
    return AsText(store->value(strKey));
}

void SaveSetting(const QString& strSection, const QString& strKey, const QString& strValue)
{
    Section store(strSection);
    store->setValue(strKey, strValue);
}

void DeleteSetting(const QString& strSection, const QString& strKey)
{
    Section store(strSection);
    store->remove(strKey);
}

QList<QPair<QString, QString>> GetAllSettings(const QString& strSection)
{
    Section store(strSection);
    QList<QPair<QString, QString>> entries;
    for (const QString& key : store->childKeys())
        entries.append({key, AsText(store->value(key))});
    return entries;
}

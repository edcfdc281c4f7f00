#pragma once
#include <QList>
#include <QPair>
#include <QString>

// The per-user settings store: sections of text values under the application "ペルカ２",
// kept as an INI file in the user's configuration folder. Every call opens the file afresh,
// so values written by one part of the program are seen at once by every other part.

QString GetSetting(const QString& strSection, const QString& strKey, const QString& strDefault = QString());
void SaveSetting(const QString& strSection, const QString& strKey, const QString& strValue);
void DeleteSetting(const QString& strSection, const QString& strKey);
// Every (key, value) of a section, in the store's order (keys sorted).
QList<QPair<QString, QString>> GetAllSettings(const QString& strSection);

// The file behind the store. SetSettingsFile points the store at another file (tests run side
// by side and must not share one); an empty path gives back the user's own file.
QString SettingsFilePath();
void SetSettingsFile(const QString& strPath);

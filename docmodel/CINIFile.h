#pragma once
#include <QDateTime>
#include <QHash>
#include <QString>

// A flat reader of key=value text files (the template set's "TEMPLATE.DAT"): no sections,
// comments or escapes, and it never writes. Keys are compared without regard to letter case.
class CINIFile {
public:
    // Reads the file into the entries: True when it was read to its end. A second read adds
    // and replaces entries but removes none; a failed read keeps what it stored so far and
    // the earlier path and time.
    bool ReadINIFile(const QString& strFilename);
    // The value stored under the key, "" when there is none.
    QString Value(const QString& strKey) const;
    // Reads the file of the last successful read again when its modification time has
    // changed; False when it has not, and on any error.
    bool ReloadIfModified();

private:
    void StoreLine(const QString& strLine);

    QHash<QString, QString> m_colValues; // by case-folded key
    QDateTime m_dtFileTime;
    QString m_strFilename;
};

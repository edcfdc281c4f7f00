/*
 * Takes path texts apart by string work alone, without asking the file system.
 */
#include "docmodel/PathNames.h"

QString GetLongPath(const QString& strPath)
{
    return strPath;
}

QString GetFileTitleNoExt(const QString& strPath)
{
    QString name = strPath;
    if (name.endsWith(QLatin1Char('/')))
        name.chop(1);
    name = name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // Only the last extension goes: "a.tar.gz" gives "a.tar".
    return dot >= 0 ? name.left(dot) : name;
}

#include "platform/UserDataFolder.h"
#include "platform/ProgramFolder.h"
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString UserDataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/ペルカ２");
}

// An installed program's folder belongs to the administrator; the user's files then live in
// folders of their own, while a program kept in a folder of the user's keeps them beside it.
QString UserFilesFolder(const QString& strName)
{
    const QString program = ProgramFolder() + QLatin1Char('/') + strName;
    const QFileInfo info(program);
    if (info.exists() ? info.isWritable() : QFileInfo(ProgramFolder()).isWritable())
        return program;
    const QString own = UserDataFolder() + QLatin1Char('/') + strName;
    QDir().mkpath(own);
    return own;
}

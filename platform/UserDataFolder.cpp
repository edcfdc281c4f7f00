#include "platform/UserDataFolder.h"
#include "platform/ProgramFolder.h"
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
const QString kProgram = QStringLiteral("/ペルカ２");
} // namespace

QString UserDataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + kProgram;
}

QString UserDocumentsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + kProgram;
}

// An installed program's folder belongs to the administrator; the user's files then live in
// folders of their own, while a program kept in a folder of the user's keeps them beside it.
QString UserFilesFolder(const QString& strName, const QString& strUserFolder)
{
    const QString program = ProgramFolder() + QLatin1Char('/') + strName;
    const QFileInfo info(program);
    if (info.exists() ? info.isWritable() : QFileInfo(ProgramFolder()).isWritable())
        return program;
    const QString own = strUserFolder + QLatin1Char('/') + strName;
    QDir().mkpath(own);
    return own;
}

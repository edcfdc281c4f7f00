#include "platform/ProgramFolder.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <dlfcn.h>
#include <link.h>

namespace {

QString& OverriddenFolder()
{
    static QString path;
    return path;
}

// The file this code was loaded from. The executable's own entry in the loader's list has no
// name, and dladdr then reports argv[0], which may be relative or a bare name, so the
// executable is taken from /proc instead.
QString LoadedFile()
{
    Dl_info info {};
    link_map* map = nullptr;
    if (dladdr1(reinterpret_cast<void*>(&ProgramFolder), &info, reinterpret_cast<void**>(&map), RTLD_DL_LINKMAP) != 0
        && map && map->l_name && map->l_name[0] != '\0')
        return QFile::decodeName(map->l_name);
    return QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
}

} // namespace

QString ProgramFolder()
{
    if (!OverriddenFolder().isEmpty())
        return OverriddenFolder();
    static const QString detected = QFileInfo(LoadedFile()).canonicalPath();
    return detected;
}

void SetProgramFolder(const QString& strPath)
{
    QString path = QDir::fromNativeSeparators(strPath);
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    OverriddenFolder() = path;
}

/*
 * Takes the version from the kernel's dotted string: "6.8.0" gives 6 and 8, and a non-numeric part
 * gives 0.
 */
#include "platform/OsVersion.h"
#include <QStringList>
#include <QSysInfo>

OsVersion GetOsVersion()
{
    OsVersion version;
    version.lPlatformId = VER_PLATFORM_LINUX;
    const QStringList parts = QSysInfo::kernelVersion().split(QLatin1Char('.'));
    if (!parts.isEmpty())
        version.lMajorVersion = parts[0].toInt();
    if (parts.size() > 1)
        version.lMinorVersion = parts[1].toInt();
    return version;
}

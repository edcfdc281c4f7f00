/*
 * Decides whether the program may start on this system. The looked-up name is also the verdict: an
 * empty one lets start-up go on, any other is put into the refusal message.
 */
#include "docmodel/SystemCheck.h"
#include "docmodel/ShowMsg.h"

QString GetUnsupportedSystemName(std::int32_t lPlatformId, std::int32_t lMajorVersion, std::int32_t lMinorVersion)
{
    if (lPlatformId != VER_PLATFORM_WIN32_WINDOWS)
        return QString();
    // Any major version but 4 is refused under a general name, while 4 with an unlisted minor
    // version passes.
    if (lMajorVersion != 4)
        return QStringLiteral("お使いのOS");
    switch (lMinorVersion) {
    case 0: return QStringLiteral("Windows 95");
    case 10: return QStringLiteral("Windows 98");
    case 90: return QStringLiteral("Windows Me");
    default: return QString();
    }
}

bool CheckSystem(const OsVersion& version)
{
    const QString name = GetUnsupportedSystemName(version.lPlatformId, version.lMajorVersion, version.lMinorVersion);
    if (name.isEmpty())
        return true;
    QString msg = QStringLiteral("ペルカ２ Ver.4.1 は * では動作しません。");
    msg.replace(QLatin1Char('*'), name);
    ShowMsg(msg, 16);
    return false;
}

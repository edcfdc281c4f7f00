#pragma once
#include "platform/OsVersion.h"
#include <QString>

// The name under which the start-up check refuses a system, or "" when the system may run
// the program: only the old consumer Windows line is refused.
QString GetUnsupportedSystemName(std::int32_t lPlatformId, std::int32_t lMajorVersion, std::int32_t lMinorVersion);

// The first steps of start-up: a refused system gets "ペルカ２ Ver.4.1 は * では動作しません。"
// with its name for "*" (style 16) and the result False, and the program must then end
// without creating anything.
bool CheckSystem(const OsVersion& version = GetOsVersion());

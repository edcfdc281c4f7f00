#pragma once
#include <cstdint>

// The operating system as the start-up check sees it: a platform id and a version number.
// Only the old consumer Windows line (platform 1) can ever be refused; this system reports
// a platform of its own with the kernel's version.
constexpr std::int32_t VER_PLATFORM_WIN32_WINDOWS = 1;
constexpr std::int32_t VER_PLATFORM_LINUX = 100;

struct OsVersion {
    std::int32_t lPlatformId = 0;
    std::int32_t lMajorVersion = 0;
    std::int32_t lMinorVersion = 0;
};

OsVersion GetOsVersion();

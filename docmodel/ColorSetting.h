#pragma once
#include <QString>
#include <cstdint>

// A colour kept in the settings as six hexadecimal digits (red, green, blue). A value that is
// not such a text (a hand-edited file) gives the colour of strDefault instead of an error.
std::int32_t GetColorSetting(const QString& strSection, const QString& strKey, const QString& strDefault);

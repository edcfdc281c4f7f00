/*
 * Turns a stored setting into a colour value by way of HexToColor.
 */
#include "docmodel/ColorSetting.h"
#include "docmodel/Conversions.h"
#include "platform/RuntimeError.h"
#include "platform/SettingsStore.h"

std::int32_t GetColorSetting(const QString& strSection, const QString& strKey, const QString& strDefault)
{
    try {
        return HexToColor(GetSetting(strSection, strKey, strDefault));
    } catch (const RuntimeError& e) {
        if (e.Number() != errTypeMismatch)
            throw;
        // A strDefault that is itself no hexadecimal text raises the type mismatch to the caller
        // from here.
        return HexToColor(strDefault);
    }
}

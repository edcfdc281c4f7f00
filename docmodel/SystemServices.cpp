/*
 * Forwards error-text and Shift-key queries to the platform helpers, adding nothing.
 */
#include "docmodel/SystemServices.h"
#include "platform/KeyState.h"
#include "platform/SysErrorText.h"

QString GetSysErrMsg(std::int32_t lErr)
{
    return SysErrorText(lErr);
}

bool IsShiftDown()
{
    return CurrentKeyModifiers().testFlag(Qt::ShiftModifier);
}

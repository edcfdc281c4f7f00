#pragma once
#include <QString>
#include <cstdint>

// The system's Japanese text for an error code (an errno value), never empty: a code the
// system has no text for gets a text that names the number.
QString GetSysErrMsg(std::int32_t lErr);

// The Shift key is held down at this moment.
bool IsShiftDown();

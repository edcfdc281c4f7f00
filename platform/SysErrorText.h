#pragma once
#include <QString>

// The Japanese text for a system error code (an errno value), ending with "。". A code
// without a text of its own gets a general text that names the code, never an empty one.
QString SysErrorText(int lErr);

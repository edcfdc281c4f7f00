#pragma once
#include <QString>

// The folder of the user's own files of this program, "ペルカ２" in the user's data folder
// (~/.local/share on a Linux desktop), without a trailing "/". It is not made here.
QString UserDataFolder();

#pragma once
#include <QString>

// The folder of the user's own files of this program, "ペルカ２" in the user's data folder
// (~/.local/share on a Linux desktop), without a trailing "/". It is not made here.
QString UserDataFolder();

// Where the user's own files of one kind go: the folder strName under the program's folder
// while the user can write it (or, missing, could make it there), else the folder of that
// name in the user's data folder, made when missing. No trailing "/".
QString UserFilesFolder(const QString& strName);

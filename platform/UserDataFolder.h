#pragma once
#include <QString>

// The folder of this program's own data for the user, "ペルカ２" in the user's data folder
// (~/.local/share on a Linux desktop), without a trailing "/". It is not made here.
QString UserDataFolder();

// The folder of the files the user makes with this program, "ペルカ２" in the user's
// documents folder, where a file manager shows them; no trailing "/". It is not made here.
QString UserDocumentsFolder();

// Where the user's files of one kind go: the folder strName under the program's folder while
// the user can write it (or, missing, could make it there), else the folder of that name in
// strUserFolder (UserDocumentsFolder or UserDataFolder), made when missing. No trailing "/".
QString UserFilesFolder(const QString& strName, const QString& strUserFolder);

#pragma once
#include <QString>

// The program's folder, without a trailing "/": the folder of the running executable, or,
// when this code is part of a shared library, the folder of the library's own file. Data
// folders ("Templates", "TextData", "System Files" …) lie beneath it.
QString ProgramFolder();

// Puts another folder in its place (tests build their own program folder); an empty path
// gives back the detected one.
void SetProgramFolder(const QString& strPath);

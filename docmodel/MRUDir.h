#pragma once
#include <QString>

// The folder each kind of file dialog last used, kept per user in the settings section
// "MRUDir" under the keys "Document", "Image", "Template" and "ExportImg".

// The folder to open a dialog in: the stored folder while it still exists, else the kind's
// folder under the program's folder ("DataFile", "Images", "Templates", "OrderFile") when it
// exists, else strDefault. The folders of documents, pictures and exports are those of
// UserFilesFolder: under the program's folder while the user can write there, else in the
// program's folder of the user's documents folder. Never fails.
QString GetMRUDir(const QString& strKind, const QString& strDefault);

// Stores the folder of strPath (the text before its last "/"; "" when there is none).
// Failures are ignored.
void SaveMRUDir(const QString& strKind, const QString& strPath);

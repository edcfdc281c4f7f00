#pragma once
#include <QString>

// The path with every existing component under the name the file system stores for it.
// Names here are stored exactly as they are looked up (there are no short aliases), so
// the path comes back as given. Nothing is matched as a pattern: "*" and "?" are ordinary
// characters of a name, and a path is never turned into that of another file.
QString GetLongPath(const QString& strPath);

// The last component of a path without its extension: a trailing "/" is dropped first, the
// name is cut before its last "."; a name whose only dot is its first character gives "".
QString GetFileTitleNoExt(const QString& strPath);

#pragma once
#include <QByteArray>
#include <QString>

// Makes the file at strPath hold exactly byData. The bytes go to a new file beside it first,
// which then takes the old one's place in one rename, so the old file stays as it was until
// the new content is complete, and stays whole when anything fails. The new file keeps the
// old one's permission bits, and its owner and group where the system lets them be kept.
// Where no file may be made beside it (a folder the user may not add to), or none may take its
// place (another user's file in a folder with the sticky bit), but the file itself may be
// written and read, it is written in place from the complete content, after its old
// content has been read, so that a write that fails half way is undone by writing that back;
// a content beyond the file-size limit is refused before the file is touched. A write beyond
// that limit fails with EFBIG instead of ending the process. An existing file that may not be
// written (read-only) is not replaced.
// A symbolic link is followed: the file it names is replaced and the link stays as it was.
// Returns 0 on success, else the errno value of the step that failed.
int WriteFileReplacing(const QString& strPath, const QByteArray& byData);

// 0 when WriteFileReplacing can write strPath as things stand, else the errno value it
// would fail with (a missing folder, a folder or file the user may not write, a file the user
// may not read in a folder that takes no new files).
int FileWriteError(const QString& strPath);

#pragma once
#include <QByteArray>
#include <QString>

// Makes the file at strPath hold exactly byData. The bytes go to a new file beside it first,
// which then takes the old one's place in one rename, so the old file stays as it was until
// the new content is complete, and stays whole when anything fails. An existing file that
// may not be written (read-only) is not replaced. A symbolic link is followed: the file it
// names is replaced and the link stays as it was.
// Returns 0 on success, else the errno value of the step that failed.
int WriteFileReplacing(const QString& strPath, const QByteArray& byData);

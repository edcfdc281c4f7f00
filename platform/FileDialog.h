#pragma once
#include <QString>
#include <QStringList>

// The open and save file dialog as the program asks for it: a filter in the form
// "description|patterns|description|patterns" (patterns separated by ";"), a default
// extension, an initial folder and file name, and the dialog flags below. Cancelling is
// reported apart from a chosen file. The program shows a real dialog; tests put a recorder in
// its place (SetFileDialogSink).

enum FileDialogFlag : int {
    OFN_OVERWRITEPROMPT = 0x2,
    OFN_HIDEREADONLY = 0x4,
    OFN_NOCHANGEDIR = 0x8,
    OFN_PATHMUSTEXIST = 0x800,
    OFN_FILEMUSTEXIST = 0x1000,
    OFN_NOREADONLYRETURN = 0x8000,
    OFN_EXPLORER = 0x80000,
    OFN_LONGNAMES = 0x200000,
};

struct FileDialogRequest {
    bool bSave = false;
    QString strTitle;       // empty: the dialog's own title
    QString strFilter;
    QString strDefaultExt;  // with or without the leading "."; none: names are taken as typed
    QString strInitDir;
    QString strFileName;
    int lFlags = 0;
    int nFilterIndex = 1;   // 1-based, as the filter's pairs are counted
};

struct FileDialogResult {
    bool bCancelled = true;
    QString strFileName;    // the chosen path; when it had no extension, the chosen filter's
                            // (the default extension for a filter such as "*.*") is added
    int nFilterIndex = 1;   // the pair chosen when the dialog closed
};

// The filter's pairs as Qt's name filters, "description (pattern pattern)".
QStringList FileDialogNameFilters(const QString& strFilter);

class FileDialogSink {
public:
    virtual ~FileDialogSink() = default;
    virtual FileDialogResult Show(const FileDialogRequest& request) = 0;
};

// Shows a modal file dialog through the current sink.
FileDialogResult ShowFileDialog(const FileDialogRequest& request);
// Puts a sink in place and returns the one it replaces; nullptr gives back the real dialog.
FileDialogSink* SetFileDialogSink(FileDialogSink* sink);

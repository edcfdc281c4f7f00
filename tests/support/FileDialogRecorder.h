#pragma once
#include "platform/FileDialog.h"
#include <QList>

// Stands in for the file dialog while it lives: records every request and answers with the
// results queued in Answers, or with a cancel when none is left.
class FileDialogRecorder : public FileDialogSink {
public:
    FileDialogRecorder() : m_previous(SetFileDialogSink(this)) {}
    ~FileDialogRecorder() override { SetFileDialogSink(m_previous); }
    FileDialogRecorder(const FileDialogRecorder&) = delete;
    FileDialogRecorder& operator=(const FileDialogRecorder&) = delete;

    FileDialogResult Show(const FileDialogRequest& request) override
    {
        Requests.append(request);
        return Answers.isEmpty() ? FileDialogResult{} : Answers.takeFirst();
    }

    // Queues the choice of a file, as if typed and confirmed in the dialog.
    void Choose(const QString& strFileName, int nFilterIndex = 1)
    {
        Answers.append({false, strFileName, nFilterIndex});
    }

    QList<FileDialogRequest> Requests;
    QList<FileDialogResult> Answers;

private:
    FileDialogSink* m_previous;
};

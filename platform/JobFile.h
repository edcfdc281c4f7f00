#pragma once
#include <QByteArray>
#include <QIODevice>

// The file a print job's bytes are made in before they go to their place: a file of the
// temporary folder that has no name from the moment it is made, so that no job leaves one
// behind, however it or the program ends. Every step that puts the bytes there is checked
// (each write, the last one at Finish, and the close) and the first failure is kept with the
// system's reason; once a write has failed, nothing more is written. A write beyond the
// file-size limit fails with EFBIG instead of ending the program.
class JobFile final : public QIODevice {
public:
    JobFile() = default;
    ~JobFile() override;
    JobFile(const JobFile&) = delete;
    JobFile& operator=(const JobFile&) = delete;

    // Makes the file and opens the device for writing; false when the temporary folder takes
    // no file, with the reason in Error().
    bool Create();
    // Writes what is still held back, reads the whole job into byJob and closes the file;
    // false when any step of the job's writing failed, with the first reason in Error().
    bool Finish(QByteArray& byJob);
    // The errno value of the first step that failed; 0 while none has.
    int Error() const { return m_lError; }

    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 len) override;

private:
    // Writes the bytes held back; false (and the reason kept) when that fails.
    bool Flush();

    int m_fd = -1;
    QByteArray m_held;
    int m_lError = 0;
};

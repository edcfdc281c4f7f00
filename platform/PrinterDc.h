#pragma once
#include "platform/Dc.h"
#include "platform/FileSizeSignal.h"
#include <QPoint>
#include <QString>
#include <memory>
#include <optional>

class JobFile;
class QPdfWriter;
class QPrinter;

// A printer device context: a print job on one printer, set up when it is made. The job
// opens with StartDoc and is written out with EndDoc; in between, pages are drawn through
// GetDc between StartPage and EndPage. A context dropped before EndDoc abandons its job.
// A job that goes to a file is made in a file of its own in the temporary folder, every write
// of it checked, and written to its place only at EndDoc, the way a document is saved, so an
// abandoned or failed job leaves no half-written file and an earlier file whole. While a job
// is open, a write beyond the file-size limit fails instead of ending the program.
class PrinterDc {
public:
    explicit PrinterDc(std::unique_ptr<QPrinter> printer);
    ~PrinterDc();
    PrinterDc(const PrinterDc&) = delete;
    PrinterDc& operator=(const PrinterDc&) = delete;

    // False when the printer cannot take the job (for the PDF printer: no file is given or it
    // cannot be written) or a job is already open.
    bool StartDoc(const QString& strDocName);
    bool StartPage();
    bool EndPage();
    // Hands the job to the printer; false when there was no job or it could not be finished.
    bool EndDoc();

    // Why the job's file could not be written, as an errno value; 0 when nothing failed or
    // the failure gave no reason.
    int Error() const { return m_lError; }

    // The context the pages are drawn through; null outside StartDoc ... EndDoc.
    Dc* GetDc();
    // How many times each page is to be drawn: once, when the printer makes the job's copies
    // itself, and once for every copy on a printer that cannot (the PDF printer).
    std::int32_t PageCopies() const;
    // The corner of the printable area from the paper's corner, in device pixels.
    QPoint PhysicalOffset() const;
    std::int32_t LogPixelsX() const;
    std::int32_t LogPixelsY() const;
    QPrinter& Printer() const { return *m_printer; }

private:
    // Opens the job's own file and the PDF writer on it, laid out as the printer's pages.
    bool OpenFileJob(const QString& strDocName);
    // Drops the job and whatever it made, with the printer as it was before StartDoc.
    void Abandon();

    std::unique_ptr<QPrinter> m_printer;
    QString m_strOutputFile;
    // Declared before what writes, so that it outlives their last write.
    std::optional<FileSizeSignalHeld> m_held;
    std::unique_ptr<JobFile> m_jobFile;
    std::unique_ptr<QPdfWriter> m_pdf;
    std::optional<Dc> m_dc;
    bool m_bPageOpen = false;
    bool m_bPageEnded = false;
    int m_lError = 0;
};

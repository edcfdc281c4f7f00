#include "platform/PrinterDc.h"
#include "platform/FileReplace.h"
#include "platform/JobFile.h"
#include <QPdfWriter>
#include <QPrinter>
#include <algorithm>

PrinterDc::PrinterDc(std::unique_ptr<QPrinter> printer) : m_printer(std::move(printer)) {}

PrinterDc::~PrinterDc()
{
    // A printer's job is abandoned rather than sent; a file's job goes with its nameless file.
    if (m_dc && !m_pdf)
        m_printer->abort();
}

bool PrinterDc::StartDoc(const QString& strDocName)
{
    if (m_dc)
        return false;
    m_lError = 0;
    m_strOutputFile = m_printer->outputFileName();
    if (m_printer->outputFormat() == QPrinter::PdfFormat && m_strOutputFile.isEmpty())
        return false;
    // Whatever the job writes until it ends (the job's own file, or the printer system's spool
    // file for a printer) fails beyond the file-size limit instead of ending the program.
    m_held.emplace();
    if (!m_strOutputFile.isEmpty()) {
        if (!OpenFileJob(strDocName)) {
            Abandon();
            return false;
        }
        m_dc.emplace(*m_pdf, LogPixelsX(), LogPixelsY());
    } else {
        m_printer->setDocName(strDocName);
        m_dc.emplace(*m_printer, LogPixelsX(), LogPixelsY());
    }
    if (!m_dc->Painter().isActive()) {
        if (m_jobFile)
            m_lError = m_jobFile->Error();
        Abandon();
        return false;
    }
    m_bPageOpen = false;
    m_bPageEnded = false;
    return true;
}

bool PrinterDc::OpenFileJob(const QString& strDocName)
{
    // The file is looked at before any page is drawn, so a print that cannot end there is
    // refused at once.
    m_lError = FileWriteError(m_strOutputFile);
    if (m_lError != 0)
        return false;
    m_jobFile = std::make_unique<JobFile>();
    if (!m_jobFile->Create()) {
        m_lError = m_jobFile->Error();
        return false;
    }
    m_pdf = std::make_unique<QPdfWriter>(m_jobFile.get());
    m_pdf->setResolution(m_printer->resolution());
    m_pdf->setPageLayout(m_printer->pageLayout());
    m_pdf->setTitle(strDocName);
    return true;
}

void PrinterDc::Abandon()
{
    m_dc.reset();
    m_pdf.reset();
    m_jobFile.reset();
    m_held.reset();
}

bool PrinterDc::StartPage()
{
    if (!m_dc || m_bPageOpen)
        return false;
    // The job opens on its first page; every later page is a new sheet.
    if (m_bPageEnded && !(m_pdf ? m_pdf->newPage() : m_printer->newPage()))
        return false;
    m_bPageOpen = true;
    return true;
}

bool PrinterDc::EndPage()
{
    if (!m_bPageOpen)
        return false;
    m_bPageOpen = false;
    m_bPageEnded = true;
    return true;
}

bool PrinterDc::EndDoc()
{
    if (!m_dc)
        return false;
    bool bEnded = m_dc->Painter().end() && m_printer->printerState() != QPrinter::Error;
    m_dc.reset();
    if (m_jobFile) {
        // Every write of the job is checked here, the last ones and the file's close among
        // them: what the PDF writer cannot tell must not become a broken file in its place.
        QByteArray byJob;
        if (!m_jobFile->Finish(byJob))
            m_lError = m_jobFile->Error();
        else if (bEnded)
            m_lError = WriteFileReplacing(m_strOutputFile, byJob);
        bEnded = bEnded && m_lError == 0;
    }
    Abandon();
    return bEnded;
}

Dc* PrinterDc::GetDc()
{
    return m_dc ? &*m_dc : nullptr;
}

std::int32_t PrinterDc::PageCopies() const
{
    return m_printer->supportsMultipleCopies() ? 1 : std::max(1, m_printer->copyCount());
}

QPoint PrinterDc::PhysicalOffset() const
{
    return (m_printer->pageRect(QPrinter::DevicePixel).topLeft() - m_printer->paperRect(QPrinter::DevicePixel).topLeft())
        .toPoint();
}

std::int32_t PrinterDc::LogPixelsX() const
{
    return m_printer->resolution();
}

std::int32_t PrinterDc::LogPixelsY() const
{
    return m_printer->resolution();
}

#include "platform/PrinterDc.h"
#include "platform/FileReplace.h"
#include <QPrinter>
#include <QTemporaryFile>
#include <algorithm>

PrinterDc::PrinterDc(std::unique_ptr<QPrinter> printer) : m_printer(std::move(printer)) {}

PrinterDc::~PrinterDc()
{
    // The context ends its pages before the part file goes with them.
    if (m_dc)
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
    if (!m_strOutputFile.isEmpty()) {
        // The file is looked at before any page is drawn, so a print that cannot end there is
        // refused at once.
        m_lError = FileWriteError(m_strOutputFile);
        if (m_lError != 0)
            return false;
        m_partFile = std::make_unique<QTemporaryFile>();
        if (!m_partFile->open()) {
            m_partFile.reset();
            return false;
        }
        m_partFile->close();
        m_printer->setOutputFileName(m_partFile->fileName());
    }
    m_printer->setDocName(strDocName);
    m_dc.emplace(*m_printer, LogPixelsX(), LogPixelsY());
    if (!m_dc->Painter().isActive()) {
        m_dc.reset();
        m_partFile.reset();
        m_printer->setOutputFileName(m_strOutputFile);
        return false;
    }
    m_bPageOpen = false;
    m_bPageEnded = false;
    return true;
}

bool PrinterDc::StartPage()
{
    if (!m_dc || m_bPageOpen)
        return false;
    // The job opens on its first page; every later page is a new sheet.
    if (m_bPageEnded && !m_printer->newPage())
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
    if (m_partFile) {
        bEnded = bEnded && m_partFile->open();
        if (bEnded) {
            const QByteArray byJob = m_partFile->readAll();
            bEnded = m_partFile->error() == QFileDevice::NoError;
            if (bEnded) {
                m_lError = WriteFileReplacing(m_strOutputFile, byJob);
                bEnded = m_lError == 0;
            }
        }
        m_partFile.reset();
        m_printer->setOutputFileName(m_strOutputFile);
    }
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

#include "platform/PrinterDc.h"
#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryFile>
#include <algorithm>
#include <cstdio>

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
    m_strOutputFile = m_printer->outputFileName();
    if (!m_strOutputFile.isEmpty()) {
        const QFileInfo target(m_strOutputFile);
        m_partFile = std::make_unique<QTemporaryFile>(target.absolutePath() + QStringLiteral("/.") + target.fileName()
                                                      + QStringLiteral(".XXXXXX"));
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
        const QFile::Permissions permissions = QFile::exists(m_strOutputFile)
            ? QFile::permissions(m_strOutputFile)
            : QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
        // rename replaces an earlier file in one step.
        bEnded = bEnded && m_partFile->setPermissions(permissions)
            && std::rename(QFile::encodeName(m_partFile->fileName()).constData(),
                           QFile::encodeName(m_strOutputFile).constData())
                == 0;
        if (bEnded)
            m_partFile->setAutoRemove(false);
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

#pragma once
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSizeF>
#include <QStringList>
#include <QTemporaryDir>

// Reads a printed PDF back with poppler's own tools, an independent reader of what we wrote.

inline QString RunPoppler(const QString& tool, const QStringList& arguments)
{
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The number of pages; 0 when the file is no PDF.
inline int PdfPageCount(const QString& path)
{
    const auto match = QRegularExpression(R"(Pages:\s+(\d+))").match(RunPoppler("pdfinfo", {path}));
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

// The size of a page (counted from 1) in millimetres; empty when there is no such page.
inline QSizeF PdfPageSizeMm(const QString& path, int page = 1)
{
    const QString number = QString::number(page);
    const QString info = RunPoppler("pdfinfo", {"-f", number, "-l", number, path});
    const auto match = QRegularExpression(R"(Page\s+\d+\s+size:\s+([\d.]+) x ([\d.]+) pts)").match(info);
    if (!match.hasMatch())
        return {};
    const double pointsPerMillimetre = 72 / 25.4;
    return {match.captured(1).toDouble() / pointsPerMillimetre, match.captured(2).toDouble() / pointsPerMillimetre};
}

// A page (counted from 1) rendered at the given resolution; at 254 dots per inch one pixel is
// a tenth of a millimetre. A null image when it cannot be rendered.
inline QImage RenderPdfPage(const QString& path, int page, int dpi)
{
    QTemporaryDir folder;
    if (!folder.isValid())
        return {};
    const QString number = QString::number(page);
    const QString prefix = folder.filePath("page");
    RunPoppler("pdftoppm",
               {"-r", QString::number(dpi), "-f", number, "-l", number, "-png", "-singlefile", path, prefix});
    return QImage(prefix + ".png");
}

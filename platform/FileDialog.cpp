/*
 * Turns a file request into a modal Qt dialog and the user's choice into a result, unless a sink
 * is set, which then gets the request instead. Filter positions count from 1 in requests and
 * results but from 0 in the Qt filter list, so they are converted wherever the two meet. The
 * selected filter also decides the suffix given to names typed without one.
 */
#include "platform/FileDialog.h"
#include <QApplication>
#include <QFileDialog>

namespace {

FileDialogSink*& CurrentSink()
{
    // Returned by reference, so that SetFileDialogSink can assign through the call; null means the
    // Qt dialog is used.
    static FileDialogSink* sink = nullptr;
    return sink;
}

// The description without the patterns it already shows in parentheses, since Qt adds them.
QString BareDescription(const QString& strDescription)
{
    // A description that is nothing but a parenthesised text is kept, as removing it would leave
    // no label.
    const qsizetype open = strDescription.lastIndexOf(QLatin1Char('('));
    if (open > 0 && strDescription.endsWith(QLatin1Char(')')))
        return strDescription.left(open).trimmed();
    return strDescription.trimmed();
}

// The extension a name typed without one gets: that of the filter chosen at nFilterIndex
// when its first pattern names one ("*.bmp", not "*.*"), else the default extension. A
// request without a default extension adds none.
QString SuffixForFilter(const FileDialogRequest& request, qsizetype nFilterIndex)
{
    QString strDefault = request.strDefaultExt;
    if (strDefault.startsWith(QLatin1Char('.')))
        strDefault.remove(0, 1);
    if (strDefault.isEmpty())
        return strDefault;
    const QStringList parts = request.strFilter.split(QLatin1Char('|'));
    // Pair n has its patterns at part 2n - 1: in "Bitmap|*.bmp;*.dib|All|*.*", index 1 reads part
    // 1 and gives "bmp", while index 2 reads part 3, whose "*" falls back to the default. Index 0,
    // from a filter not found in the list, falls back too.
    const qsizetype nPatterns = 2 * nFilterIndex - 1;
    if (nFilterIndex < 1 || nPatterns >= parts.size())
        return strDefault;
    const QString strPattern = parts[nPatterns].section(QLatin1Char(';'), 0, 0).trimmed();
    const QString strExt = strPattern.mid(2);
    if (!strPattern.startsWith(QLatin1String("*.")) || strExt.isEmpty() || strExt.contains(QLatin1Char('*'))
        || strExt.contains(QLatin1Char('?')))
        return strDefault;
    return strExt;
}

FileDialogResult ShowQtFileDialog(const FileDialogRequest& request)
{
    QFileDialog dialog(QApplication::activeWindow(), request.strTitle, request.strInitDir);
    dialog.setAcceptMode(request.bSave ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(!request.bSave && (request.lFlags & OFN_FILEMUSTEXIST) ? QFileDialog::ExistingFile
                                                                                : QFileDialog::AnyFile);
    if (!(request.lFlags & OFN_OVERWRITEPROMPT))
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    const QStringList filters = FileDialogNameFilters(request.strFilter);
    dialog.setNameFilters(filters);
    if (request.nFilterIndex >= 1 && request.nFilterIndex <= filters.size())
        dialog.selectNameFilter(filters[request.nFilterIndex - 1]);
    // The extension follows the file type the user picks, so "lab" saved as BMP is "lab.bmp".
    dialog.setDefaultSuffix(SuffixForFilter(request, filters.indexOf(dialog.selectedNameFilter()) + 1));
    // The suffix set above covers the filter selected at the start; this keeps it in step with
    // later changes. The captured references stay valid because exec returns before this function
    // does.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString& strNameFilter) {
        dialog.setDefaultSuffix(SuffixForFilter(request, filters.indexOf(strNameFilter) + 1));
    });
    if (!request.strFileName.isEmpty())
        dialog.selectFile(request.strFileName);

    FileDialogResult result;
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return result;
    result.bCancelled = false;
    result.strFileName = dialog.selectedFiles().front();
    // With no filters the search gives -1, hence 0 here, which is raised to 1 to keep the index
    // 1-based.
    result.nFilterIndex = int(filters.indexOf(dialog.selectedNameFilter())) + 1;
    if (result.nFilterIndex < 1)
        result.nFilterIndex = 1;
    return result;
}

} // namespace

QStringList FileDialogNameFilters(const QString& strFilter)
{
    const QStringList parts = strFilter.split(QLatin1Char('|'));
    QStringList filters;
    // "Bitmap (*.bmp)|*.bmp;*.dib" becomes "Bitmap (*.bmp *.dib)". A last description without
    // patterns is dropped, and an empty filter gives an empty list.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        filters.append(QStringLiteral("%1 (%2)").arg(BareDescription(parts[i]), patterns.simplified()));
    }
    return filters;
}

FileDialogResult ShowFileDialog(const FileDialogRequest& request)
{
    if (FileDialogSink* sink = CurrentSink())
        return sink->Show(request);
    return ShowQtFileDialog(request);
}

FileDialogSink* SetFileDialogSink(FileDialogSink* sink)
{
    // Only the pointer is kept, so the sink must outlive its use; the caller can put the returned
    // one back afterwards.
    FileDialogSink* previous = CurrentSink();
    CurrentSink() = sink;
    return previous;
}

#pragma once
#include <QString>

class CPlaxDocument;

// Asks where a print on the PDF printer is to be written: a save dialog for PDF files that
// starts in the folder a PDF was last written to (at first the user's documents folder),
// proposes the document's name and asks before an existing file is replaced. Answers the
// chosen path, or an empty text when the user cancelled.
QString AskPdfFileName(const CPlaxDocument& doc);
// Makes the folder of strFile, a PDF just written, the one the next question starts in.
void RememberPdfFolder(const QString& strFile);

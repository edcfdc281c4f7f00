#pragma once
#include <QString>

class CPlaxDocument;

// Opens the document file strFilename into doc as the user asked for it: the hourglass shows
// while it is read, and a file that does not open is explained to the user with the
// document's message (style 16). True when it opened.
bool OpenDocumentTelling(CPlaxDocument& doc, const QString& strFilename);

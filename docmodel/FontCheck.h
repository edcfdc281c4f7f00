#pragma once
#include <QString>
#include <QStringList>
#include <functional>

class CPlaxDocument;

// Text boxes (layer 2) whose face bKnown refuses are given the default face, "MS UI Gothic".
// The document is not marked changed: the file still holds the faces it was made with.
// Answers the replaced faces in layer order, one entry per text box.
QStringList ReplaceUnknownFaces(CPlaxDocument& doc, const std::function<bool(const QString&)>& bKnown);

// What the editor does when it attaches a document: every text box whose face is not in
// fontList (the font list the text pane offers), by its own name or by the name the font
// table lists its family under, gets the default face, and the user is told once about faces
// the system lacks (by name) and once about faces the system has but the program cannot
// write with (without names).
void CheckDocumentFonts(CPlaxDocument& doc, const QStringList& fontList);

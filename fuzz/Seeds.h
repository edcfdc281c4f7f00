#pragma once
#include "pictures/PictureWriter.h"
#include <QByteArray>
#include <QString>

class CPlaxDocument;

// The seed inputs of the fuzz targets, written by make_fuzz_seeds into one folder per target
// under the folder it is given. Each writer answers whether every seed was written; run the
// tool again when a format grows.

// Writes one seed file, making its folder.
bool WriteSeed(const QString& strFolder, const QString& strName, const QByteArray& bytes);
// The whole file the document saves as a document or as a template (bTmpl); empty on failure.
QByteArray SavedFile(CPlaxDocument& doc, bool bTmpl);
// A small one-colour picture file at 96 dots per inch; empty when it cannot be made.
QByteArray PictureBytes(PictureFileFormat format, int w, int h);
// A sheet of three by twelve cells on A4, the document emptied first.
void SetUpSheet(CPlaxDocument& doc);

bool WriteOpenDocumentSeeds(const QString& strFolder);
bool WriteTemplateInfoSeeds(const QString& strFolder);
bool WriteSentenceFileSeeds(const QString& strFolder);
bool WriteClipRecordSeeds(const QString& strFolder);
bool WritePictureSeeds(const QString& strFolder);

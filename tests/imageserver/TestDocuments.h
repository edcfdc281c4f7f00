#pragma once
#include "docmodel/CPlaxObject.h"
#include <QImage>
#include <QRect>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

// Documents the image library's tests render, written through the model as the editor
// writes them. The QR code needs the thread's QR Code library: call EnterApartment first.

// A document whose cell is lCellWidth x lCellHeight holding objs, saved at strPath.
bool SaveDocumentWith(const QString& strPath, std::int32_t lCellWidth, std::int32_t lCellHeight,
                      const std::vector<std::shared_ptr<CPlaxObject>>& objs);

// Shows obj, printable, as a box of lWidth x lHeight centred on the cell's centre.
void Centre(CPlaxObject& obj, std::int32_t lWidth, std::int32_t lHeight);

// A black square of side lSide centred on the cell's centre.
std::shared_ptr<CPlaxObject> BlackSquare(std::int32_t lSide);

// One line of text in strFontName, left of and below the centre.
std::shared_ptr<CPlaxObject> TextIn(const QString& strFontName);

// What the symbol document's barcode and QR code hold.
inline const QString kSymbolJAN = QStringLiteral("4512345678906");
inline const QString kSymbolQR = QStringLiteral("Tovane2DocLib 350 dpi");

// A 90 x 50 mm label with the barcode and the QR code side by side above a line of text.
bool SaveSymbolDocument(const QString& strPath);

// The smallest rectangle holding every pixel that is not white; empty for a white picture.
QRect InkBounds(const QImage& image);

/*
 * Builds label documents through the document model and saves them for tests to render.
 * SaveDocumentWith and SaveSymbolDocument both start from ResetWithCell, which leaves a one-cell
 * sheet; the first adds the caller's objects, the second positions the barcode and QR objects it
 * finds in the reset document. InkBounds works on the other end, measuring a rendered picture.
 */
#include "TestDocuments.h"
#include "docmodel/CPlaxDocument.h"
#include "docmodel/FontTable.h"
#include "objects/CPlax2DCodeObject.h"
#include "objects/CPlaxBarcodeObject.h"
#include "objects/CPlaxRectObject.h"
#include "objects/CPlaxTextObject.h"

namespace {

// T is a raw pointer when Centre calls this and a shared_ptr elsewhere; handing it back lets a
// call wrap make_shared.
template <class T>
T Placed(T obj, std::int32_t lLeft, std::int32_t lTop)
{
    obj->SetVisible(true);
    obj->SetPrintable(true);
    obj->SetLeft(lLeft);
    obj->SetTop(lTop);
    return obj;
}

void ResetWithCell(CPlaxDocument& doc, std::int32_t lCellWidth, std::int32_t lCellHeight)
{
    doc.ResetContent();
    doc.SetPaperWidth(21000);
    doc.SetPaperHeight(29700);
    doc.SetCellWidth(lCellWidth);
    doc.SetCellHeight(lCellHeight);
    doc.SetCellCountH(1);
    doc.SetCellCountV(1);
}

} // namespace

bool SaveDocumentWith(const QString& strPath, std::int32_t lCellWidth, std::int32_t lCellHeight,
                      const std::vector<std::shared_ptr<CPlaxObject>>& objs)
{
    CPlaxDocument doc;
    ResetWithCell(doc, lCellWidth, lCellHeight);
    for (const auto& obj : objs)
        doc.AddObject(obj);
    return doc.SaveDocument(strPath);
}

void Centre(CPlaxObject& obj, std::int32_t lWidth, std::int32_t lHeight)
{
    // Top is positive because heights rise from the cell's centre: a side of 5000 gives left -2500
    // and top 2500.
    Placed(&obj, -lWidth / 2, lHeight / 2);
    obj.SetWidth(lWidth);
    obj.SetHeight(lHeight);
}

std::shared_ptr<CPlaxObject> BlackSquare(std::int32_t lSide)
{
    auto square = std::make_shared<CPlaxRectObject>();
    Centre(*square, lSide, lSide);
    square->SetBackColor(0x000000);
    square->SetEdgeColor(0x000000);
    return square;
}

std::shared_ptr<CPlaxObject> TextIn(const QString& strFontName)
{
    // The box spans -4000 to 4000 across and -800 down to -2000, above the lower edge at -2500 of
    // SaveSymbolDocument's cell.
    auto text = Placed(std::make_shared<CPlaxTextObject>(), -4000, -800);
    text->SetWidth(8000);
    text->SetHeight(1200);
    text->SetText(QStringLiteral("Label 0123 WMQ"));
    text->SetFont(strFontName, false, 140, false, false, false, 0);
    return text;
}

bool SaveSymbolDocument(const QString& strPath)
{
    CPlaxDocument doc;
    ResetWithCell(doc, 9000, 5000);
    auto barcode = std::dynamic_pointer_cast<CPlaxBarcodeObject>(doc.PlaxGetFirstObjectOfLayer(0, 0));
    auto qr = std::dynamic_pointer_cast<CPlax2DCodeObject>(doc.PlaxGetFirstObjectOfLayer(1, 0));
    // Either cast gives null when the layer's first object is missing or of another type.
    if (!barcode || !qr)
        return false;
    Placed(barcode, -4300, 2200);
    barcode->SetBarWidth(100);
    barcode->SetJANCode(kSymbolJAN);
    Placed(qr, 600, 2200);
    qr->SetModuleSize(40);
    qr->SetText(kSymbolQR);
    doc.AddObject(TextIn(kDefaultFontName));
    // No width is set here, so it comes from the QR object itself; zero skips the save.
    return qr->Width() > 0 && doc.SaveDocument(strPath);
}

QRect InkBounds(const QImage& image)
{
    QRect bounds;
    // The mask leaves alpha out. Ink at (3, 5) and (7, 6) gives bounds of 5 x 2.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}
